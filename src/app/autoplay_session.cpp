/*
 * Plays the game with an AutoPlayer, either stepping a headless backend as fast as it goes or
 * inside the window's loop, and turns the end of the run into an exit code. Both ways pick a
 * preference store, add the player, open the scene and run until something stops them. Conclude
 * gives the verdict for ordinary runs, while a soak is judged in PlayHeadless, with memory growth
 * counted too. Cleanup hangs on the order of local objects: the folder is declared first, so that
 * it is removed last.
 */
#include "app/autoplay_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/backends.h"
#include "app/resident_memory.h"
#include "autoplay/auto_player.h"
#include "autoplay/memory_growth.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace tw {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kWindowPressSeconds = 1;  // watchable: about a press a second
constexpr int kDemoLevel = 101;           // the first level: 20 cards in pairs, no timers
constexpr double kReportSeconds = 60;
constexpr double kSettleSeconds = 1;
constexpr double kMiB = 1024.0 * 1024.0;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& stem) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (stem + "XXXXXX")).string();
    if (ec) pattern = "/tmp/" + stem + "XXXXXX";
    // mkdtemp replaces the six X characters in place, so `pattern` then holds the real name. On
    // failure `path_` stays empty, which callers test for.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    // The overload with an error code is used because a destructor must not throw; a folder that
    // cannot be removed is left behind without a report.
    if (!path_.empty() && !keep_) std::filesystem::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

// The store the player plays on: the one --prefs names, else a fresh one in `folder`.
std::string StorePath(const Options& options, const TemporaryFolder& folder) {
  if (!options.prefsFile.empty()) return options.prefsFile;
  // An empty result means that no temporary folder could be made; the callers then give up before
  // the game starts.
  return folder.Path().empty()
             ? std::string()
             : (std::filesystem::path(folder.Path()) / "preferences.sqlite3").string();
}

// The runtime lets go of the temporary store before its folder goes.
struct StoreRelease {
  // Swapping in a memory store makes the runtime drop the one in the temporary folder. A store
  // named by --prefs stays in place. An instance must be declared after its folder, since locals
  // are destroyed in reverse order.
  Runtime& runtime;
  bool temporary;
  ~StoreRelease() {
    if (temporary) runtime.SetPrefs(std::make_unique<MemoryPreferenceStore>());
  }
};

// Turns presses per second into seconds between presses: a pace of 4 gives 0.25. A pace of 0 gives
// an interval of 0 instead of a division by zero, and `otherwise` applies only when no pace was
// given.
float PressInterval(const Options& options, float otherwise) {
  if (!options.autoplayPace) return otherwise;
  return *options.autoplayPace > 0 ? 1 / *options.autoplayPace : 0;
}

Ref<AutoPlayer> AddPlayer(Runtime& runtime, const Options& options, float pressInterval) {
  Ref<AutoPlayer> player;
  runtime.Build([&] {
    SceneObject& object = runtime.CreateObject("AutoPlayer");
    runtime.KeepAcrossScenes(object);
    AutoPlayer& p = object.AddComponent<AutoPlayer>();
    p.levels = options.autoplayLevels;
    // A soak sets 0 here and leaves its end to the clock in Soak::TimeUp; other runs play the
    // levels once.
    p.rounds = options.soakMinutes > 0 ? 0 : 1;
    p.memory = options.autoplayMemory;
    p.tapInterval = pressInterval;
    player = &p;
  });
  return player;
}

// The lines of the finished levels, then the verdict: 0, or 1 with the fault on standard error.
int Conclude(Runtime& runtime, const Ref<AutoPlayer>& player, const std::string& stopped) {
  // The reference turns false when the component is gone, so this test must come before every use
  // of the player.
  if (!player) {
    std::fprintf(stderr, "tarnwell: the player was removed from the game\n");
    return 1;
  }
  // Printed ahead of the checks below, so the levels that were finished are listed even when the
  // run fails.
  for (const AutoPlayResult& result : player->Results())
    std::printf("%s\n", DescribeResult(result).c_str());
  std::fflush(stdout);
  const std::vector<std::string>& warnings = runtime.Log().Warnings();
  // Tested first, so when a warning and a failure of the player coincide, the warning is the one
  // named.
  if (!warnings.empty()) {
    std::fprintf(stderr, "tarnwell: autoplay stopped at a warning: %s\n", warnings.front().c_str());
    return 1;
  }
  if (!player->Failure().empty()) {
    std::fprintf(stderr, "tarnwell: autoplay gave up: %s\n", player->Failure().c_str());
    return 1;
  }
  if (!player->IsFinished()) {
    std::fprintf(stderr, "tarnwell: autoplay stopped after %zu of %zu levels: %s\n",
                 player->Results().size(), player->levels.size(), stopped.c_str());
    return 1;
  }
  return 0;
}

