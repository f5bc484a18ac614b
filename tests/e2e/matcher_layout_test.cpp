// The play scene's layout as a player meets it, through the driver: started the ordinary way in
// each language at every screen shape from 4:3 to 21:9, standing and lying, every screen and menu
// walked by tapping, and on each of them every shown control lies on the screen with a margin and
// overlaps no other, and every text fits its rectangle. A board is played to its end: the results
// fit, and the congratulation line keeps off the cards. Then the sound and music controls after a
// stored "off".
//
// A control is what a player reads or presses: an object with a button, a toggle or a text
// label, taken whole (a button's own labels are part of it). While a menu is open only the
// topmost one counts, since it covers what lies below.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "driver_client.h"
#include "level_button.h"

namespace tw::e2e {
namespace {

using nlohmann::json;

constexpr const char* kMenus = "Canvas/Menus";
constexpr const char* kPause = "Canvas/Menus/MenuPause/Panel";

// Stores `values` in the preference store at `prefs`, in a run of its own, before the game that
// reads them starts.
void Store(const std::string& prefs, const std::map<std::string, int>& values) {
  DriverClient setup({"--scene", "Diagnostics", "--prefs", prefs});
  for (const auto& [key, value] : values) {
    json answer = setup.Send({{"op", "prefs"}, {"set", key}, {"int", value}});
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    ASSERT_TRUE(answer["stored"].get<bool>()) << answer;
  }
  ASSERT_EQ(setup.Finish(), 0);
}

struct Control {
  std::string path;
  float x, y, width, height;
  bool scrolled;  // in a scroll view's content, which the view clips
};

constexpr const char* kScrolled = "/ScrollView/Content/";

bool Within(const std::string& path, const std::string& root) {
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
         path[root.size()] == '/';
}

class Walk {
 public:
  Walk(DriverClient& game, int width, int height) : game_(game), width_(width), height_(height) {}

  void Tap(const std::string& path) {
    json answer = game_.Tap(path);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
    const std::string hit = answer["hit"].is_string() ? answer["hit"].get<std::string>() : "";
    ASSERT_TRUE(hit == path || Within(hit, path))
        << "the tap on " << path << " went elsewhere: " << answer;
    game_.Step(2);
  }

  // The topmost shown menu, or "" when none is.
  std::string TopMenu() {
    std::string top;
    json menus = game_.Find(kMenus)["object"];
    for (const json& name : menus["children"]) {
      const std::string path = std::string(kMenus) + "/" + name.get<std::string>();
      if (game_.Find(path)["object"]["shown"].get<bool>()) top = path;
    }
    return top;
  }

  // Every shown control of the screen as it is now.
  std::vector<Control> Controls() {
    const std::string top = TopMenu();
    std::vector<std::string> paths;
    for (const char* component : {"Button", "Toggle", "Text"}) {
      const json answer = game_.Send({{"op", "all"}, {"component", component}});
      for (const json& p : answer["paths"]) paths.push_back(p.get<std::string>());
    }
    std::vector<Control> controls;
    for (const std::string& path : paths) {
      if (!Within(path, "Canvas")) continue;
      if (top.empty() ? Within(path, kMenus) : !Within(path, top)) continue;
      // A part of a control (a button's label) is that control.
      bool part = false;
      for (const std::string& other : paths) part = part || Within(path, other);
      if (part) continue;
      json object = game_.Find(path)["object"];
      if (!object["shown"].get<bool>()) continue;
      const json& r = object["rect"];
      bool seen = false;
      for (const Control& c : controls) seen = seen || c.path == path;
      if (!seen)
        controls.push_back({path, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                            r[3].get<float>(), path.find(kScrolled) != std::string::npos});
    }
    return controls;
  }

