/*
 * Gathers what the system offers from environment variables, sockets and the kernel's card list,
 * and turns it into driver lists for SDL. LookAtSystem does the looking; the two Choose functions
 * work from its facts alone. A choice with neither a driver nor a missing text leaves the decision
 * to SDL.
 */
#include "platform/backend/sdl/sdl_driver_choice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tw {

namespace {

// An unset variable and an empty one read the same.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool Exists(const std::filesystem::path& path) {
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool KernelListsASoundCard() {
  // If the file cannot be opened, the first read fails and the answer is no card.
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  // With no card the file holds only "--- no soundcards ---".
  while (std::getline(cards, line))
    if (!line.empty() && line.find("no soundcards") == std::string::npos) return true;
  return false;
}

void Append(std::string& list, const char* name) {
  if (!list.empty()) list += ',';
  list += name;
}

}  // namespace

// Only drivers whose server or device is there are tried: probing a missing one is what prints.
DriverChoice ChooseVideoDriver(const DriverFacts& facts) {
  if (!facts.videoAsked.empty() || !facts.isLinux) return {};
  std::string drivers;
  // With both displays there the list is "x11,wayland", so X11 is tried first.
  if (facts.x11Display) Append(drivers, "x11");
  if (facts.waylandDisplay) Append(drivers, "wayland");
  if (drivers.empty()) return {"", "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
  return {drivers, std::nullopt};
}

DriverChoice ChooseAudioDriver(const DriverFacts& facts) {
  if (!facts.audioAsked.empty() || !facts.isLinux) return {};
  std::string drivers;
  if (facts.pipewireSocket) Append(drivers, "pipewire");
  if (facts.pulseServer) Append(drivers, "pulseaudio");
  if (facts.alsaCard) Append(drivers, "alsa");
  if (drivers.empty())
    return {"", "no sound device (no sound server runs and the system lists no sound card)"};
  return {drivers, std::nullopt};
}

DriverFacts LookAtSystem() {
  DriverFacts facts;
#if defined(__linux__) && !defined(__ANDROID__)
  facts.isLinux = true;
#endif
  facts.videoAsked = Env("SDL_VIDEODRIVER");
  facts.audioAsked = Env("SDL_AUDIODRIVER");
  facts.x11Display = !Env("DISPLAY").empty();
  std::filesystem::path runtimeDir = Env("XDG_RUNTIME_DIR");
  // A relative directory would be looked up from wherever the game was started, so it is ignored.
  bool hasRuntimeDir = !runtimeDir.empty() && runtimeDir.is_absolute();
  facts.waylandDisplay =
      !Env("WAYLAND_DISPLAY").empty() || (hasRuntimeDir && Exists(runtimeDir / "wayland-0"));
  facts.pipewireSocket =
      !Env("PIPEWIRE_REMOTE").empty() || (hasRuntimeDir && Exists(runtimeDir / "pipewire-0"));
  facts.pulseServer = !Env("PULSE_SERVER").empty() ||
                      (hasRuntimeDir && Exists(runtimeDir / "pulse" / "native")) ||
                      Exists("/run/pulse/native") || Exists("/var/run/pulse/native");
  facts.alsaCard = KernelListsASoundCard();
  return facts;
}

}  // namespace tw
