// The play scene's level selection: six stages of three, all on one page in portrait, scrolling
// where the screen is shorter.

#include <string>
#include <tuple>
#include <vector>

#include "effects/image_flash_controller.h"
#include "game/matcher_manager.h"
#include "menus/menu_level_selection.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/text/format.h"
#include "platform/ui/bind.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/matcher_parts.h"
#include "scenes/scene_effects.h"
#include "scores/level_button_record.h"
#include "scores/numeral_translator.h"

namespace tw::matcher {

using namespace palette;

namespace {

// A number of seconds as the level rules show it: "30", "7.5".
std::string Seconds(float seconds) {
  return Format("{0}", seconds);
}

// The stage's board, the same for its three levels: "5 × 4 cards, in pairs".
Text& BoardRule(SceneObject& object, const LevelRow& level) {
  const bool triples = level.boardTemplate == BoardTemplateKind::Board6x5Triples;
  const bool small = level.boardTemplate == BoardTemplateKind::Board5x4Pairs;
  std::vector<std::string> size{small ? "5" : "6", small ? "4" : "5"};
  Text& label = Caption(object, "", 20, TextAnchor::MiddleRight);
  return triples ? LocalizedFormatted(label, "LEVEL_BOARD_TRIPLES", "{0} × {1} cards, in threes",
                                      std::move(size))
                 : LocalizedFormatted(label, "LEVEL_BOARD_PAIRS", "{0} × {1} cards, in pairs",
                                      std::move(size));
}

// The mark of the level played last: a gold frame just inside the button's edge.
Image& LastPlayedMark(SceneObject& button) {
  SceneObject& mark = Filling(button, "imgLastPlayed");
  Image& holder = Picture(mark, nullptr, {0, 0, 0, 0});
  holder.SetRaycastTarget(false);
  constexpr float kEdge = 4;
  for (auto [name, min, max, offMin, offMax] :
       {std::tuple{"Top", Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -kEdge}, Vec2{0, 0}},
        std::tuple{"Bottom", Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, kEdge}},
        std::tuple{"Left", Vec2{0, 0}, Vec2{0, 1}, Vec2{0, kEdge}, Vec2{kEdge, -kEdge}},
        std::tuple{"Right", Vec2{1, 0}, Vec2{1, 1}, Vec2{-kEdge, kEdge}, Vec2{0, -kEdge}}})
    Picture(Anchor(mark.AddChild(name), min, max, offMin, offMax), nullptr, kGold)
        .SetRaycastTarget(false);
  return holder;
}

// A level button: its name, under it its two timers and the player's best on it.
void LevelButton(SceneObject& row, const LevelRow& level, Place at, MatcherManager& manager,
                 MenuLevelSelection& selection, FocusGroup& focus, ImageFlashController& flash) {
  SceneObject& object = Node(row, "btnLevel" + std::to_string(level.level), at);
  Picture(object, nullptr, kButton);
  Button& button = object.AddComponent<Button>();
  auto& record = object.AddComponent<LevelButtonRecord>();
  record.level = level.level;
  record.button = &button;
  record.focusGroup = &focus;
  button.onClick.AddPersistentListener(TW_BIND(&record, LevelButtonRecord::Remember));
  button.onClick.AddPersistentListener(TW_BIND(&manager, MatcherManager::SetLevel, level.level));
  // Chosen: the board is set up under the frozen time, then the list lets time run.
  button.onClick.AddPersistentListener(TW_BIND(&selection, MenuLevelSelection::ShowMenu, false));
  ClearsForNextBoard(button, flash, manager);
  OneLine(Label(Anchor(object.AddChild("Label"), {0, 1}, {1, 1}, {6, -32}, {-6, -2}),
                std::string(level.boardName), 24, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
          18);
  auto line = [&](std::string name, float top) {
    return &Anchor(object.AddChild(std::move(name)), {0, 1}, {1, 1}, {6, top - 22}, {-6, top});
  };
  auto rule = [&](std::string name, float top, std::string key, std::string english,
                  std::vector<std::string> arguments) {
    OneLine(LocalizedFormatted(
                Caption(*line(std::move(name), top), "", 18, TextAnchor::MiddleCenter, kInk),
                std::move(key), std::move(english), std::move(arguments)),
            11);
  };
  if (level.trialLimit > 0)
    rule("TrialRule", -32, "LEVEL_TRIAL_LIMIT", "{0} s for each try", {Seconds(level.trialLimit)});
  else
    rule("TrialRule", -32, "LEVEL_NO_TRIAL_LIMIT", "No time limit", {});
  if (level.shufflePeriod > 0)
    rule("ShuffleRule", -54, "LEVEL_SHUFFLE_PERIOD", "Shuffles every {0} s",
         {Seconds(level.shufflePeriod)});
  else
    rule("ShuffleRule", -54, "LEVEL_NO_SHUFFLE", "No shuffling", {});
  // Filled in each time the list opens.
  record.txtRecord =
      &OneLine(Caption(*line("txtRecord", -76), "", 18, TextAnchor::MiddleCenter), 11);
  record.resultColor = kGold;
  record.noResultColor = kMutedInk;
  record.imgLastPlayed = &LastPlayedMark(object);
}

}  // namespace