  // On the screen with a margin, apart from each other, and every text of the screen inside its
  // rectangle; `view` names the screen in the failures.
  void Check(const std::string& view) {
    SCOPED_TRACE(view);
    const std::vector<Control> controls = Controls();
    EXPECT_GE(controls.size(), 3u);
    // Nothing touches the screen's edge, where a phone's rounded corners and its frame take it:
    // six pixels on a 720 pixels wide phone, more on larger screens.
    const float margin = 0.008f * float(std::min(width_, height_));
    for (const Control& c : controls) {
      EXPECT_GE(c.x, margin) << c.path;
      EXPECT_LE(c.x + c.width, width_ - margin) << c.path;
      if (c.scrolled) {
        // The list runs on below its view, which lies on the screen as the rest does.
        const std::string view = c.path.substr(0, c.path.find(kScrolled) + 11);
        const json r = game_.Find(view)["object"]["rect"];
        EXPECT_GE(r[1].get<float>(), margin) << view;
        EXPECT_LE(r[1].get<float>() + r[3].get<float>(), height_ - margin) << view;
        continue;
      }
      EXPECT_GE(c.y, margin) << c.path;
      EXPECT_LE(c.y + c.height, height_ - margin) << c.path;
    }
    ExpectTextsFit();
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control &a = controls[i], &b = controls[j];
        if (a.scrolled != b.scrolled) continue;  // the view clips the list
        const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                           a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
        EXPECT_TRUE(apart) << a.path << " and " << b.path;
      }
  }

  // Every shown text of the screen is drawn whole inside its rectangle: none runs past it or is
  // cut off, also where a caption is one of a control's parts.
  void ExpectTextsFit() {
    const std::string top = TopMenu();
    const json texts = game_.Send({{"op", "all"}, {"component", "Text"}});
    for (const json& p : texts["paths"]) {
      const std::string path = p;
      if (!Within(path, "Canvas")) continue;
      if (top.empty() ? Within(path, kMenus) : !Within(path, top)) continue;
      const json object = game_.Find(path)["object"];
      if (!object["shown"].get<bool>() || object["text"].get<std::string>().empty()) continue;
      const json &r = object["rect"], &drawn = object["textSize"];
      EXPECT_LE(drawn[0].get<float>(), r[2].get<float>() + 1) << path << " runs past its sides";
      EXPECT_LE(drawn[1].get<float>(), r[3].get<float>() + 1) << path << " runs past its height";
    }
  }

  // Plays the board to its end, a group of equal cards after another.
  void PlayBoard() {
    std::map<std::string, std::vector<std::string>> byName;
    const json all = game_.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& p : all["paths"])
      if (Within(p, "Canvas/BoardArea"))
        byName[game_.Inspect(p, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()]
            .push_back(p);
    for (const auto& [name, cards] : byName)
      for (const std::string& card : cards) Tap(card);
    game_.Step(30);
  }

  // The board's instruction line, as drawn (centred in its rectangle), touches no card.
  void ExpectInstructionsOffTheCards() {
    std::string board;
    const json boards = game_.Send({{"op", "all"}, {"component", "BoardManager"}});
    for (const json& p : boards["paths"])
      if (Within(p, "Canvas/BoardArea")) board = p;
    ASSERT_FALSE(board.empty());
    const json line = game_.Find(board + "/Instructions")["object"];
    ASSERT_TRUE(line["text"].is_string()) << line;
    SCOPED_TRACE(line["text"].get<std::string>());
    const json &r = line["rect"], &drawn = line["textSize"];
    const float w = drawn[0], h = drawn[1];
    const float x = r[0].get<float>() + (r[2].get<float>() - w) / 2;
    const float y = r[1].get<float>() + (r[3].get<float>() - h) / 2;
    const json cards = game_.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
    for (const json& p : cards["paths"]) {
      if (!Within(p, board)) continue;
      const json card = game_.Find(p)["object"]["rect"];
      const bool apart = x + w <= card[0].get<float>() + 0.5f ||
                         card[0].get<float>() + card[2].get<float>() <= x + 0.5f ||
                         y + h <= card[1].get<float>() + 0.5f ||
                         card[1].get<float>() + card[3].get<float>() <= y + 0.5f;
      EXPECT_TRUE(apart) << "the line runs into " << p.get<std::string>();
    }
  }

