// The play scene's header: title, version, the level and the four number displays.

#include "game/counter_in_use_view.h"
#include "game/matcher_manager.h"
#include "game/number_text_flashing_controller.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "scenes/matcher_parts.h"
#include "scenes/scene_effects.h"

namespace tw::matcher {

using namespace palette;

namespace {

constexpr float kCellHeight = 88;

// A captioned cell of the header's row: its background and the caption along its top.
SceneObject& HeaderCell(SceneObject& parent, std::string name, Place at, const std::string& caption,
                        std::string key) {
  SceneObject& cell = Node(parent, std::move(name), at);
  Picture(cell, nullptr, kPanel).SetRaycastTarget(false);
  OneLine(Localized(Caption(Anchor(cell.AddChild("Caption"), {0, 1}, {1, 1}, {4, -32}, {-4, -4}),
                            caption, 20, TextAnchor::MiddleCenter),
                    std::move(key)),
          12);
  return cell;
}

NumberTextFlashingController& Display(SceneObject& row, std::string name, Place at,
                                      const std::string& caption, std::string key) {
  SceneObject& cell = HeaderCell(row, std::move(name), at, caption, std::move(key));
  SceneObject& number = Anchor(cell.AddChild("Number"), {0, 0}, {1, 1}, {4, 4}, {-4, -34});
  Text& text = OneLine(Label(number, "", 34, kInk, FontStyle::Bold, TextAnchor::MiddleCenter), 18);
  auto& display = number.AddComponent<NumberTextFlashingController>();
  display.txtContent = &text;
  display.normalColor = kInk;
  display.auxillaryFlashColor = kInk;
  display.basicFlashColor = {1, 0.42f, 0.38f, 1};  // a light red that reads on the dark cell
  text.SetColor(kInk);
  return display;
}

// A timer's cell is drawn as not in use on a board without that timer: darker, its caption dim
// and a dash where the number would be (its text is blank then).
void ShowsWhenUnused(NumberTextFlashingController& display, CounterTimer timer,
                     MatcherManager& manager) {
  SceneObject& cell = *display.Object().Parent();
  auto& view = cell.AddComponent<CounterInUseView>();
  view.timer = timer;
  view.matcherManager = &manager;
  view.background = cell.GetComponent<Image>();
  if (SceneObject* caption = cell.FindChild("Caption"))
    view.caption = caption->GetComponent<Text>();
  // Over the number's blank text, as a part of it.
  SceneObject& dash = Filling(display.Object(), "Unused");
  Caption(dash, "—", 30, TextAnchor::MiddleCenter, {kMutedInk.r, kMutedInk.g, kMutedInk.b, 0.5f});
  view.unusedState = &dash;
  view.usedColor = kPanel;
  view.unusedColor = kWell;
  view.usedCaptionColor = kMutedInk;
  view.unusedCaptionColor = {kMutedInk.r, kMutedInk.g, kMutedInk.b, 0.5f};
}

}  // namespace

void BuildHeader(SceneObject& canvas, MatcherManager& manager) {
  // Along the top edge at every height of the screen.
  SceneObject& header =
      Anchor(canvas.AddChild("Header"), {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
  // The controller localises the title itself, keeping the product's name when the table lacks it.
  manager.txtTitle =
      &OneLine(Label(Node(header, "txtTitle", {130, 8, kWidth - 260, 52}), "Tarnwell Match", 40,
                     kGold, FontStyle::Bold, TextAnchor::MiddleCenter),
               24);
  ShiningEmblem(Node(header, "Logo", {kMargin + 8, 5, 56, 56}));
  manager.txtVersion = &Caption(Node(header, "txtVersion", {kWidth - 126, 18, 110, 28}), "", 18,
                                TextAnchor::MiddleRight);

  // One row of five cells: the level, then the four counters.
  const float top = 66;
  const float cell = (kWidth - 2 * kMargin - 4 * kGap) / 5;
  auto at = [&](int i) { return Place{float(i) * (cell + kGap), 0, cell, kCellHeight}; };
  // The level's cell keeps its two labels on the header, where the controller's tests find them.
  Picture(Node(header, "LevelCell", {kMargin, top, cell, kCellHeight}), nullptr, kPanel)
      .SetRaycastTarget(false);
  OneLine(Localized(Caption(Node(header, "LevelCaption", {kMargin + 4, top + 4, cell - 8, 28}),
                            "Level", 20, TextAnchor::MiddleCenter),
                    "LABEL_LEVEL"),
          12);
  manager.txtBoardName =
      &OneLine(Label(Node(header, "txtBoardName", {kMargin + 4, top + 34, cell - 8, 50}), "—", 34,
                     kGold, FontStyle::Bold, TextAnchor::MiddleCenter),
               18);

  SceneObject& row =
      Node(header, "Displays",
           {kMargin + cell + kGap, top, kWidth - 2 * kMargin - cell - kGap, kCellHeight});
  manager.ntfcTimeLapsed = &Display(row, "TimeLapsed", at(0), "Time", "LABEL_TIME");
  manager.ntfcNumMoves = &Display(row, "NumMoves", at(1), "Moves", "LABEL_MOVES");
  manager.ntfcShuffleTimer = &Display(row, "ShuffleTimer", at(2), "Shuffle in", "LABEL_SHUFFLE");
  manager.ntfcTrialTimer = &Display(row, "TrialTimer", at(3), "Time left", "LABEL_TRIAL");
  ShowsWhenUnused(*manager.ntfcShuffleTimer, CounterTimer::Shuffle, manager);
  ShowsWhenUnused(*manager.ntfcTrialTimer, CounterTimer::Trial, manager);
  // The moves are a count: no decimals.
  manager.ntfcNumMoves->formatString = "{0}";
  manager.ntfcTrialTimer->formatString = "{0:F1}";
  manager.ntfcShuffleTimer->formatString = "{0:F0}";
  manager.ntfcTimeLapsed->formatString = "{0:F1}";
}

}  // namespace tw::matcher
