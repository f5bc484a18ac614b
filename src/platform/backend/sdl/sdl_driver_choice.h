#pragma once
// Which SDL video and audio drivers to start, chosen before SDL probes them itself: on a machine
// without a display or sound device SDL's own probing makes the libraries under it print (ALSA's
// "Unknown PCM default", Wayland's "XDG_RUNTIME_DIR is invalid"). Looking first at what the
// system offers lets the game skip what is missing and say so once, in its own words.
//
// The choice is a pure function of what was looked at, so that it can be tested as a table.

#include <optional>
#include <string>

namespace tw {

struct DriverFacts {
  bool isLinux = false;         // the checks below are the Linux desktop's; elsewhere SDL chooses
  std::string videoAsked;       // SDL_VIDEODRIVER as the user set it (empty: not set)
  std::string audioAsked;       // SDL_AUDIODRIVER likewise
  bool x11Display = false;      // DISPLAY is set
  bool waylandDisplay = false;  // WAYLAND_DISPLAY is set, or the default socket exists
  bool pipewireSocket = false;
  bool pulseServer = false;  // PULSE_SERVER is set, or a pulse socket exists
  bool alsaCard = false;     // the kernel lists a sound card
};

struct DriverChoice {
  // Driver names for SDL's hint, in the order to try, comma-separated; empty: SDL chooses.
  std::string driver;
  // Set when nothing can work: what is missing, for one line on standard error.
  std::optional<std::string> missing;
};

DriverChoice ChooseVideoDriver(const DriverFacts& facts);
DriverChoice ChooseAudioDriver(const DriverFacts& facts);

// The facts of this process and machine.
DriverFacts LookAtSystem();

}  // namespace tw