// The soak's watch: a report each minute, resident memory at the end of every round.
class Soak {
 public:
  explicit Soak(double minutes) : seconds_(minutes * 60), start_(Clock::now()) {}

  void Frame(Clock::duration spent, const AutoPlayer& player) {
    ++frames_;
    slowest_ = std::max(slowest_, spent);
    // Takes one sample when the number of finished rounds passes the number of samples: with two
    // held, the frame that finds three rounds done adds the third.
    if (player.RoundsDone() > int(roundEnds_.size())) roundEnds_.push_back(ResidentBytes());
    const double elapsed = Elapsed();
    if (elapsed >= nextReport_) {
      // Moves on by a fixed step and not from the current time, so a late report does not shift
      // the rest: one made at 61.5 s still leaves the next due at 120 s.
      nextReport_ += kReportSeconds;
      std::printf(
          "soak %.0f min: %llu frames, %d boards, %d rounds, resident %.1f MiB, "
          "slowest frame %.1f ms\n",
          elapsed / 60, static_cast<unsigned long long>(frames_), player.BoardsCompleted(),
          player.RoundsDone(), double(ResidentBytes()) / kMiB,
          std::chrono::duration<double, std::milli>(slowest_).count());
      std::fflush(stdout);
      slowest_ = {};  // the slowest of each minute
    }
  }
  bool TimeUp() const { return Elapsed() >= seconds_; }

  // Growth is judged over the samples from the round ends, with 0.5 MiB (524288 bytes) passed as
  // the noise allowance. An empty string means that no growth was found.
  std::string Growth() const { return MemoryGrowth(roundEnds_, std::size_t(kNoiseMiB * kMiB)); }

 private:
  static constexpr double kNoiseMiB = 0.5;
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  double seconds_;
  Clock::time_point start_;
  double nextReport_ = kReportSeconds;
  unsigned long long frames_ = 0;
  Clock::duration slowest_{};
  std::vector<std::size_t> roundEnds_;
};

// Frames until the player is done; the demo's two pictures go to `pictures` when it is named.
int PlayHeadless(Runtime& runtime, const Options& options, const std::string& scene,
                 const std::string& pictures) {
  TemporaryFolder folder("tarnwell-autoplay-");
  HeadlessOptions headless = HeadlessOptionsFor(options);
  headless.prefsFile = StorePath(options, folder);
  if (headless.prefsFile.empty()) {
    std::fprintf(stderr, "tarnwell: no temporary folder for the player's store\n");
    return 1;
  }
  HeadlessBackend backend(runtime, headless);
  // Declared after `folder` and `backend`, so the runtime lets go of the store while both still
  // exist.
  StoreRelease release{runtime, options.prefsFile.empty()};
  SdlGraphics graphics = CreateOffscreenGraphics();
  backend.SetTextMeasurer(std::move(graphics.measurer));
  backend.SetScreenshotRenderer(std::move(graphics.renderer));

  Ref<AutoPlayer> player = AddPlayer(runtime, options, PressInterval(options, 0));
  runtime.OpenScene(scene);
  const std::string boardPicture = pictures.empty() ? "" : pictures + "/board.png";
  const std::string scoresPicture = pictures.empty() ? "" : pictures + "/high-scores.png";
  bool scoresTaken = false;
  Soak soak(options.soakMinutes);
  std::string stopped = "the soak's time is up";
  while (player) {
    const Clock::time_point begin = Clock::now();
    backend.Step(1);
    // The step may have removed the player, so the reference is tested again before it is used.
    if (!player) break;
    // Only the step is timed; the screenshot and the checks that follow do not count towards the
    // slowest frame.
    if (options.soakMinutes > 0) soak.Frame(Clock::now() - begin, *player);
    if (!runtime.Log().Warnings().empty() || !player->Failure().empty() || player->IsFinished())
      break;
    // The result has just been read off the high-score menu, which is still up.
    if (!scoresPicture.empty() && !scoresTaken && !player->Results().empty())
      scoresTaken = backend.Screenshot(scoresPicture);
    if (options.soakMinutes > 0 && soak.TimeUp()) break;
    if (Application::Get(runtime).IsQuitRequested()) {
      stopped = "the game quit";
      break;
    }
  }

  if (options.soakMinutes > 0) {
    std::string growth = soak.Growth();
    // Unlike in Conclude, an unfinished player is no fault here, because the time limit may fall
    // in the middle of a round. Each fault found gets its own line below, not just the first.
    int verdict =
        player && player->Failure().empty() && runtime.Log().Warnings().empty() && growth.empty()
            ? 0
            : 1;
    if (!growth.empty()) std::fprintf(stderr, "tarnwell: soak failed: %s\n", growth.c_str());
    if (player && !player->Failure().empty())
      std::fprintf(stderr, "tarnwell: soak failed: the player gave up: %s\n",
                   player->Failure().c_str());
    if (!runtime.Log().Warnings().empty())
      std::fprintf(stderr, "tarnwell: soak failed at a warning: %s\n",
                   runtime.Log().Warnings().front().c_str());
    std::printf("soak %s: %d boards in %d rounds\n", verdict == 0 ? "passed" : "failed",
                player ? player->BoardsCompleted() : 0, player ? player->RoundsDone() : 0);
    return verdict;
  }
  const int verdict = Conclude(runtime, player, stopped);
  // Pictures are only completed for a run that passed; a failed one returns its verdict as it is.
  if (verdict != 0 || pictures.empty()) return verdict;
  // Drawn with the high-score menu closed again, once the last cards have finished turning
  // (they stood still under the menu): the finished board as it stands.
  backend.Wait(kSettleSeconds);
  // If the high-score picture was never taken, the board is not drawn either, and the run counts
  // as failed.
  if (!scoresTaken || !backend.Screenshot(boardPicture)) {
    std::fprintf(stderr, "tarnwell: could not write the pictures to %s\n", pictures.c_str());
    return 1;
  }
  std::printf("the finished board: %s\nthe high-score menu: %s\n", boardPicture.c_str(),
              scoresPicture.c_str());
  return 0;
}

}  // namespace