 private:
  DriverClient& game_;
  int width_, height_;
};

using Setting = std::tuple<std::pair<int, int>, int>;  // screen size, language index

class MatcherLayout : public testing::TestWithParam<Setting> {
 protected:
  MatcherLayout() : folder(TempDir("layout")), prefs(folder + "/prefs.sqlite3") {}
  ~MatcherLayout() override { std::filesystem::remove_all(folder); }

  std::string folder;
  std::string prefs;
};

TEST_P(MatcherLayout, EveryScreenKeepsItsControlsOnScreenAndApart) {
  const auto [size, language] = GetParam();
  const auto [width, height] = size;
  Store(prefs, {{"Screen_Language", language}});
  DriverClient game({"--prefs", prefs, "--seed", "5", "--size",
                     std::to_string(width) + "x" + std::to_string(height)});
  std::string scene;
  for (int i = 0; i < 30 && scene != "Matcher"; ++i) scene = game.Step(2)["scene"];
  ASSERT_EQ(scene, "Matcher") << "the start-up scene opens the play scene";
  game.Step(2);
  const char* titles[] = {"Tarnwell Match", "塔恩威尔翻翻乐", "ターンウェル・マッチ"};
  ASSERT_EQ(game.Find("Canvas/Header/txtTitle")["object"]["text"], titles[language]);
  Walk walk(game, width, height);

  walk.Check("level selection");
  walk.Tap(LevelButton(401));
  ASSERT_EQ(walk.TopMenu(), "");
  walk.Check("board");
  // The banner's strip along the bottom holds no control.
  json slot = game.Find("Canvas/BannerSlot")["object"];
  ASSERT_TRUE(slot.is_object());
  const float share = width > height ? 0.13f : 0.095f;  // of the screen's height, lying or standing
  EXPECT_NEAR(slot["rect"][3].get<float>(), share * float(height), 1.0f);
  EXPECT_NEAR(slot["rect"][1].get<float>() + slot["rect"][3].get<float>(), float(height), 0.5f);
  for (const Control& c : walk.Controls())
    EXPECT_LE(c.y + c.height, slot["rect"][1].get<float>() + 0.5f) << c.path;

  walk.Tap("Canvas/Commands/btnPause");
  walk.Check("pause");
  walk.Tap(std::string(kPause) + "/btnAbout");
  walk.Check("about");
  walk.Tap("Canvas/Menus/MenuAbout/Panel/btnOK");
  walk.Tap(std::string(kPause) + "/btnPrivacyPolicy");
  walk.Check("privacy policy");
  walk.Tap("Canvas/Menus/MenuPrivacyPolicy/Panel/btnOK");
  walk.Tap(std::string(kPause) + "/btnResume");
  walk.Tap("Canvas/Commands/btnScoreBoard");
  walk.Check("scores");
  walk.Tap("Canvas/Menus/MenuHighScoreBoard/Panel/btnClose");
  walk.Tap("Canvas/Commands/btnNewGame");
  ASSERT_EQ(walk.TopMenu(), "Canvas/Menus/MenuConfirmation");
  walk.Check("question");
  walk.Tap("Canvas/Menus/MenuConfirmation/Panel/btnNo");
  EXPECT_EQ(walk.TopMenu(), "");

  walk.PlayBoard();
  ASSERT_EQ(walk.TopMenu(), "Canvas/Menus/MenuHighScoreBoard");
  walk.Check("the results of the board just played");
  walk.Tap("Canvas/Menus/MenuHighScoreBoard/Panel/btnClose");
  walk.ExpectInstructionsOffTheCards();
}

// The shapes of phones from 16:9 to 21:9 (20:9 the commonest), standing and lying, and of
// tablets and a small desktop window.
const std::pair<int, int> kSizes[] = {
    {720, 1280},  {1280, 720},  {540, 960},   {960, 540},   {1080, 1920}, {1920, 1080},
    {1080, 2400}, {2400, 1080}, {1080, 2520}, {2520, 1080}, {720, 1600},  {1600, 720},
    {1440, 3200}, {3200, 1440}, {768, 1024},  {1024, 768},  {800, 600},
};

std::string SettingName(const testing::TestParamInfo<Setting>& info) {
  const char* languages[] = {"en", "zh", "jp"};
  const auto [size, language] = info.param;
  return std::to_string(size.first) + "x" + std::to_string(size.second) + "_" + languages[language];
}

INSTANTIATE_TEST_SUITE_P(ScreenShapesThreeLanguages, MatcherLayout,
                         testing::Combine(testing::ValuesIn(kSizes), testing::Values(0, 1, 2)),
                         SettingName);

// ---- the sound and music controls show what is in effect ----

class MatcherSwitches : public testing::Test {
 protected:
  MatcherSwitches() : folder(TempDir("switches")), prefs(folder + "/prefs.sqlite3") {}
  ~MatcherSwitches() override { std::filesystem::remove_all(folder); }

