// The play scene "Matcher" worked with keys alone: the focus order on each board template and in
// each menu, and a focus that is never on a hidden or covered control while menus open and close.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "game/matcher_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/selectable.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

// Drives a headless play scene by injected key presses and checks after each press where the focus
// is and which menus show. One fixture builds the runtime, opens the scene and offers helpers to
// press keys, read the focus and open controls by path; a second one adds picking a level, which
// the board tests need first. Each press also checks that the focused control can really be
// reached, so long walks through tables of keys test that at every step. Rounds within a test
// share one running game, so each must leave the menus as the next expects them.
constexpr const char* kMenus = "Canvas/Menus/";
// Both prefixes end in a slash, so a name can be appended directly, and stripping one leaves no
// leading slash.
constexpr const char* kCommands = "Canvas/Commands/";

// Starts each test on the freshly opened scene, two frames in, with the level selection still
// showing.
class MatcherFocus : public testing::Test {
 protected:
  MatcherFocus() : backend(rt, {}) {
    Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
    rt.Log().SetEcho(false);
    RegisterScenes(rt);
    rt.OpenScene(kMatcherSceneName);
    backend.Step(2);
  }

  Input& GetInput() { return *rt.GetService<Input>(); }
  FocusNavigator& Nav() { return GetInput().Navigation(); }
  // Null when nothing holds the focus; tests that go on to use the control assert on it or rely on
  // an earlier step.
  Selectable* Focused() { return Nav().Selected(); }
  std::string FocusedPath() { return Focused() ? Focused()->Object().Path() : "(none)"; }
  // The path below the menus or the commands, as the tables name them.
  std::string FocusedName() {
    std::string path = FocusedPath();
    for (const char* prefix : {kMenus, kCommands})
      if (path.starts_with(prefix)) return path.substr(std::string(prefix).size());
    return path;
  }
  // Holds the key for one frame and lets it go in the next, so a press takes two frames of game
  // time.
  void Press(const std::string& name) {
    static const std::pair<const char*, Key> kKeys[] = {
        {"Left", Key::Left}, {"Right", Key::Right},  {"Up", Key::Up},       {"Down", Key::Down},
        {"Tab", Key::Tab},   {"Return", Key::Enter}, {"Space", Key::Space}, {"Escape", Key::Escape},
    };
    // A name that is not in the table is pressed as Escape, so a new key needs its row above
    // before a test uses it.
    Key key = Key::Escape;
    for (auto& [n, k] : kKeys)
      if (std::string(n) == name) key = k;
    GetInput().InjectKeyDown(key);
    backend.Step(1);
    GetInput().InjectKeyUp(key);
    backend.Step(1);
    ExpectFocusSound();
  }
  // The focus is on a control that is shown, can be pressed and is not covered: a tap at its
  // centre reaches it.
  void ExpectFocusSound() {
    Selectable* s = Focused();
    // Having no focus passes here, since this check is about a focus in the wrong place; callers
    // that need one check for it themselves.
    if (!s) return;
    SCOPED_TRACE(s->Object().Path());
    EXPECT_TRUE(s->IsInteractable());
    EXPECT_EQ(PressTakerAt(rt, ScreenCenter(s->Object())), s) << "covered";
  }
  // Puts the focus straight onto the control instead of walking there, then presses Return. A
  // failed assertion leaves only this helper, not the test, so callers check afterwards that the
  // press had its effect.
  void FocusAndPress(const std::string& path) {
    SceneObject* o = rt.Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(Nav().Select(o->GetComponent<Selectable>())) << path;
    Press("Return");
  }
  // Takes a path below the menus, so it also serves for a part of one, such as
  // "MenuPause/btnQRCode01Large". The object must exist, shown or not.
  bool Shown(const std::string& menu) { return rt.Find(kMenus + menu)->IsShown(); }
  MatcherManager& Manager() { return *rt.FindFirst<MatcherManager>(); }

  // Declared before the backend, which is constructed with it: members are built in this order and
  // destroyed in reverse.
  Runtime rt;
  HeadlessBackend backend;
};

struct Step {
  const char* key;
  const char* focused;  // the name of the control that holds the focus afterwards
};