int RunAutoplayHeadless(Runtime& runtime, const Options& options, const std::string& scene) {
  return PlayHeadless(runtime, options, scene, "");
}

int RunAutoplayInWindow(Runtime& runtime, SdlWindowLoop& loop, const Options& options,
                        const std::string& scene) {
  // Made even when --prefs names a store; it then stays unused and is removed on return.
  TemporaryFolder folder("tarnwell-autoplay-");
  const std::string store = StorePath(options, folder);
  if (store.empty()) {
    std::fprintf(stderr, "tarnwell: no temporary folder for the player's store\n");
    return 1;
  }
  // There is no headless backend here to open the store from its options, so it is opened and
  // handed to the runtime directly, before the scene is opened.
  runtime.SetPrefs(SqlitePreferenceStore::Open(store, runtime.WarningSink()));
  StoreRelease release{runtime, options.prefsFile.empty()};
  Ref<AutoPlayer> player = AddPlayer(runtime, options, PressInterval(options, kWindowPressSeconds));
  // Done or given up: the window closes and the lines are printed.
  player->Stopped.AddListener([&runtime] { Application::Get(runtime).Quit(); });
  runtime.OpenScene(scene);
  loop.Run();
  // The reason given here is printed only if the player had not finished, as when the user closes
  // the window early.
  return Conclude(runtime, player, "the window was closed");
}

bool NoDisplayVariable() {
  auto named = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty value counts as not named, just like one that is unset.
    return value && *value;
  };
  // A video driver asked for by name is left to SDL (the off-screen one stands in for a display).
  return !named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER");
}

bool CanRunWithoutDisplay(const Options& options) {
  // A named scene, a driver or a screenshot asks for something that the one-board demonstration
  // would not deliver, so those runs do not qualify.
  const bool plainStart = options.scene.empty() && !options.driver && options.screenshot.empty();
  return !options.headless && (options.autoplay || plainStart);
}

int RunWithoutDisplay(Runtime& runtime, const Options& options, const std::string& scene,
                      const std::string& why) {
  if (options.autoplay) {
    std::printf("tarnwell: no display (%s); the player plays without a window\n", why.c_str());
    // Flushed now so that the notice is seen before the play, which may take long, and not after
    // it.
    std::fflush(stdout);
    return PlayHeadless(runtime, options, scene, "");
  }
  std::printf("tarnwell: no display (%s); playing one board without a window instead\n",
              why.c_str());
  std::fflush(stdout);
  // Separate from the folder that PlayHeadless makes for the store, so the pictures can be kept
  // while the store is still removed.
  TemporaryFolder pictures("tarnwell-demo-");
  if (pictures.Path().empty()) {
    std::fprintf(stderr, "tarnwell: no temporary folder for the pictures\n");
    return 1;
  }
  // Works on a copy, so the caller's options stay as given and the other settings carry over to
  // the demonstration.
  Options demo = options;
  demo.autoplay = true;
  demo.autoplayLevels = {kDemoLevel};
  const int verdict = PlayHeadless(runtime, demo, scene, pictures.Path());
  // After a failure the folder is not kept, and its destructor removes it along with any picture
  // already written.
  if (verdict == 0) pictures.Keep();  // the pictures are what the user came for
  return verdict;
}

}  // namespace tw
