// The executable's start-up as a user meets it: refusals of bad input, and a standard error that
// holds the game's own lines only.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver_client.h"
#include "game_run.h"

namespace tw::e2e {
namespace {

// Looks for the prefix at position 0 of each line, so a blank line or a library's message fails.
// Empty text passes, since the loop never runs; callers that need a message check for it
// separately.
void ExpectOnlyOurLines(const std::string& errors) {
  std::istringstream lines(errors);
  std::string line;
  while (std::getline(lines, line)) EXPECT_EQ(line.rfind("tarnwell: ", 0), 0u) << line;
}

// Exit code 2 marks a refusal of the arguments, and the message must name single files and folders
// as examples of what is missing.
TEST(CommandLine, AnEmptyDataFolderIsRefusedNamingWhatIsMissing) {
  std::string empty = TempDir("empty-data");
  GameRun run = RunGame({"--data", empty, "--headless", "--driver"});
  std::filesystem::remove_all(empty);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("holds none of the game's data"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Tarnwell_en.json"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("sprites/cards/"), std::string::npos) << run.errors;
  ExpectOnlyOurLines(run.errors);
}

TEST(CommandLine, AWrongDataFolderIsRefusedAndAMissingOneToo) {
  std::string wrong = TempDir("wrong-data");
  // The unnamed stream closes at the end of this statement, so the file is on disk before the game
  // starts. A folder with only foreign files must get the same answer as an empty one.
  std::ofstream(wrong + "/notes.txt") << "not the game's";
  GameRun run = RunGame({"--data", wrong, "--headless", "--driver"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("holds none of the game's data"), std::string::npos) << run.errors;

  // Runs before the parent folder is removed, so only the last part of the path is missing, and
  // that has a message of its own.
  GameRun none = RunGame({"--data", wrong + "/nowhere", "--headless", "--driver"});
  std::filesystem::remove_all(wrong);
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.errors.find("no data folder"), std::string::npos) << none.errors;
}

TEST(CommandLine, APartialDataFolderIsNamedButTheGameStarts) {
  std::string partial = TempDir("partial-data");
  std::filesystem::copy_file(std::filesystem::path(TARNWELL_SOURCE_DATA_DIR) / "Tarnwell_en.json",
                             partial + "/Tarnwell_en.json");
  GameRun run = RunGame({"--data", partial, "--headless", "--driver"});
  std::filesystem::remove_all(partial);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("lacks"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Tarnwell_zh.json"), std::string::npos) << run.errors;
  // The one file that was copied in must not be listed among those that are lacking.
  EXPECT_EQ(run.errors.find("Tarnwell_en.json"), std::string::npos) << run.errors;
}

// 4097x100 is refused although it has far fewer pixels than the accepted 2160x3840, so the pixel
// count alone does not decide. 15x100 covers the low end.
TEST(CommandLine, SizesBeyondWhatCanBeDrawnAreRefused) {
  struct Case {
    const char* size;
    int exitCode;
  } cases[] = {
      {"16384x16384", 2}, {"4097x100", 2}, {"15x100", 2}, {"720x1280", 0}, {"2160x3840", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    GameRun run = RunGame({"--headless", "--driver", "--size", c.size});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode != 0) {
      EXPECT_NE(run.errors.find("--size wants"), std::string::npos);
    }
  }
}

TEST(CommandLine, NoDisplayIsSaidInOneLineOfOurOwn) {
  // A scene asked for by name wants its window (the plain start plays a board instead: see the
  // autoplay tests).
  GameRun run =
      RunGame({"--scene", "Gallery"}, {"-u DISPLAY", "-u WAYLAND_DISPLAY", "-u SDL_VIDEODRIVER"});
  // Exit code 1, unlike the 2 of refused arguments: the request was valid but could not be carried
  // out.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
  // Exactly one newline means one line, which also keeps the prefix check below from passing on
  // empty text.
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  ExpectOnlyOurLines(run.errors);
}

TEST(CommandLine, AWindowWithoutSoundSaysSoOnceAndNothingElse) {
  // The off-screen video driver, asked for by name, stands in for a display.
  std::string folder = TempDir("quiet");
  GameRun run =
      RunGame({"--screenshot", folder + "/shot.png", "--prefs", folder + "/prefs.sqlite3"},
              {"SDL_VIDEODRIVER=offscreen", "-u SDL_AUDIODRIVER"});
  std::filesystem::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectOnlyOurLines(run.errors);
  // At most one line rather than exactly one, so the test also holds where the sound opens and
  // nothing is printed.
  EXPECT_LE(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

}  // namespace
}  // namespace tw::e2e
