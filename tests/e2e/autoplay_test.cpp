// The built-in player end to end: the real executable plays every level headless, a level with
// shuffles at a slow pace, a board with a forgetful memory, and the run command's demonstration
// on a machine without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver_client.h"
#include "game_run.h"

namespace tw::e2e {
namespace {

// "101 I - 01: 17 moves (20 cards in pairs), 3.4 s, 1st by time, 1st by moves[, 2 shuffles]"
struct LevelLine {
  int level = 0;
  std::string boardName;
  int moves = 0, cards = 0, groupSize = 0, shuffles = 0;
  std::string ranks;
};

std::vector<LevelLine> LevelLines(const std::string& output) {
  static const std::regex kLine(
      R"(^(\d{3}) (.+): (\d+) moves \((\d+) cards in (pairs|triples)\), \d+\.\d s, (.+ by time, .+ by moves)(, (\d+) shuffles)?$)");
  std::vector<LevelLine> lines;
  for (const std::string& text : Lines(output)) {
    std::smatch m;
    if (!std::regex_match(text, m, kLine)) continue;
    LevelLine line;
    line.level = std::stoi(m[1]);
    line.boardName = m[2];
    line.moves = std::stoi(m[3]);
    line.cards = std::stoi(m[4]);
    line.groupSize = m[5] == "pairs" ? 2 : 3;
    line.ranks = m[6];
    line.shuffles = m[8].matched ? std::stoi(m[8]) : 0;
    lines.push_back(line);
  }
  return lines;
}

// Stages I, III and IV never shuffle by themselves.
bool ShufflesBySelf(int level) {
  const int stage = level / 100;
  return stage == 2 || stage == 5 || stage == 6;
}

// The moves a board takes at most with perfect memory, no shuffle and no trial timer running out
// (the player's strategy, CardMemory): every move that does not match turns up at least two cards
// never seen before, so N cards in G groups take at most G + floor(N / 2) moves; with pairs the
// first lost move uses up two unseen pairs and each later one at least one more, so at most N - 1.
int WorstCaseMoves(int cards, int groupSize) {
  return groupSize == 2 ? cards - 1 : cards / groupSize + cards / 2;
}

bool IsPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, sizeof magic);
  return in && std::string(magic, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

TEST(AutoplayTest, EveryLevelIsPlayedToTheEndWithinThePerfectMemoryBound) {
  // The player's store is a fresh temporary one: the user's data folder, where the store lives,
  // stays empty.
  const std::string data = TempDir("autoplay-data"), home = TempDir("autoplay-home");
  GameRun run = RunGame({"--autoplay", "all", "--headless", "--seed", "17"},
                        {"XDG_DATA_HOME=" + data, "HOME=" + home});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::is_empty(data));
  EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/tarnwell"));
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(home);

  const std::vector<LevelLine> lines = LevelLines(run.output);
  const int levels[] = {101, 102, 103, 201, 202, 203, 301, 302, 303,
                        401, 402, 403, 501, 502, 503, 601, 602, 603};
  ASSERT_EQ(lines.size(), std::size(levels)) << run.output;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LevelLine& line = lines[i];
    SCOPED_TRACE(line.boardName);
    EXPECT_EQ(line.level, levels[i]);
    const int groups = line.cards / line.groupSize;
    EXPECT_EQ(line.cards, line.level / 100 <= 2 ? 20 : 30);
    EXPECT_EQ(line.groupSize, line.level / 100 == 4 || line.level / 100 == 6 ? 3 : 2);
    EXPECT_GE(line.moves, groups);
    if (!ShufflesBySelf(line.level)) {
      EXPECT_LE(line.moves, WorstCaseMoves(line.cards, line.groupSize));
      EXPECT_EQ(line.shuffles, 0);
    }
    // A fresh store: every result is the best so far in both tables.
    EXPECT_EQ(line.ranks, "1st by time, 1st by moves");
  }
}

TEST(AutoplayTest, InAWindowThePlayerPlaysOnATemporaryStoreAndThenTheWindowCloses) {
  // The off-screen video driver, asked for by name, stands in for a display.
  const std::string data = TempDir("autoplay-window-data");
  GameRun run = RunGame({"--autoplay", "102", "--autoplay-pace", "0"},
                        {"SDL_VIDEODRIVER=offscreen", "XDG_DATA_HOME=" + data});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::is_empty(data));
  std::filesystem::remove_all(data);
  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_EQ(lines[0].level, 102);
  EXPECT_LE(lines[0].moves, WorstCaseMoves(20, 2));
}