  // "On" or "Off", as the control shows it; fails when both or neither show.
  static std::string Shows(DriverClient& game, const std::string& control) {
    const bool on = game.Find("Canvas/Commands/" + control + "/On")["object"]["shown"].get<bool>();
    const bool off =
        game.Find("Canvas/Commands/" + control + "/Off")["object"]["shown"].get<bool>();
    EXPECT_NE(on, off) << control << " shows both states or neither";
    return on ? "On" : "Off";
  }

  std::string folder;
  std::string prefs;
};

TEST_F(MatcherSwitches, AStoredOffShowsAsOffFromTheFirstFrameAndEachSwitchShowsItsOwn) {
  struct Case {
    const char* stored;
    const char* sound;
    const char* music;
  } cases[] = {{"STATUS_SOUND_ON", "Off", "On"}, {"STATUS_MUSIC_ON", "On", "Off"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::filesystem::remove(prefs);
    Store(prefs, {{"Screen_Language", 0}, {c.stored, 0}});
    DriverClient game({"--prefs", prefs, "--scene", "Matcher"});
    game.Step(1);
    EXPECT_EQ(Shows(game, "btnSound"), c.sound) << "on the first frame";
    game.Tap(LevelButton(101));
    game.Step(1);
    EXPECT_EQ(Shows(game, "btnSound"), c.sound);
    EXPECT_EQ(Shows(game, "btnMusic"), c.music);
    EXPECT_EQ(game.Send(json::object({{"op", "audio"}}))["paused"].get<bool>(),
              std::string(c.sound) == "Off");
    // A press flips what is in effect, and the control follows it in the same frame.
    const std::string flipped =
        std::string(c.stored) == "STATUS_SOUND_ON" ? "btnSound" : "btnMusic";
    game.Tap("Canvas/Commands/" + flipped);
    EXPECT_EQ(Shows(game, flipped), "On");
    ASSERT_EQ(game.Finish(), 0);
  }
}

TEST_F(MatcherSwitches, MusicShowsOffWhileNoBoardPlaysIt) {
  Store(prefs, {{"Screen_Language", 0}});
  DriverClient game({"--prefs", prefs, "--scene", "Matcher"});
  game.Step(2);
  EXPECT_EQ(Shows(game, "btnMusic"), "Off") << "no board, no music";
  game.Tap(LevelButton(101));
  game.Step(1);
  EXPECT_EQ(Shows(game, "btnMusic"), "On");
  game.Tap("Canvas/Commands/btnMusic");
  EXPECT_EQ(Shows(game, "btnMusic"), "Off");
  EXPECT_EQ(game.Send({{"op", "prefs"}, {"get", "STATUS_MUSIC_ON"}})["value"], 0);
}

}  // namespace
}  // namespace tw::e2e
