// The start-up scene through the driver: a first run that asks for the language and stores the
// choice, and later runs that never show the menu; each ends in the play scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

// The buttons' paths are built by appending to this one. The menu belongs to the start-up scene,
// so the path can be looked up only until the play scene takes over.
constexpr const char* kMenu = "Canvas/MenuSelectLanguage";

// One run of the game on the start-up scene, with standard error kept in a file beside the store.
class StartUpRun {
 public:
  // Builds the argument list first and starts the game last, which is why the client is held by
  // pointer. The error file's name comes from the store's, so two runs on one store name the same
  // file; read the first run's text before starting the second.
  explicit StartUpRun(const std::string& prefs, std::vector<std::string> more = {})
      : errors(prefs + ".stderr") {
    std::vector<std::string> arguments{"--scene", "StartUp", "--prefs", prefs};
    arguments.insert(arguments.end(), more.begin(), more.end());
    game = std::make_unique<DriverClient>(arguments, std::chrono::seconds(60), errors);
  }
  // Ends the game and gives what it wrote to standard error.
  std::string Finish() {
    // The game has to end before its error file is read, or lines still to be written would be
    // missed. The exit status is not looked at here.
    game->Finish();
    std::ifstream in(errors);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // False too once the play scene has replaced the start-up scene.
  bool MenuShown() {
    // The look-up's "ok" is tested first, so "object" is not read when the path is gone.
    json found = game->Find(kMenu);
    return found["ok"].get<bool>() && found["object"]["shown"].get<bool>();
  }
  // A step of zero frames is asked for only for the scene its answer names.
  std::string Scene() { return game->Step(0)["scene"].get<std::string>(); }
  // Null while no language is stored; otherwise the index: 0 English, 1 Chinese, 2 Japanese.
  json Stored() { return game->Send({{"op", "prefs"}, {"get", "Screen_Language"}})["value"]; }
  json StartUp() { return game->Inspect("StartUpManager", "StartUpManager")["fields"]; }
  json Strings() { return game->Inspect("LocalizationManager", "LocalizationManager")["fields"]; }

  std::string errors;
  std::unique_ptr<DriverClient> game;
};

// Tests create their runs as locals, so each client is destroyed before the fixture's destructor
// removes the folder holding its store and error file.
class StartUpDriver : public ::testing::Test {
 protected:
  StartUpDriver() : folder(TempDir("startup")), prefs(folder + "/prefs.sqlite3") {}
  ~StartUpDriver() override { std::filesystem::remove_all(folder); }

  // Must stay declared before prefs, whose initial value is built from it.
  std::string folder;
  std::string prefs;
};

TEST_F(StartUpDriver, TheLanguageMenuIsAnsweredWithKeysAlone) {
  StartUpRun run(prefs);
  run.game->Step(1);
  ASSERT_TRUE(run.MenuShown());
  auto focused = [&](const char* button) {
    return run.game->Find(std::string(kMenu) + "/" + button)["object"]["focused"] == true;
  };
  EXPECT_TRUE(focused("btnEnglish")) << "the menu takes the focus when it asks";
  struct Step {
    const char* key;
    const char* focused;
  };
  // Each row is a key and the button that has the focus after it. The focus does not wrap: from
  // English, two Downs reach Japanese, and a third Down and then Tab stay there. Up goes back to
  // Chinese, and Escape leaves it so.
  const Step steps[] = {{"Down", "btnChinese"}, {"Down", "btnJapanese"}, {"Down", "btnJapanese"},
                        {"Tab", "btnJapanese"}, {"Up", "btnChinese"},    {"Escape", "btnChinese"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.key) + " to " + step.focused);
    run.game->Send({{"op", "key"}, {"name", step.key}});
    run.game->Step(2);
    EXPECT_TRUE(focused(step.focused));
  }
  EXPECT_TRUE(run.MenuShown()) << "no back control: Escape leaves the question open";
  run.game->Send({{"op", "key"}, {"name", "Return"}});
  run.game->Step(2);
  // Return picks the focused button, which the steps left at Chinese, hence index 1.
  EXPECT_EQ(run.Stored(), 1);
  EXPECT_FALSE(run.MenuShown());
  run.Finish();
}