TEST_F(MatcherFocus, TheLevelSelectionTakesTheFocusAndKeepsItUnderThePausePage) {
  EXPECT_EQ(Focused()->Object().Name(), "btnLevel101");
  // Each row starts from the focus the row before left. Right runs on from one stage to the next
  // (103 to 201), Down keeps the column (202 to 302), and Down on the last row stays put.
  const Step steps[] = {
      {"Right", "btnLevel102"},
      {"Right", "btnLevel103"},
      {"Right", "btnLevel201"},
      {"Right", "btnLevel202"},
      {"Down", "btnLevel302"},
      {"Down", "btnLevel402"},
      {"Down", "btnLevel502"},
      {"Down", "btnLevel602"},
      {"Down", "btnLevel602"},
      {"Up", "btnLevel502"},
      {"Tab", "btnLevel502"},  // nothing outside the menu
      // No back control: Escape is the game's, which opens the pause page over the list; on the
      // page it changes nothing, and the page's own button gives the focus back.
      {"Escape", "btnResume"},
      {"Escape", "btnResume"},
      {"Return", "btnLevel502"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.key) + " to " + step.focused);
    Press(step.key);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Object().Name(), step.focused);
  }
  EXPECT_TRUE(Shown("MenuLevelSelection"));
  EXPECT_FALSE(Shown("MenuPause"));
}

// Picks a level with keys as a player does: the focus onto its button, then Return.
class MatcherFocusPlaying : public MatcherFocus {
 protected:
  void Play(int level) {
    // Walks right only, so the level must lie ahead of the focus. When a press no longer moves the
    // focus the loop ends, and the assertion below reports the level as not reached.
    while (Focused() && Focused()->Object().Name() != "btnLevel" + std::to_string(level)) {
      std::string before = FocusedPath();
      Press("Right");
      if (FocusedPath() == before) break;
    }
    ASSERT_EQ(Focused()->Object().Name(), "btnLevel" + std::to_string(level));
    Press("Return");
    ASSERT_FALSE(Shown("MenuLevelSelection"));
  }
  // Collects every selectable below the board area, in the order the scene tree gives, which need
  // not be the reading order.
  std::vector<Selectable*> Cards() {
    std::vector<Selectable*> cards;
    rt.Find("Canvas/BoardArea")->GetComponentsInChildren(cards);
    return cards;
  }
};

TEST_F(MatcherFocusPlaying, EachBoardTemplateIsWalkedInItsGridsReadingOrder) {
  struct Template {
    int level;
    int columns, rows;
  };
  // The three boards are played in one game, so each later round must first leave the board before
  // it.
  for (const Template t : {Template{101, 4, 5}, Template{301, 5, 6}, Template{401, 5, 6}}) {
    SCOPED_TRACE("level " + std::to_string(t.level));
    if (t.level != 101) {
      FocusAndPress(std::string(kCommands) + "btnNewGame");
      if (Shown("MenuConfirmation")) {  // yes, a new game
        // The question opens with the focus on "no"; Left moves it to the other answer.
        Press("Left");
        Press("Return");
      }
      ASSERT_TRUE(Shown("MenuLevelSelection"));
    }
    Play(t.level);
    const size_t count = size_t(t.columns * t.rows);
    ASSERT_EQ(Cards().size(), count);
    if (t.level == 101) {
      EXPECT_EQ(FocusedPath().find("Canvas/BoardArea/"), 0u) << "nothing was focused before";
    } else {
      EXPECT_EQ(FocusedName(), "btnNewGame") << "back where it was before the question";
      Press("Tab");
    }
    // On the board: its first card, top left.
    std::vector<Vec2> seen{ScreenCenter(Focused()->Object())};
    // The same walk kept twice: the positions stay in walking order, while these pointers get
    // sorted below to look for repeats.
    std::vector<Selectable*> visited{Focused()};
    for (size_t i = 1; i < count; ++i) {
      Press("Right");
      visited.push_back(Focused());
      seen.push_back(ScreenCenter(Focused()->Object()));
    }
    std::sort(visited.begin(), visited.end());
    // After sorting, a card visited twice lies next to itself, and unique returns the end only if
    // there is no such pair.
    EXPECT_EQ(std::unique(visited.begin(), visited.end()), visited.end()) << "each card once";
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE("card " + std::to_string(i));
      // With 4 columns, card 7 is row 1, column 3: its height is compared with card 4, the first
      // of its row, and its x with card 3, the top of its column.
      size_t row = i / size_t(t.columns), column = i % size_t(t.columns);
      // Same row: the same height, further right; a new row: lower, back at the left.
      EXPECT_NEAR(seen[i].y, seen[row * size_t(t.columns)].y, 1);
      EXPECT_NEAR(seen[i].x, seen[column].x, 1);
      if (column > 0) {
        EXPECT_GT(seen[i].x, seen[i - 1].x);
      }
      if (row > 0) {
        EXPECT_GT(seen[i].y, seen[i - size_t(t.columns)].y);
      }
    }
    Press("Right");  // the last card: the focus stays
    EXPECT_NEAR(ScreenCenter(Focused()->Object()).y, seen.back().y, 1);
    Press("Up");
    EXPECT_NEAR(ScreenCenter(Focused()->Object()).x, seen.back().x, 1);
    // The card right above the last one: 20 - 1 - 4 = 15 on the 4 by 5 board, 30 - 1 - 5 = 24 on
    // the 5 by 6 ones.
    EXPECT_NEAR(ScreenCenter(Focused()->Object()).y, seen[count - 1 - size_t(t.columns)].y, 1);
    // By now the focus is off the first card, so returning here shows that the board remembers its
    // card and does not start over.
    Selectable* card = Focused();
    Press("Tab");
    EXPECT_EQ(FocusedName(), "btnNewGame");
    Press("Tab");
    EXPECT_EQ(Focused(), card) << "back to the card it left";
  }
}

