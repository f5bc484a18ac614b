// Whole runs of the game command through the driver, from the start-up scene into the play scene:
// a first run in Japanese from the language button on, a later run straight on in Chinese, the
// leave path that makes the next start ask again, and the play scene opened alone in English.
// Every text checked is compared with the shipped string table of the run's language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kLanguageMenu = "Canvas/MenuSelectLanguage";
constexpr const char* kConfirmation = "Canvas/Menus/MenuConfirmation";
constexpr const char* kPause = "Canvas/Menus/MenuPause";

// Reads a shipped string table into a map from key to text. If a key occurs twice the later entry
// wins. A file that cannot be opened makes json::parse throw, which GoogleTest reports as a
// failure of the test.
std::map<std::string, std::string> Table(const std::string& file) {
  std::ifstream in(std::string(TARNWELL_SOURCE_DATA_DIR) + "/" + file);
  const json parsed = json::parse(in);
  std::map<std::string, std::string> table;
  for (const json& item : parsed["items"]) table[item["key"]] = item["value"];
  return table;
}

// Formats a table text with one value in place of "{0}".
std::string WithValue(std::string format, const std::string& value) {
  // The text must contain "{0}": without it find returns npos and replace throws. Only the first
  // occurrence is replaced, so "Open {0} cards" with "2" becomes "Open 2 cards".
  format.replace(format.find("{0}"), 3, value);
  return format;
}

// Each test gets a fresh folder, but all games started with GameCommand inside one test share its
// preference file. That is how a later run finds the language an earlier one stored.
class LanguageRuns : public ::testing::Test {
 protected:
  LanguageRuns() : folder(TempDir("languages")), prefs(folder + "/prefs.sqlite3") {}
  // Runs after the test body has ended, when the games declared in it are already destroyed.
  ~LanguageRuns() override { std::filesystem::remove_all(folder); }

  // The game command as a player starts it: no scene named.
  std::vector<std::string> GameCommand() const { return {"--prefs", prefs, "--seed", "5"}; }

  // Taps and requires that `path`, or something inside it such as a label, took the tap. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  static void Tap(DriverClient& game, const std::string& path) {
    json answer = game.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    ASSERT_TRUE(answer["hit"].is_string()) << path << ": " << answer;
    ASSERT_EQ(answer["hit"].get<std::string>().substr(0, path.size()), path) << answer;
  }
  static bool Shown(DriverClient& game, const std::string& path) {
    json found = game.Find(path);
    // A path that is not found has no "object" to look into, so ok is tested first; missing and
    // hidden objects both count as not shown.
    return found["ok"].get<bool>() && found["object"]["shown"].get<bool>();
  }
  static std::string TextOf(DriverClient& game, const std::string& path) {
    return game.Find(path)["object"]["text"].get<std::string>();
  }
  // Every shown label with a localisation key shows the table's text for it; returns how many.
  static int ExpectShownTextsFrom(DriverClient& game, const std::map<std::string, std::string>& t) {
    // The count lets callers demand a minimum, since a scene with no shown labels would otherwise
    // pass without a single comparison.
    int checked = 0;
    const json all = game.Send({{"op", "all"}, {"component", "LocalizedText"}});
    for (const json& p : all["paths"]) {
      const std::string path = p.get<std::string>();
      // Labels on closed pages are skipped, so a page has to be open for its texts to be checked.
      if (!Shown(game, path)) continue;
      const std::string key = game.Inspect(path, "LocalizedText")["fields"]["key"];
      const auto entry = t.find(key);
      if (entry == t.end()) {
        // An unknown key is a failure of its own, is not counted, and does not keep the remaining
        // labels from being checked.
        ADD_FAILURE() << key << " is not in the table";
        continue;
      }
      EXPECT_EQ(TextOf(game, path), entry->second) << path;
      ++checked;
    }
    return checked;
  }
  static std::string InstructionLine(DriverClient& game) {
    const json boards = game.Send({{"op", "all"}, {"component", "BoardManager"}});
    for (const json& p : boards["paths"]) {
      const std::string path = p.get<std::string>();
      // rfind with position 0 tests for a prefix: only a board below BoardArea qualifies, and the
      // first one found is used.
      if (path.rfind("Canvas/BoardArea/", 0) == 0) return TextOf(game, path + "/Instructions");
    }
    // Matches no table text, so the caller's comparison fails and shows the reason.
    return "(no board)";
  }
  static json Stored(DriverClient& game) {
    // The stored language is a number, 0 for English, 1 for Chinese and 2 for Japanese, or null
    // when none has been chosen.
    return game.Send({{"op", "prefs"}, {"get", "Screen_Language"}})["value"];
  }

  // Declared before `prefs`, whose initializer uses it; members are initialized in the order of
  // their declaration.
  std::string folder;
  std::string prefs;
};