MenuLevelSelection& BuildLevelSelection(SceneObject& menu, MatcherManager& manager,
                                        ImageFlashController& flash) {
  constexpr float kRow = 154, kTop = 84, kHeading = 34;
  SceneObject& panel =
      MenuPanel(menu, kTop + 6 * kRow + 24, "Choose a level", "LEVEL_SELECT_TITLE");
  // Four fifths of the screen's height: all of the list in portrait, and the list scrolls where
  // the screen is shorter.
  Anchor(panel, {0, 0.1f}, {1, 0.9f}, {kMargin, 0}, {-kMargin, 0});
  // The emblem in the title band's corner; its shine runs on real time, over the list's frozen
  // time.
  ShiningEmblem(
      Anchor(panel.AddChild("Logo"), {0, 1}, {0, 1}, {kMargin, -72}, {kMargin + 60, -12}));
  auto& selection = menu.AddComponent<MenuLevelSelection>();
  FocusGroup& focus = MenuFocus(menu);

  // The list scrolls only where the screen is too short to show it whole.
  SceneObject& view =
      Anchor(panel.AddChild("ScrollView"), {0, 0}, {1, 1}, {kMargin, 16}, {-kMargin, -kTop});
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = view.AddChild("Content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 6 * kRow});
  scroll.content = &content.Rect();
  selection.scrollRect = &scroll;

  // Each stage: its name and board along the top, its three levels with their timers below.
  const float inner = kWidth - 4 * kMargin;
  const float button = (inner - 24 - 2 * kGap) / 3;  // 12 units to either edge of the row
  int index = 0;
  for (int stage = 1; stage <= 6; ++stage) {
    SceneObject& row = Node(content, "Stage" + std::to_string(stage),
                            {0, float(stage - 1) * kRow, inner, kRow - 12});
    Picture(row, nullptr, kWell).SetRaycastTarget(false);
    const LevelRow& first = MatcherManager::LevelTable()[size_t(index)];
    OneLine(LocalizedFormatted(Label(Node(row, "Caption", {12, 2, inner / 2 - 12, kHeading}), "",
                                     24, kGold, FontStyle::Bold, TextAnchor::MiddleLeft),
                               "LEVEL_STAGE_HEADING", "Stage {0}",
                               {NumeralTranslator::Arabics2Romans(stage)}),
            14);
    OneLine(BoardRule(Node(row, "BoardRule", {inner / 2, 2, inner / 2 - 12, kHeading}), first), 12);
    for (int variant = 0; variant < 3; ++variant, ++index)
      LevelButton(
          row, MatcherManager::LevelTable()[size_t(index)],
          {12 + float(variant) * (button + kGap), kHeading + 2, button, kRow - 12 - kHeading - 8},
          manager, selection, focus, flash);
  }
  return selection;
}

}  // namespace tw::matcher