TEST_F(MatcherFocusPlaying, EveryMenuTakesTheFocusAndItsButtonGivesItBackToItsOpener) {
  Play(101);
  struct Case {
    const char* opener;  // below the commands or the menus
    const char* menu;
    const char* entry;  // also the control that closes the menu
    const char* back;   // the focus once it closed
    const char* stillShown;
  };
  // The first four are opened from the commands with no pause page showing, the last four from the
  // pause page, which stays open from one to the next.
  const Case cases[] = {
      {"Canvas/Commands/btnScoreBoard", "MenuHighScoreBoard", "btnClose", "btnScoreBoard", ""},
      {"Canvas/Commands/btnPause", "MenuPause", "btnResume", "btnPause", ""},
      {"Canvas/Commands/btnQuit", "MenuConfirmation", "btnNo", "btnQuit", ""},
      {"Canvas/Commands/btnNewGame", "MenuConfirmation", "btnNo", "btnNewGame", ""},
      {"Canvas/Menus/MenuPause/Panel/btnAbout", "MenuAbout", "btnOK", "btnAbout", "MenuPause"},
      {"Canvas/Menus/MenuPause/Panel/btnPrivacyPolicy", "MenuPrivacyPolicy", "btnOK",
       "btnPrivacyPolicy", "MenuPause"},
      {"Canvas/Menus/MenuPause/Panel/btnQRCode01", "MenuPause/btnQRCode01Large", "btnQRCode01Large",
       "btnQRCode01", "MenuPause"},
      {"Canvas/Menus/MenuPause/Panel/btnQRCode02", "MenuPause/btnQRCode02Large", "btnQRCode02Large",
       "btnQRCode02", "MenuPause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + " opens " + c.menu);
    // Only the first of the pause page's cases has to open it; Escape on an open page would do
    // nothing.
    if (std::string(c.stillShown) == "MenuPause" && !Shown("MenuPause")) {
      Press("Escape");
      ASSERT_TRUE(Shown("MenuPause"));
    }
    FocusAndPress(c.opener);
    ASSERT_TRUE(Shown(c.menu));
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Object().Name(), c.entry);
    // Every key keeps the focus inside the menu.
    for (const char* key : {"Left", "Up", "Right", "Down", "Tab", "Down", "Right"}) {
      Press(key);
      ASSERT_NE(Focused(), nullptr);
      // The enlarged pictures are button and menu in one, so there the focus may be on the menu
      // object itself.
      EXPECT_TRUE(Focused()->Object().IsDescendantOf(*rt.Find(kMenus + std::string(c.menu))) ||
                  &Focused()->Object() == rt.Find(kMenus + std::string(c.menu)))
          << key << " to " << FocusedPath();
    }
    // The keys above may have moved the focus, so the closing control is selected afresh. An
    // enlarged picture closes itself; the other menus have their button under "/Panel/".
    FocusAndPress(
        kMenus + std::string(c.menu) +
        (std::string(c.entry).ends_with("Large") ? "" : "/Panel/" + std::string(c.entry)));
    EXPECT_FALSE(Shown(c.menu));
    EXPECT_EQ(Focused()->Object().Name(), c.back);
    if (*c.stillShown) {
      EXPECT_TRUE(Shown(c.stillShown));
    } else {
      EXPECT_FALSE(Shown("MenuPause"));
    }
  }
}

