/*
 * Checks how video and audio drivers are picked from plain facts about a machine, without starting
 * SDL. Each row's words become a DriverFacts, both choosers run on it, and each answer is either a
 * driver list or a message saying what is missing.
 */
#include "platform/backend/sdl/sdl_driver_choice.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Facts from words: "linux x11 wayland pipewire pulse alsa".
DriverFacts Facts(std::string_view words) {
  // The search is for substrings, so no fact word may be contained in another; a word left out
  // makes its flag false.
  DriverFacts f;
  auto has = [&](std::string_view w) { return words.find(w) != std::string_view::npos; };
  f.isLinux = has("linux");
  f.x11Display = has("x11");
  f.waylandDisplay = has("wayland");
  f.pipewireSocket = has("pipewire");
  f.pulseServer = has("pulse");
  f.alsaCard = has("alsa");
  return f;
}

TEST(DriverChoice, OnlyWhatTheSystemOffersIsProbed) {
  // These facts offer neither display nor sound, so only the request can keep the two choices from
  // being reported as missing.
  DriverFacts asked = Facts("linux");
  asked.videoAsked = "offscreen";
  asked.audioAsked = "dummy";
  struct Case {
    const char* machine;
    DriverFacts facts;
    const char* video;  // nullptr: missing
    const char* audio;
  } cases[] = {
      {"server without display or sound", Facts("linux"), nullptr, nullptr},
      {"X11 desktop with PulseAudio", Facts("linux x11 pulse"), "x11", "pulseaudio"},
      {"Wayland desktop with PipeWire and its Pulse server",
       Facts("linux x11 wayland pipewire pulse alsa"), "x11,wayland", "pipewire,pulseaudio,alsa"},
      {"Xvfb on a machine with a sound card but no server", Facts("linux x11 alsa"), "x11", "alsa"},
      {"the user asked for drivers", asked, "", ""},
      {"another system: SDL knows its drivers", Facts(""), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    DriverChoice video = ChooseVideoDriver(c.facts);
    DriverChoice audio = ChooseAudioDriver(c.facts);
    if (c.video) {
      // The streamed message is evaluated only when the check fails, so missing is dereferenced
      // only when it holds a value.
      EXPECT_FALSE(video.missing) << *video.missing;
      EXPECT_EQ(video.driver, c.video);
    } else {
      // This has to be an ASSERT, because the next line dereferences missing.
      ASSERT_TRUE(video.missing);
      EXPECT_NE(video.missing->find("no display"), std::string::npos);
    }
    if (c.audio) {
      EXPECT_FALSE(audio.missing) << *audio.missing;
      EXPECT_EQ(audio.driver, c.audio);
    } else {
      ASSERT_TRUE(audio.missing);
      EXPECT_NE(audio.missing->find("no sound device"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tw