TEST_F(StartUpDriver, AFirstRunAsksTheChoiceIsStoredAndALaterRunGoesStraightOn) {
  {
    // The block ends this run before the next one opens the same store, so the second can know the
    // choice only from what was stored.
    StartUpRun run(prefs);
    ASSERT_TRUE(run.game->Step(1)["ok"]);
    EXPECT_TRUE(run.MenuShown());
    EXPECT_TRUE(run.Stored().is_null());
    EXPECT_EQ(run.StartUp()["startupManagerStatus"], "PendingLanguageSelection");

    json tap = run.game->Tap(std::string(kMenu) + "/btnJapanese");
    ASSERT_TRUE(tap["ok"]) << tap;
    EXPECT_EQ(tap["hit"], std::string(kMenu) + "/btnJapanese");
    // Checked with no Step after the tap: by the time the tap is answered the choice is stored and
    // the menu hidden.
    EXPECT_EQ(run.Stored(), 2);
    EXPECT_FALSE(run.MenuShown());

    json step = run.game->Step(2);
    ASSERT_TRUE(step["ok"]) << step;
    json strings = run.Strings();
    EXPECT_EQ(strings["languageIndex"], 2);
    EXPECT_EQ(strings["isReady"], true);
    EXPECT_EQ(step["scene"], "Matcher");
    run.Finish();
  }
  {
    StartUpRun run(prefs);
    // Looks after every single frame, since a menu that flashed up for one frame would be missed
    // by a check at the end.
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(run.game->Step(1)["ok"]);
      EXPECT_FALSE(run.MenuShown()) << "frame " << i + 1;
    }
    EXPECT_EQ(run.Stored(), 2);
    EXPECT_EQ(run.Strings()["languageIndex"], 2);
    EXPECT_EQ(run.Scene(), "Matcher");
    run.Finish();
  }
}

TEST_F(StartUpDriver, AStoredChineseLoadsItsTableWithoutEverShowingTheMenu) {
  StartUpRun run(prefs);
  // Stored before the first Step, so that the start-up frames already find it.
  json set = run.game->Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 1}});
  ASSERT_TRUE(set["ok"]) << set;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(run.game->Step(1)["ok"]);
    EXPECT_FALSE(run.MenuShown()) << "frame " << i + 1;
  }
  json strings = run.Strings();
  EXPECT_EQ(strings["languageIndex"], 1);
  EXPECT_EQ(strings["isReady"], true);
  // One entry with its Chinese value is enough to tell this table from the other languages'.
  bool chinese = false;
  for (const json& entry : strings["localizedText"])
    chinese = chinese || (entry["key"] == "CONFIRM_TITLE_QUIT" && entry["value"] == "退出");
  EXPECT_TRUE(chinese) << strings["localizedText"];
  // The play scene shows the table's texts.
  EXPECT_EQ(run.Scene(), "Matcher");
  run.game->Step(1);  // the play scene's start hooks
  EXPECT_EQ(run.game->Find("Canvas/Header/txtTitle")["object"]["text"], "塔恩威尔翻翻乐");
  run.Finish();
}

TEST_F(StartUpDriver, AStoredIndexTheGameNeverWritesAsksAgain) {
  StartUpRun run(prefs);
  // The menu's buttons store 0 to 2, so 7 stands for no language and counts as no answer.
  ASSERT_TRUE(run.game->Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 7}})["ok"]);
  ASSERT_TRUE(run.game->Step(2)["ok"]);
  EXPECT_TRUE(run.MenuShown());
  json tap = run.game->Tap(std::string(kMenu) + "/btnEnglish");
  ASSERT_TRUE(tap["ok"]) << tap;
  // The new choice replaces the 7, so a later run would not ask again.
  EXPECT_EQ(run.Stored(), 0);
  run.Finish();
}

