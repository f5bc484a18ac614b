#include "app/options.h"

#include <charconv>

namespace tw {

namespace {

bool ParseSize(const std::string& text, SizeOption& size) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* begin, const char* end, int& out) {
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && out >= kMinSizeSide && out <= kMaxSizeSide;
  };
  const char* s = text.data();
  return number(s, s + x, size.width) && number(s + x + 1, s + text.size(), size.height);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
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
      double dt = 0;
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), dt);
      if (ec != std::errc() || ptr != text.data() + text.size() || !(dt > 0) || dt > 10) {
        error = "--dt wants seconds above 0 and at most 10, not '" + text + "'";
        return std::nullopt;
      }
      o.frameSeconds = dt;
    } else if (a == "--seed") {
      std::string text;
      if (!value(text)) return std::nullopt;
      unsigned seed = 0;
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || ptr != text.data() + text.size()) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
        return std::nullopt;
      }
      o.seed = seed;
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
  if (o.headless && !o.driver && o.screenshot.empty()) {
    // Headless frames advance only when asked; with nobody asking nothing would happen.
    error =
        "--headless runs without a window and only as asked: add --driver to send it requests on "
        "standard input, or --screenshot FILE to save its first second as a picture";
    return std::nullopt;
  }
  return o;
}

std::string UsageText() {
  return "usage: tarnwell [options]\n"
         "  --scene NAME       open this scene first (default: the start-up scene)\n"
         "  --size WxH         window size, or screen size when headless (default: headless\n"
         "                     720x1280; a window takes the game's shape fitted to the display)\n"
         "  --driver           automation: JSON requests on standard input, answers on\n"
         "                     standard output, one a line\n"
         "  --headless         no window: frames advance only when asked (with --driver or\n"
         "                     --screenshot), nothing shown\n"
         "  --dt S             fixed frame delta in seconds for headless frames (default 1/60)\n"
         "  --prefs PATH       preference store file to use instead of the user's own\n"
         "  --seed N           seed the shared random generator\n"
         "  --data DIR         read-only data folder (string tables, sprites)\n"
         "  --screenshot FILE  after the first second, write the frame as PNG and exit\n"
         "  --version          print the version and exit\n"
         "  --help             this text\n"
         "scenes: StartUp (the game's start), Matcher (the play scene), Gallery (the engine's\n"
         "        widgets), BoardDemo (one board), Diagnostics (score boards, Roman numerals)\n";
}

}  // namespace tw
