// The effects as the scenes place them: the emblem's shine on real time under the level
// selection's frozen time and on the start-up screen, and the play scene's card feedback, which
// leaves every field, rectangle, sprite and hit of a played board as it is without it, frame by
// frame.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/photo_frame_container.h"
#include "effects/card_feedback.h"
#include "effects/shine_effect.h"
#include "game/matcher_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/driver/field_json.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/startup_scene.h"

namespace tw {
namespace {

using Json = nlohmann::json;

// A scene of the game, headless, with the repository's data and a seeded generator.
struct Game {
  explicit Game(const MatcherSceneOptions& options = {}, std::string_view scene = kMatcherSceneName)
      : backend(rt, {}) {
    Application::Get(rt).SetDataPath(TARNWELL_SOURCE_DATA_DIR);
    rt.Log().SetEcho(false);
    rt.Rng().Seed(11);
    RegisterScenes(rt);
    rt.RegisterScene(std::string(kMatcherSceneName),
                     [options](Runtime& r) { BuildMatcherSceneWith(r, options); });
    rt.OpenScene(scene);
    backend.Step(2);
  }
  SceneObject& Find(const std::string& path) {
    SceneObject* o = rt.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  void Tap(const std::string& path) { rt.GetService<Input>()->InjectTap(ScreenCenter(Find(path))); }
  float ShineLocation(const std::string& path) {
    const MaterialPtr& material = Find(path).GetComponent<Image>()->material();
    EXPECT_NE(material, nullptr) << path;
    return material ? material->GetFloat(Material::PropertyToID("_ShineLocation"), -1) : -1;
  }

  Runtime rt;
  HeadlessBackend backend;
};

// Every sweep of the band, seen frame by frame: how many rose to near their end.
int SweepsSeen(Game& game, const std::string& path, int frames) {
  int sweeps = 0;
  float last = game.ShineLocation(path);
  bool rising = false;
  for (int i = 0; i < frames; ++i) {
    game.backend.Step(1);
    const float now = game.ShineLocation(path);
    if (now > last) rising = true;
    if (rising && now == last && now > 0.9f) ++sweeps, rising = false;
    last = now;
  }
  return sweeps;
}

TEST(MatcherEffects, TheEmblemsShineOnRealTimeWhileTheLevelSelectionFreezesTime) {
  Game game;
  ASSERT_TRUE(game.Find("Canvas/Menus/MenuLevelSelection").IsShown());
  ASSERT_EQ(game.rt.Time().TimeScale(), 0);
  const double scaled = game.rt.Time().Time();
  // Four seconds' wait, a second's sweep, and again: two sweeps in a little over ten seconds.
  for (const char* logo : {"Canvas/Menus/MenuLevelSelection/Panel/Logo", "Canvas/Header/Logo"}) {
    SCOPED_TRACE(logo);
    EXPECT_EQ(SweepsSeen(game, logo, 10 * 60 + 30), 2);
  }
  EXPECT_EQ(game.rt.Time().Time(), scaled);
  // Each emblem has a band of its own.
  EXPECT_NE(
      game.Find("Canvas/Header/Logo").GetComponent<Image>()->material(),
      game.Find("Canvas/Menus/MenuLevelSelection/Panel/Logo").GetComponent<Image>()->material());
}

TEST(MatcherEffects, TheStartUpEmblemShines) {
  Game game({}, kStartUpSceneName);
  const std::string card = "Canvas/Brand/CardBack";
  ASSERT_NE(game.Find(card).GetComponent<ShineEffect>(), nullptr);
  EXPECT_EQ(SweepsSeen(game, card, 5 * 60 + 30), 1);
}

// ---- the card feedback changes nothing but the drawing ----

Json RectJson(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Everything a player, the game or a test can see of `object` and below, but the feedback. The
// rectangle stands for the RectTransform's fields, which would only make the test slower.
Json StateOf(SceneObject& object) {
  Json state = Json::object();
  state["name"] = object.Name();
  state["active"] = object.ActiveSelf();
  state["shown"] = object.IsShown();
  state["rect"] = RectJson(object.Rect().CanvasRect());
  Json& components = state["components"] = Json::object();
  for (auto& c : object.Components())
    if (c->ClassName() != CardFeedback::kClassName && c.get() != &object.Rect())
      components[std::string(c->ClassName())] = FieldsToJson(*c);
  // Built in place: nested initialiser lists would copy every subtree once per level.
  Json& children = state["children"] = Json::array();
  for (auto& child : object.Children()) children.push_back(StateOf(*child));
  return state;
}

std::vector<PhotoFrameContainer*> Cards(Game& game) {
  std::vector<PhotoFrameContainer*> cards;
  if (BoardManager* board = game.rt.FindFirst<MatcherManager>()->CurrentBoard())
    for (auto& card : board->matchElementContainers)
      cards.push_back(static_cast<PhotoFrameContainer*>(card.get()));
  return cards;
}

// The board with its cards, the controller, the counters, which menus show, what a tap on each
// card would hit, and the clock.
Json SceneState(Game& game) {
  Json hits = Json::array();
  for (PhotoFrameContainer* card : Cards(game)) {
    SceneObject* hit = RaycastTop(game.rt, ScreenCenter(card->Object()));
    hits.push_back(hit ? Json(hit->Path()) : Json(nullptr));
  }
  Json menus = Json::object();
  for (auto& menu : game.Find("Canvas/Menus").Children()) menus[menu->Name()] = menu->IsShown();
  return {{"board", StateOf(game.Find("Canvas/BoardArea"))},
          {"counters", StateOf(game.Find("Canvas/Header/Displays"))},
          {"manager", FieldsToJson(*game.rt.FindFirst<MatcherManager>())},
          {"menus", menus},
          {"hits", hits},
          {"time", game.rt.Time().Time()},
          {"timeScale", game.rt.Time().TimeScale()}};
}

// A card of the board by its creation name: the names stay as the shuffles move the cards.
std::string Card(int index) {
  return "Canvas/BoardArea/Board_5x4_2pc/Cards/Card" + std::string(index < 10 ? "0" : "") +
         std::to_string(index);
}

TEST(MatcherEffects, APlayedBoardShowsTheSameStateWithAndWithoutCardFeedbackAtEveryFrame) {
  Game plain({.cardFeedback = false}), animated({.cardFeedback = true});
  ASSERT_EQ(Cards(animated).size(), 0u);
  // Level I - 01; cards 2k and 2k + 1 match.
  std::map<int, std::string> taps = {
      {2, "Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage1/btnLevel101"},
      {10, Card(0)},
      {14, Card(2)},  // a miss, face up for a little over a second
      {100, Card(4)},
      {104, Card(5)},  // a match
      {130, "Canvas/Commands/btnShuffle"},
      {132, Card(6)},
      {135, Card(7)},  // tapped while the cards glide
      {160, Card(8)},
      {170, "Canvas/Commands/btnCloseAll"},  // closes card 8
  };
  int frame = 190;
  for (int pair = 0; pair < 10; ++pair, frame += 12) {
    taps[frame] = Card(2 * pair);
    taps[frame + 4] = Card(2 * pair + 1);
  }
  const int frames = frame + 40;
  bool turned = false, glided = false;
  for (int i = 0; i < frames; ++i) {
    if (auto it = taps.find(i); it != taps.end()) {
      plain.Tap(it->second);
      animated.Tap(it->second);
    }
    plain.backend.Step(1);
    animated.backend.Step(1);
    ASSERT_EQ(SceneState(animated), SceneState(plain)) << "frame " << i;
    for (PhotoFrameContainer* card : Cards(animated)) {
      const ImageDrawTransform& drawn = card->photo->drawTransform();
      turned |= drawn.scale.x < 0.5f;
      glided |= drawn.offset.x * drawn.offset.x + drawn.offset.y * drawn.offset.y > 50 * 50;
    }
  }
  // The play went where it was meant to: the board is done, and the feedback drew all along.
  MatcherManager* manager = plain.rt.FindFirst<MatcherManager>();
  EXPECT_TRUE(manager->IsCurrentBoardCompleted());
  EXPECT_EQ(manager->CurrentBoard()->NumMoves(), 12);  // a miss, the close-all, ten matches
  EXPECT_TRUE(turned);
  EXPECT_TRUE(glided);
  EXPECT_TRUE(plain.Find("Canvas/Menus/MenuHighScoreBoard").IsShown());
  for (PhotoFrameContainer* card : Cards(plain))
    EXPECT_EQ(card->Object().GetComponent<CardFeedback>(), nullptr);
  for (PhotoFrameContainer* card : Cards(animated)) {
    CardFeedback* feedback = card->Object().GetComponent<CardFeedback>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->flipSeconds, 0.15f);
  }
}

// The shuffling message shows exactly while the shuffled cards glide to their new places, for a
// shuffle by hand and for one that comes while a card is open.
TEST(MatcherEffects, AShuffleSaysShufflingForAsLongAsItsCardsGlide) {
  Game game;
  game.Tap("Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage1/btnLevel101");
  game.backend.Step(60);
  const Text& label =
      *game.Find("Canvas/BoardArea/Board_5x4_2pc/Instructions").GetComponent<Text>();
  EXPECT_EQ(label.text(), "Flip open 2 matching ones") << "the first shuffle lays out unseen";
  for (bool cardOpen : {false, true}) {
    SCOPED_TRACE(cardOpen ? "a card open" : "no card open");
    if (cardOpen) {
      game.Tap(Card(0));
      game.backend.Step(20);
    }
    game.Tap("Canvas/Commands/btnShuffle");
    int gliding = 0;
    for (int i = 0; i < 60; ++i) {
      game.backend.Step(1);
      bool glide = false;
      for (PhotoFrameContainer* card : Cards(game))
        glide |= card->photo->drawTransform().offset != Vec2{};
      const bool shown = label.text() == "Shuffling ...";
      EXPECT_EQ(shown, glide) << "frame " << i;
      gliding += glide;
    }
    EXPECT_GE(gliding, 20);  // about 0.4 s
    EXPECT_EQ(label.text(), cardOpen ? "Flip 1 more matching ones" : "Flip open 2 matching ones");
  }
}

}  // namespace
}  // namespace tw