TEST(AutoplayTest, OnAStoreItIsGivenItAnswersEnglishFirstThenKeepsTheStoredLanguage) {
  const std::string folder = TempDir("autoplay-store");
  const std::string prefs = folder + "/prefs.sqlite3";
  auto stored = [&](const std::string& key) {
    DriverClient game({"--prefs", prefs, "--scene", "Gallery"});
    return game.Send({{"op", "prefs"}, {"get", key}})["value"];
  };
  GameRun first = RunGame({"--autoplay", "101", "--headless", "--prefs", prefs, "--seed", "1"});
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(stored("Screen_Language"), 0);  // the first run's question, answered in English

  // Chinese from the store: no question, and the result goes into the same tables.
  {
    DriverClient game({"--prefs", prefs, "--scene", "Gallery"});
    game.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 1}});
  }
  GameRun second = RunGame({"--autoplay", "101", "--headless", "--prefs", prefs, "--seed", "2"});
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(stored("Screen_Language"), 1);
  const std::vector<LevelLine> lines = LevelLines(second.output);
  ASSERT_EQ(lines.size(), 1u) << second.output;
  // Two results in each table now: this one is first or second.
  EXPECT_TRUE(lines[0].ranks.find("1st by time") == 0 || lines[0].ranks.find("2nd by time") == 0)
      << lines[0].ranks;
  std::filesystem::remove_all(folder);
}

TEST(AutoplayTest, AtAPressASecondTheShufflesMoveTheCardsAndTheBoardIsStillFinished) {
  // Level II - 03 shuffles every 30 s and gives each try 5 s.
  GameRun run = RunGame({"--autoplay", "203", "--autoplay-pace", "1", "--headless", "--seed", "4"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_EQ(lines[0].level, 203);
  EXPECT_GE(lines[0].shuffles, 1);
  EXPECT_GE(lines[0].moves, 10);
}

TEST(AutoplayTest, AForgetfulPlayerFinishesToo) {
  GameRun run =
      RunGame({"--autoplay", "101,401", "--autoplay-memory", "0.7", "--headless", "--seed", "8"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 2u) << run.output;
  EXPECT_EQ(lines[0].level, 101);
  EXPECT_EQ(lines[1].level, 401);
}

TEST(AutoplayTest, HeadlessWithoutTheDriverPlaysTheSceneItOpens) {
  GameRun run = RunGame({"--headless", "--scene", "BoardDemo", "--seed", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_EQ(lines[0].rfind("Demo: ", 0), 0u) << lines[0];
}

TEST(AutoplayTest, ThePlayersOptionsRefuseWhatTheyCannotDo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* named;
  };
  const Case cases[] = {
      {{"--autoplay", "101,700"}, "'700'"},
      {{"--autoplay-memory", "1.5"}, "--autoplay-memory"},
      {{"--autoplay-memory", "much"}, "'much'"},
      {{"--autoplay-pace", "-1"}, "--autoplay-pace"},
      {{"--soak", "0"}, "--soak"},
      {{"--autoplay", "--driver"}, "--driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
  }
}

// The run command without a display, in `env` besides its own folders: its four lines and two
// pictures. ASSERTs end this case only.
void ExpectTheDemonstration(const std::vector<std::string>& env) {
  const std::string home = TempDir("autoplay-no-display");
  std::vector<std::string> all = env;
  for (const char* name : {"XDG_DATA_HOME=", "HOME=", "TMPDIR="}) all.push_back(name + home);
  GameRun run = RunGame({}, all);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 4u) << run.output;
  EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
  const std::vector<LevelLine> levels = LevelLines(run.output);
  ASSERT_EQ(levels.size(), 1u) << run.output;
  EXPECT_EQ(levels[0].level, 101);
  EXPECT_LE(levels[0].moves, WorstCaseMoves(20, 2));

  const std::string boardPrefix = "the finished board: ", scoresPrefix = "the high-score menu: ";
  ASSERT_EQ(lines[2].rfind(boardPrefix, 0), 0u) << lines[2];
  ASSERT_EQ(lines[3].rfind(scoresPrefix, 0), 0u) << lines[3];
  const std::string board = lines[2].substr(boardPrefix.size());
  const std::string scores = lines[3].substr(scoresPrefix.size());
  EXPECT_TRUE(IsPng(board)) << board;
  EXPECT_TRUE(IsPng(scores)) << scores;
  EXPECT_NE(std::filesystem::file_size(board), std::filesystem::file_size(scores));
  // The pictures are the run's only trace; the store was a temporary one.
  EXPECT_EQ(std::filesystem::path(board).parent_path().parent_path(), std::filesystem::path(home));
  std::filesystem::remove_all(home);
}

TEST(AutoplayTest, TheRunCommandWithoutADisplayPlaysOneBoardAndWritesItsPictures) {
  {
    SCOPED_TRACE("no display named");
    ExpectTheDemonstration({"-u DISPLAY", "-u WAYLAND_DISPLAY", "-u SDL_VIDEODRIVER"});
  }
  {
    SCOPED_TRACE("a display named that SDL cannot open");
    ExpectTheDemonstration({"-u WAYLAND_DISPLAY", "-u SDL_VIDEODRIVER", "DISPLAY=:4321"});
  }
}

}  // namespace
}  // namespace tw::e2e
