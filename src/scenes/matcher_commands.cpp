// The play scene's commands along the bottom, above the banner's strip: new game, play again,
// shuffle, close all, scores, pause, the sound and music switches and quit.

#include <algorithm>
#include <vector>

#include "game/matcher_manager.h"
#include "menus/preference_settings.h"
#include "menus/switch_state_view.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/bind.h"
#include "platform/ui/image.h"
#include "scenes/matcher_parts.h"
#include "scenes/scene_effects.h"

namespace tw::matcher {

using namespace palette;

namespace {

constexpr float kCommandHeight = 76;

// A sound or music switch: its caption, and under it the state in effect, "On" or "Off", which a
// SwitchStateView reads from the audio pause or the board's music.
Button& SwitchButton(SceneObject& parent, std::string name, Place at, const std::string& caption,
                     std::string key, PersistentListener listener, SwitchSource source,
                     MatcherManager& manager) {
  SceneObject& object = Node(parent, std::move(name), at);
  Image& background = Picture(object, nullptr, kButton);
  Button& button = object.AddComponent<Button>();
  button.onClick.AddPersistentListener(std::move(listener));
  OneLine(Localized(Label(Anchor(object.AddChild("Label"), {0, 0.45f}, {1, 1}, {6, 0}, {-6, -4}),
                          caption, 22, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
                    std::move(key)),
          14);
  auto state = [&](std::string stateName, const std::string& text, std::string stateKey,
                   Color color) -> SceneObject& {
    SceneObject& o =
        Anchor(object.AddChild(std::move(stateName)), {0, 0}, {1, 0.45f}, {6, 6}, {-6, 0});
    OneLine(Localized(Label(o, text, 20, color, FontStyle::Bold, TextAnchor::MiddleCenter),
                      std::move(stateKey)),
            12);
    return o;
  };
  auto& view = object.AddComponent<SwitchStateView>();
  view.source = source;
  view.matcherManager = &manager;
  view.onState = &state("On", "On", "STATE_ON", kAnswer);
  view.offState = &state("Off", "Off", "STATE_OFF", kMutedInk);
  view.background = &background;
  view.onColor = kButton;
  view.offColor = {0.15f, 0.17f, 0.23f, 1};  // a switched-off control sinks into the page
  return button;
}

}  // namespace

ImageFlashController& BuildCommands(SceneObject& canvas, MatcherManager& manager,
                                    PreferenceSettings& prefs) {
  // Just above the banner's strip at every height of the screen.
  SceneObject& bar = Anchor(canvas.AddChild("Commands"), {0, kBannerShare}, {1, kBannerShare},
                            {kMargin, 8}, {-kMargin, 8 + kCommandsHeight});
  bar.AddComponent<FocusGroup>();  // Tab goes between the commands and the board
  const float inner = kWidth - 2 * kMargin;
  const float five = (inner - 4 * kGap) / 5;
  auto at5 = [&](int i, int row) {
    return Place{float(i) * (five + kGap), float(row) * (kCommandHeight + kGap), five,
                 kCommandHeight};
  };
  Button& newGame = CommandButton(bar, "btnNewGame", at5(0, 0), "New game", "BUTTON_NEW_GAME",
                                  TW_BIND(&manager, MatcherManager::NewGame), kAccent);
  Button& anotherRound =
      CommandButton(bar, "btnAnotherRound", at5(1, 0), "Play again", "BUTTON_ANOTHER_ROUND",
                    TW_BIND(&manager, MatcherManager::AnotherRound));
  CommandButton(bar, "btnShuffle", at5(2, 0), "Shuffle", "BUTTON_SHUFFLE",
                TW_BIND(&manager, MatcherManager::Shuffle));
  CommandButton(bar, "btnCloseAll", at5(3, 0), "Close all", "BUTTON_CLOSE_ALL",
                TW_BIND(&manager, MatcherManager::CloseAll));
  // The place of the promotions' "See our other games"; their own wiring puts it there.
  Node(bar, "OtherGamesSlot", at5(4, 0));
  CommandButton(bar, "btnScoreBoard", at5(0, 1), "Scores", "BUTTON_SCORES",
                TW_BIND(&manager, MatcherManager::ScoreBoard));
  CommandButton(bar, "btnPause", at5(1, 1), "Pause", "BUTTON_PAUSE",
                TW_BIND(&manager, MatcherManager::Pause));
  SwitchButton(bar, "btnSound", at5(2, 1), "Sound", "BUTTON_SOUND",
               TW_BIND(&prefs, PreferenceSettings::ToggleSound), SwitchSource::Sound, manager);
  SwitchButton(bar, "btnMusic", at5(3, 1), "Music", "BUTTON_MUSIC",
               TW_BIND(&prefs, PreferenceSettings::ToggleMusic), SwitchSource::Music, manager);
  CommandButton(bar, "btnQuit", at5(4, 1), "Quit", "BUTTON_QUIT",
                TW_BIND(&manager, MatcherManager::Quit), {0.55f, 0.22f, 0.25f, 1});
  // The bar's captions grow no larger than the size at which the longest fits its button, so
  // that neighbours do not each shrink to a size of their own.
  std::vector<Text*> labels;
  bar.GetComponentsInChildren(labels, true);
  for (Text* label : labels)
    if (label->resizeTextForBestFit())
      label->SetResizeTextSizes(label->resizeTextMinSize(),
                                std::min(label->resizeTextMaxSize(), kCommandCaptionFont));
  ImageFlashController& flash = NextCommandFlash(newGame);
  // On a completed board "Play again" sets up the next board at once, as a level button does.
  ClearsForNextBoard(anotherRound, flash, manager);
  return flash;
}

}  // namespace tw::matcher