TEST_F(LanguageRuns, AFirstRunInJapaneseShowsEveryTextOfThePlaySceneInJapanese) {
  const auto jp = Table("Tarnwell_jp.json");
  DriverClient game(GameCommand());
  ASSERT_TRUE(game.Step(1)["ok"].get<bool>());
  // A step of zero frames serves to read the current scene without advancing the game.
  EXPECT_EQ(game.Step(0)["scene"], "StartUp");
  ASSERT_TRUE(Shown(game, kLanguageMenu));
  Tap(game, std::string(kLanguageMenu) + "/btnJapanese");
  EXPECT_EQ(Stored(game), 2);
  EXPECT_EQ(game.Step(3)["scene"], "Matcher");

  // Title, captions, commands and the level selection.
  EXPECT_EQ(TextOf(game, "Canvas/Header/txtTitle"), jp.at("APP_TITLE"));
  EXPECT_EQ(TextOf(game, "Canvas/Commands/btnNewGame/Label"), jp.at("BUTTON_NEW_GAME"));
  // A lower bound, so that adding a label to the scene does not break the test.
  EXPECT_GE(ExpectShownTextsFrom(game, jp), 15);

  // The board's instruction line.
  Tap(game, LevelButton(101));
  game.Step(2);
  // Level 101 asks for pairs, hence "2"; the run in Chinese uses a level of triples and expects
  // "3".
  EXPECT_EQ(InstructionLine(game), WithValue(jp.at("INSTRUCTION_FORMAT_FLIP_OPEN"), "2"));

  // The pause page.
  ASSERT_TRUE(game.Send({{"op", "key"}, {"name", "Cancel"}})["ok"].get<bool>());
  game.Step(2);
  ASSERT_TRUE(Shown(game, kPause));
  EXPECT_EQ(TextOf(game, std::string(kPause) + "/Panel/Title"), jp.at("PAUSE_TITLE"));
  EXPECT_GE(ExpectShownTextsFrom(game, jp), 10);
  Tap(game, std::string(kPause) + "/Panel/btnResume");

  // A question on the unfinished board.
  Tap(game, "Canvas/Commands/btnQuit");
  ASSERT_TRUE(Shown(game, kConfirmation));
  EXPECT_EQ(TextOf(game, std::string(kConfirmation) + "/Panel/txtTitle"),
            jp.at("CONFIRM_TITLE_QUIT"));
  EXPECT_EQ(TextOf(game, std::string(kConfirmation) + "/Panel/txtMessage"),
            jp.at("MESSAGE_CONFIRM_QUIT"));
  ExpectShownTextsFrom(game, jp);  // yes and no
  Tap(game, std::string(kConfirmation) + "/Panel/btnNo");
  EXPECT_FALSE(Shown(game, kConfirmation));
}

TEST_F(LanguageRuns, ALaterRunGoesStraightToThePlaySceneInChinese) {
  const auto zh = Table("Tarnwell_zh.json");
  {
    // The block ends the first run completely before the next starts on the same preferences.
    DriverClient first(GameCommand());
    first.Step(1);
    Tap(first, std::string(kLanguageMenu) + "/btnChinese");
    first.Step(3);
    ASSERT_EQ(first.Finish(), 0);
  }
  DriverClient game(GameCommand());
  // Checked after every single frame, because a menu that flashed up briefly would be missed by
  // one look at the end.
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(game.Step(1)["ok"].get<bool>());
    EXPECT_FALSE(Shown(game, kLanguageMenu)) << "frame " << frame;
  }
  EXPECT_EQ(game.Step(1)["scene"], "Matcher");
  EXPECT_EQ(TextOf(game, "Canvas/Header/txtTitle"), zh.at("APP_TITLE"));
  EXPECT_GE(ExpectShownTextsFrom(game, zh), 15);
  Tap(game, LevelButton(401));  // triples
  game.Step(2);
  EXPECT_EQ(InstructionLine(game), WithValue(zh.at("INSTRUCTION_FORMAT_FLIP_OPEN"), "3"));
}

TEST_F(LanguageRuns, LeavingWithThePauseTogglesOnForgetsTheLanguageAndTheNextStartAsks) {
  {
    DriverClient game(GameCommand());
    game.Step(1);
    Tap(game, std::string(kLanguageMenu) + "/btnEnglish");
    game.Step(3);
    Tap(game, LevelButton(102));
    game.Step(2);
    ASSERT_TRUE(game.Send({{"op", "key"}, {"name", "Cancel"}})["ok"].get<bool>());
    game.Step(2);
    Tap(game, std::string(kPause) + "/Panel/tglClearSavedLangPrefOnExit");
    Tap(game, std::string(kPause) + "/Panel/btnQuit");
    // The board is unfinished: the question comes first, and the language is still stored.
    ASSERT_TRUE(Shown(game, kConfirmation));
    EXPECT_EQ(TextOf(game, std::string(kConfirmation) + "/Panel/txtTitle"), "Quit");
    // The toggle takes effect on leaving, not when tapped: English is still stored while the
    // question is open.
    EXPECT_EQ(Stored(game), 0);
    json yes = game.Tap(std::string(kConfirmation) + "/Panel/btnYes");
    ASSERT_TRUE(yes["ok"].get<bool>()) << yes;
    // The event is not an answer to a request, so it is read separately, after the answer to the
    // tap.
    EXPECT_EQ(game.ReadLine(), json({{"event", "quit"}}));
    EXPECT_EQ(game.Finish(), 0);
  }
  DriverClient again(GameCommand());
  // Asked before any frame of the new run, so the null is what the previous run left in the file.
  EXPECT_TRUE(Stored(again).is_null());
  again.Step(2);
  EXPECT_EQ(again.Step(0)["scene"], "StartUp");
  EXPECT_TRUE(Shown(again, kLanguageMenu));
}

