#pragma once
// The command line of the tarnwell executable.

#include <optional>
#include <string>
#include <vector>

namespace tw {

// Sizes past this many pixels a side are refused: a 4K display on end fits, and beyond it frames
// drawn without a GPU take seconds and gigabytes.
inline constexpr int kMaxSizeSide = 4096;
inline constexpr int kMinSizeSide = 16;

struct SizeOption {
  int width = 0, height = 0;
};

struct Options {
  std::string scene;  // empty: the first scene of the game
  // Window points, or screen pixels when headless; nothing: headless 720x1280, a window fitted
  // to the display.
  std::optional<SizeOption> size;
  bool headless = false;
  std::string dataDir;     // empty: found next to the executable
  std::string screenshot;  // empty: none; else written after the first second, then exit
  bool help = false;
  bool version = false;
  bool driver = false;               // requests on standard input, answers on standard output
  double frameSeconds = 1.0 / 60.0;  // fixed delta of headless and driven frames
  std::string prefsFile;             // empty: the user's own store (in memory when headless)
  std::optional<unsigned> seed;      // seeds the shared random generator
  // The built-in player (--autoplay, --soak; see autoplay_session.h).
  bool autoplay = false;
  std::vector<int> autoplayLevels;    // in the order played
  float autoplayMemory = 1;           // 0 ... 1
  std::optional<float> autoplayPace;  // presses a second; 0: one a frame
  double soakMinutes = 0;             // above 0: rounds over the levels for this long
};

// The options of `args` (without the program name); nothing, with `error` set, on a mistake.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// What --help prints.
std::string UsageText();

}  // namespace tw
