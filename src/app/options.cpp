#include "app/options.h"

#include <charconv>

namespace tw {

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* begin, const char* end, int& out) {
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && out >= 16 && out <= 16384;
  };
  const char* s = text.data();
  return number(s, s + x, width) && number(s + x + 1, s + text.size(), height);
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
      if (!ParseSize(size, o.width, o.height)) {
        error = "--size wants WIDTHxHEIGHT in pixels, 16 to 16384 each, not '" + size + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

std::string UsageText() {
  return "usage: tarnwell [options]\n"
         "  --scene NAME       open this scene first (default: the start-up scene, else Gallery)\n"
         "  --size WxH         window size, or screen size when headless (default 720x1280)\n"
         "  --headless         no window: fixed frames of 1/60 s, nothing shown\n"
         "  --data DIR         read-only data folder (string tables, sprites)\n"
         "  --screenshot FILE  after the first second, write the frame as PNG and exit\n"
         "  --help             this text\n";
}

}  // namespace tw