TEST_F(StartUpDriver, ADamagedTableIsNamedOnStandardErrorAndInTheWarningsAndStartUpGoesOn) {
  const std::string data = folder + "/data";
  std::filesystem::create_directory(data);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the game starts. It breaks off inside the first entry, which makes the whole file unparsable.
  std::ofstream(data + "/Tarnwell_en.json") << R"({"items": [{"key": "APP_TITLE", )";
  StartUpRun run(prefs, {"--data", data});
  ASSERT_TRUE(run.game->Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 0}})["ok"]);
  json step = run.game->Step(3);
  ASSERT_TRUE(step["ok"]) << step;
  // Ready means that loading is over, not that it succeeded; otherwise start-up would wait here
  // for good.
  EXPECT_EQ(run.Strings()["isReady"], true);
  EXPECT_EQ(step["scene"], "Matcher");
  // The play scene with an empty table: a text looked up behind a presence test keeps its English,
  // a direct look-up shows its key.
  run.game->Step(2);
  EXPECT_EQ(run.game->Find("Canvas/Header/txtTitle")["object"]["text"], "Tarnwell Match");
  EXPECT_EQ(run.game->Find("Canvas/Commands/btnNewGame/Label")["object"]["text"],
            "BUTTON_NEW_GAME");
  const json warnings = run.game->Send(json::object({{"op", "warnings"}}))["lines"];
  bool named = false;
  for (const json& line : warnings)
    named = named || line.get<std::string>().find(data + "/Tarnwell_en.json: not valid JSON") !=
                         std::string::npos;
  EXPECT_TRUE(named) << warnings;
  const std::string errors = run.Finish();
  EXPECT_NE(errors.find(data + "/Tarnwell_en.json: not valid JSON"), std::string::npos) << errors;
}

// A table that still loads but holds a repeated "items" and texts the formatter cannot fill: each
// fault is named once, however often the texts are shown, and the texts show as the formatter
// leaves them.
TEST_F(StartUpDriver, ATableWithTextsTheFormatterCannotFillIsNamedOnceAndShowsThemAsWritten) {
  const std::string data = folder + "/data";
  std::filesystem::create_directory(data);
  // With "items" given twice the later list counts, so the title below is "New". The instruction
  // has one good placeholder and one beyond its arguments; the trial limit asks for a width of
  // 1000.
  std::ofstream(data + "/Tarnwell_en.json") << R"({"items": [{"key": "APP_TITLE", "value": "Old"}],
    "items": [{"key": "APP_TITLE", "value": "New"},
              {"key": "INSTRUCTION_FORMAT_FLIP_OPEN", "value": "Flip open {0} of {99}"},
              {"key": "LEVEL_TRIAL_LIMIT", "value": "{0,1000} s"}]})";
  StartUpRun run(prefs, {"--data", data});
  ASSERT_TRUE(run.game->Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 0}})["ok"]);
  ASSERT_EQ(run.game->Step(3)["scene"], "Matcher");
  run.game->Step(2);
  EXPECT_EQ(run.game->Find("Canvas/Header/txtTitle")["object"]["text"], "New");
  const json first = run.game->Send(json::object({{"op", "warnings"}}))["lines"];
  // Counts warning lines that name the table, not faults: one line has to carry all three.
  int naming = 0;
  for (const json& line : first) {
    const std::string text = line.get<std::string>();
    if (text.find(data + "/Tarnwell_en.json") == std::string::npos) continue;
    ++naming;
    for (const char* fault :
         {"\"items\" repeated, the last read",
          "key \"INSTRUCTION_FORMAT_FLIP_OPEN\": \"{99}\" has no argument (1 given)",
          "key \"LEVEL_TRIAL_LIMIT\": \"{0,1000}\" is no placeholder the formatter fills"})
      EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
  }
  EXPECT_EQ(naming, 1) << first;

  // The level list shows the width as written; a board shows its instruction again and again.
  EXPECT_EQ(run.game->Find(LevelButton(102) + "/TrialRule")["object"]["text"], "{0,1000} s");
  ASSERT_TRUE(run.game->Tap(LevelButton(101))["ok"]);
  run.game->Step(2);
  const json boards = run.game->Send({{"op", "all"}, {"component", "BoardManager"}});
  // Stays empty if no board lies under the board area, and the look-up below then fails.
  std::string instructions;
  for (const json& p : boards["paths"])
    if (p.get<std::string>().rfind("Canvas/BoardArea/", 0) == 0)
      instructions = p.get<std::string>() + "/Instructions";
  // {0} is filled with 2, while {99} is left as written because only one argument is given.
  EXPECT_EQ(run.game->Find(instructions)["object"]["text"], "Flip open 2 of {99}");
  run.game->Step(30);
  // Reading the warnings takes them away, so this second read holds only what came since the
  // first. It must be empty although the faulty texts have been shown again.
  EXPECT_EQ(run.game->Send(json::object({{"op", "warnings"}}))["lines"], json::array());
  run.Finish();
}

}  // namespace
}  // namespace tw::e2e
