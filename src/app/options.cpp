/*
 * Turns the command-line words into an Options value in one left-to-right pass, then settles how
 * the play modes combine. A known option either sets a flag or takes the following word as its
 * value, and the first mistake ends the pass with an empty result and a sentence in `error`. The
 * modes are reconciled only after the loop, so their order on the command line does not matter,
 * and a repeated option keeps its last value. The usage text is a separate literal, so an option
 * added to the parser has to be added there by hand.
 */
#include "app/options.h"

#include <charconv>

#include "autoplay/level_list.h"
#include "platform/text/read_double.h"

namespace tw {

namespace {

// A number from `text` within [low, high]; nothing for anything else.
std::optional<double> ParseNumber(const std::string& text, double low, double high) {
  std::optional<double> value = ReadDouble(text);
  // The range test is written positively and then negated so that NaN, which fails both
  // comparisons, is refused too. Both ends belong to the range: for 0 to 1, the value 1 passes and
  // 1.01 does not.
  if (!value || !(*value >= low && *value <= high)) return std::nullopt;
  return value;
}

bool ParseSize(const std::string& text, SizeOption& size) {
  // The first 'x' splits the text. In "720x1280x2" the height part is then "1280x2", which does
  // not parse to its end, so the whole size is refused.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* begin, const char* end, int& out) {
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // An empty part or a number too large for an int comes back as an error code, and `ptr == end`
    // refuses trailing characters such as the "p" in "720px1280".
    return ec == std::errc() && ptr == end && out >= kMinSizeSide && out <= kMaxSizeSide;
  };
  const char* s = text.data();
  // The width may already be written when the height fails, so the caller passes a scratch value
  // and copies it only on success.
  return number(s, s + x, size.width) && number(s + x + 1, s + text.size(), size.height);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word whatever it looks like, even one that begins with a dash, and moves `i`
    // past it so the loop does not read it as an option. `a` still refers to the option itself,
    // which the messages need.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A missing word is reported by `value` and a bad one here, so callers only have to return
    // when nothing comes back.
    auto number = [&](double low, double high, const char* wanted) -> std::optional<double> {
      std::string text;
      if (!value(text)) return std::nullopt;
      std::optional<double> parsed = ParseNumber(text, low, high);
      if (!parsed) error = a + " wants " + wanted + ", not '" + text + "'";
      return parsed;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--driver") {
      o.driver = true;
    } else if (a == "--prefs") {
      if (!value(o.prefsFile)) return std::nullopt;
    } else if (a == "--dt") {
      std::string text;
      if (!value(text)) return std::nullopt;
      // Unreadable text becomes 0, which the test below refuses along with a real 0, so one
      // message serves both.
      const double dt = ReadDouble(text).value_or(0);
      if (!(dt > 0) || dt > 10) {
        error = "--dt wants seconds above 0 and at most 10, not '" + text + "'";
        return std::nullopt;
      }
      o.frameSeconds = dt;
    } else if (a == "--seed") {
      std::string text;
      if (!value(text)) return std::nullopt;
      unsigned seed = 0;
      // For an unsigned target from_chars accepts no minus sign and reports overflow, so "-1" and
      // "4294967296" both fail; the pointer test refuses "12abc".
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || ptr != text.data() + text.size()) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      std::string list = "all";
      // The level list is optional: a following option is not one.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-")) list = args[++i];
      std::optional<std::vector<int>> levels = ParseLevelList(list, error);
      if (!levels) {
        error = "--autoplay: " + error;
        return std::nullopt;
      }
      o.autoplayLevels = std::move(*levels);
    } else if (a == "--autoplay-memory") {
      std::optional<double> memory = number(0, 1, "a number from 0 to 1");
      if (!memory) return std::nullopt;
      o.autoplayMemory = float(*memory);
    } else if (a == "--autoplay-pace") {
      std::optional<double> pace = number(0, 100, "presses a second from 0 (one a frame) to 100");
      if (!pace) return std::nullopt;
      // A pace of 0 is stored as a set value, which differs from leaving the option out: without
      // it the player's host picks its own default.
      o.autoplayPace = float(*pace);
    } else if (a == "--soak") {
      std::optional<double> minutes = number(0.01, 1e6, "minutes, at least 0.01");
      if (!minutes) return std::nullopt;
      o.soakMinutes = *minutes;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--size") {
      std::string size;
      if (!value(size)) return std::nullopt;
      SizeOption parsed;
      if (!ParseSize(size, parsed)) {
        error = "--size wants WIDTHxHEIGHT in pixels, " + std::to_string(kMinSizeSide) + " to " +
                std::to_string(kMaxSizeSide) + " each, not '" + size + "'";
        return std::nullopt;
      }
      o.size = parsed;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Done before the driver test below, so that --soak with --driver is refused by the same check
  // as --autoplay.
  if (o.soakMinutes > 0) {
    o.autoplay = o.headless = true;
  }
  if (o.autoplay && o.driver) {
    error = "--autoplay and --soak play by themselves; --driver takes requests instead";
    return std::nullopt;
  }
  // Headless frames advance only when asked: without the driver or a screenshot to ask for
  // them, the built-in player runs them.
  if (o.headless && !o.driver && o.screenshot.empty()) o.autoplay = true;
  // Fills the list when the player was turned on without --autoplay, by --soak or by the headless
  // default just above.
  if (o.autoplay && o.autoplayLevels.empty()) o.autoplayLevels = AllLevels();
  return o;
}

std::string UsageText() {
  return "usage: tarnwell [options]\n"
         "  --scene NAME       open this scene first (default: the start-up scene)\n"
         "  --size WxH         window size, or screen size when headless (default: headless\n"
         "                     720x1280; a window takes the game's shape fitted to the display)\n"
         "  --driver           automation: JSON requests on standard input, answers on\n"
         "                     standard output, one a line\n"
         "  --headless         no window, nothing shown: frames advance as --driver asks, for\n"
         "                     --screenshot, or else for the built-in player (--autoplay)\n"
         "  --dt S             fixed frame delta in seconds for headless frames (default 1/60)\n"
         "  --prefs PATH       preference store file to use instead of the user's own\n"
         "  --seed N           seed the shared random generator\n"
         "  --data DIR         read-only data folder (string tables, sprites)\n"
         "  --screenshot FILE  after the first second, write the frame as PNG and exit\n"
         "  --autoplay [LEVELS]  the built-in player plays LEVELS (101,203,603 or all; default\n"
         "                     all) on a fresh store, prints a line a level and exits;\n"
         "                     --headless without --driver or --screenshot does the same\n"
         "  --autoplay-memory M  the player remembers each card seen with chance M (0 to 1,\n"
         "                     default 1) from move to move\n"
         "  --autoplay-pace P  the player's presses a second (default 1 in a window; headless\n"
         "                     one a frame, 0)\n"
         "  --soak MINUTES     the player goes over the levels headless again and again for\n"
         "                     MINUTES, reporting each minute; fails on growing memory or a\n"
         "                     warning\n"
         "  --version          print the version and exit\n"
         "  --help             this text\n"
         "scenes: StartUp (the game's start), Matcher (the play scene), Gallery (the engine's\n"
         "        widgets), BoardDemo (one board), Diagnostics (score boards, Roman numerals)\n";
}

}  // namespace tw