// The counterpart to the test above: without the toggle, confirming the question keeps the choice,
// and the next start skips the menu.
TEST_F(LanguageRuns, LeavingWithTheToggleOffKeepsTheLanguage) {
  {
    DriverClient game(GameCommand());
    game.Step(1);
    Tap(game, std::string(kLanguageMenu) + "/btnChinese");
    game.Step(3);
    Tap(game, LevelButton(101));
    Tap(game, "Canvas/Commands/btnQuit");
    json yes = game.Tap(std::string(kConfirmation) + "/Panel/btnYes");
    ASSERT_TRUE(yes["ok"].get<bool>()) << yes;
    EXPECT_EQ(game.ReadLine(), json({{"event", "quit"}}));
  }
  DriverClient again(GameCommand());
  EXPECT_EQ(Stored(again), 1);
  EXPECT_EQ(again.Step(3)["scene"], "Matcher");
}

TEST_F(LanguageRuns, ThePrivacyPageSaysWhatRemovingTheGameLeavesOnEachPlatform) {
  // The player's folder as the store finds it; the page names it.
  const std::string dataHome = folder + "/data-home";
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv; `before` itself is
  // afterwards only tested for null.
  const std::string kept = before ? before : "";
  // Set before the games are started, since a child process receives its environment when it
  // starts.
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  // `language` is both the number stored in the preferences and the index into `files`, so the
  // order of that list must follow the stored numbers.
  struct Case {
    const char* platform;
    int language;
    const char* removalKey;
  } cases[] = {{"Linux", 0, "PRIVACY_REMOVAL_DESKTOP"},
               {"Linux", 2, "PRIVACY_REMOVAL_DESKTOP"},
               {"Android", 1, "PRIVACY_REMOVAL_DEVICE"},
               {"IPhonePlayer", 0, "PRIVACY_REMOVAL_DEVICE"},
               {"WebGLPlayer", 2, "PRIVACY_REMOVAL_BROWSER"}};
  const char* files[] = {"Tarnwell_en.json", "Tarnwell_zh.json", "Tarnwell_jp.json"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + files[c.language]);
    const auto table = Table(files[c.language]);
    DriverClient game(GameCommand());
    // Stored before the first frame, so that start-up finds a language and goes on without the
    // menu.
    ASSERT_TRUE(
        game.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", c.language}})["ok"]);
    ASSERT_TRUE(game.Send({{"op", "device"}, {"platform", c.platform}})["ok"]);
    std::string scene;
    // Steps until the play scene appears, at most ten frames, so the test does not depend on the
    // exact length of start-up.
    for (int i = 0; i < 10 && scene != "Matcher"; ++i) scene = game.Step(1)["scene"];
    ASSERT_EQ(scene, "Matcher");
    game.Step(2);
    Tap(game, LevelButton(101));
    Tap(game, "Canvas/Commands/btnPause");
    Tap(game, std::string(kPause) + "/Panel/btnPrivacyPolicy");
    std::string removal = table.at(c.removalKey);
    // Not every removal text has a place for the folder, and WithValue needs one.
    if (removal.find("{0}") != std::string::npos)
      removal = WithValue(removal, dataHome + "/tarnwell");
    EXPECT_EQ(TextOf(game, "Canvas/Menus/MenuPrivacyPolicy/Panel/txtContent"),
              table.at("PRIVACY_CONTENT") + "\n\n" + removal);
    ASSERT_EQ(game.Finish(), 0);
  }
  // A variable that was unset is removed again, because setting it to an empty string would not be
  // the same state.
  if (before)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST_F(LanguageRuns, ThePlaySceneOpenedAloneShowsEnglish) {
  const auto en = Table("Tarnwell_en.json");
  // Start-up, and with it the language menu, is bypassed and the preference file is new, so
  // English here is the default and not a stored choice.
  DriverClient game({"--scene", "Matcher", "--prefs", prefs});
  ASSERT_TRUE(game.Step(2)["ok"].get<bool>());
  EXPECT_EQ(TextOf(game, "Canvas/Header/txtTitle"), "Tarnwell Match");
  EXPECT_GE(ExpectShownTextsFrom(game, en), 15);
  Tap(game, LevelButton(101));
  game.Step(2);
  EXPECT_EQ(InstructionLine(game), WithValue(en.at("INSTRUCTION_FORMAT_FLIP_OPEN"), "2"));
}

}  // namespace
}  // namespace tw::e2e