// Each round stacks the pause page on a menu and takes both down again, ending with time running
// for the next round.
TEST_F(MatcherFocusPlaying, EscapeOverAnyMenuOpensThePausePageOverItAndOnThePageDoesNothing) {
  Play(101);
  struct Case {
    const char* opener;
    const char* menu;
    const char* entry;
  };
  const Case cases[] = {
      {"Canvas/Commands/btnScoreBoard", "MenuHighScoreBoard", "btnClose"},
      {"Canvas/Commands/btnQuit", "MenuConfirmation", "btnNo"},
      {"Canvas/Commands/btnNewGame", "MenuConfirmation", "btnNo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    FocusAndPress(c.opener);
    ASSERT_TRUE(Shown(c.menu));
    Press("Escape");
    ASSERT_TRUE(Shown("MenuPause"));
    EXPECT_TRUE(Shown(c.menu)) << "the key does not answer the menu";
    EXPECT_EQ(FocusedName(), "MenuPause/Panel/btnResume") << "the page is over the menu";
    Press("Escape");
    EXPECT_TRUE(Shown("MenuPause"));
    EXPECT_EQ(FocusedName(), "MenuPause/Panel/btnResume");
    // Return presses btnResume, which has the focus; only the page may close, not the menu below
    // it.
    Press("Return");
    EXPECT_FALSE(Shown("MenuPause"));
    ASSERT_TRUE(Shown(c.menu));
    EXPECT_EQ(FocusedName(), std::string(c.menu) + "/Panel/" + c.entry) << "back in the menu";
    EXPECT_EQ(rt.Time().TimeScale(), 0.0f) << "the menu under the page still holds time";
    Press("Return");
    EXPECT_FALSE(Shown(c.menu));
    EXPECT_EQ(rt.Time().TimeScale(), 1.0f);
  }
}

TEST_F(MatcherFocusPlaying, OnThePausePageEscapeLeavesItsPagesAndPicturesOpen) {
  Play(101);
  Press("Escape");
  ASSERT_TRUE(Shown("MenuPause"));
  const std::pair<const char*, const char*> pages[] = {
      {"btnAbout", "MenuAbout"},
      {"btnPrivacyPolicy", "MenuPrivacyPolicy"},
      {"btnQRCode01", "MenuPause/btnQRCode01Large"},
  };
  for (const auto& [opener, opened] : pages) {
    SCOPED_TRACE(opened);
    FocusAndPress(std::string(kMenus) + "MenuPause/Panel/" + opener);
    ASSERT_TRUE(Shown(opened));
    // Taken from the opened page itself, so the check is that Escape moves nothing, whichever
    // control has the focus.
    const std::string entry = FocusedName();
    Press("Escape");
    EXPECT_TRUE(Shown(opened));
    EXPECT_TRUE(Shown("MenuPause"));
    EXPECT_EQ(FocusedName(), entry);
    // The control focused on opening is also the one that closes, so Return leads back to the
    // pause page, which the next round needs open.
    Press("Return");
    EXPECT_FALSE(Shown(opened));
  }
}

TEST_F(MatcherFocusPlaying, AQuestionOverThePausePageGivesTheFocusBackInTurn) {
  Play(101);
  // Kept as a pointer to compare at the end: three layers deep, from card to pause page to
  // question, the focus must come back to this very card.
  Selectable* card = Focused();
  Press("Escape");
  ASSERT_TRUE(Shown("MenuPause"));
  FocusAndPress("Canvas/Menus/MenuPause/Panel/btnQuit");
  ASSERT_TRUE(Shown("MenuConfirmation"));
  EXPECT_EQ(Focused()->Object().Name(), "btnNo");
  Press("Escape");  // the pause page is shown already: nothing changes
  EXPECT_TRUE(Shown("MenuConfirmation"));
  EXPECT_EQ(Focused()->Object().Name(), "btnNo");
  Press("Return");  // no: stay
  EXPECT_FALSE(Shown("MenuConfirmation"));
  ASSERT_TRUE(Shown("MenuPause"));
  EXPECT_EQ(Focused()->Object().Name(), "btnQuit");
  FocusAndPress("Canvas/Menus/MenuPause/Panel/btnResume");
  EXPECT_FALSE(Shown("MenuPause"));
  EXPECT_EQ(Focused(), card);
}

}  // namespace
}  // namespace tw
