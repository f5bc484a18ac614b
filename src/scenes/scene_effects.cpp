#include "scenes/scene_effects.h"

#include <memory>

#include "board/board_manager.h"
#include "effects/image_flash_controller.h"
#include "effects/shine_effect.h"
#include "game/matcher_manager.h"
#include "game/number_text_flashing_controller.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/scene_building.h"

namespace tw {

namespace {

constexpr Color kGlow{1, 0.82f, 0.30f, 1};  // the palette's gold
constexpr float kGlowMargin = 6;            // how far the rim stands out of its command
// A whole pulse of the rim: calm, and far slower than three flashes a second.
constexpr float kGlowPeriod = 1.2f;
// A glint every five seconds: a band always on the move would draw the eye from the board, and
// the screen at rest would never be still.
constexpr float kShineWait = 4;

}  // namespace

SpritePtr EmblemSprite(Runtime& runtime) {
  return SpriteFolder(runtime, "brand")("emblem");
}

ShineEffect& Shine(Image& image) {
  // Its own material: the band's parameters belong to this picture alone.
  image.SetMaterial(std::make_shared<Material>("Shine"));
  ShineEffect& shine = image.Object().AddComponent<ShineEffect>();
  shine.shineWaitTime = kShineWait;
  return shine;
}

ShineEffect& ShiningEmblem(SceneObject& object) {
  Image& image = Picture(object, EmblemSprite(object.GetRuntime()));
  image.SetRaycastTarget(false);
  return Shine(image);
}

ImageFlashController& NextCommandFlash(Button& command) {
  SceneObject& rim = Anchor(command.Object().AddChild("Glow"), {0, 0}, {1, 1},
                            {-kGlowMargin, -kGlowMargin}, {kGlowMargin, kGlowMargin});
  // Transparent at rest: the flash takes this colour as the one Reset puts back.
  Image& image = Picture(rim, SpriteFolder(command.Object().GetRuntime(), "brand")("glow"),
                         {kGlow.r, kGlow.g, kGlow.b, 0});
  image.SetRaycastTarget(false);
  auto& flash = rim.AddComponent<ImageFlashController>();
  flash.image = &image;
  flash.startColor = {kGlow.r, kGlow.g, kGlow.b, 0};
  flash.endColor = kGlow;
  flash.period = kGlowPeriod;
  flash.startAsPaused = true;
  return flash;
}

void FlashWhenCompleted(BoardManager& boardTemplate, ImageFlashController& flash) {
  // Scene-set, so that every copy of the template carries it to the same flash.
  boardTemplate.BoardCompleted.AddPersistentListener(TW_BIND(&flash, ImageFlashController::Resume));
}

void CounterWarnings(MatcherManager& manager) {
  // Both warnings cross-fade between the normal ink and the display's red flash colour, a whole
  // cycle a second.
  auto warn = [](NumberTextFlashingController& display) {
    display.SetFlashPeriod(1);
    display.SetCrossFadeType(FlashType::CrossFadeBetweenFlashColors);
    display.SetFadingFactor(0.3f);
  };
  if (NumberTextFlashingController* trial = manager.ntfcTrialTimer.get()) {
    warn(*trial);
    trial->SetIsFlashIfSmaller(true);
    trial->SetNumberThresold(2);  // seconds left
  }
  // The controller sets the moves' threshold and direction as each move is counted.
  if (NumberTextFlashingController* moves = manager.ntfcNumMoves.get()) {
    warn(*moves);
    moves->SetFormatString("{0}");
  }
  for (NumberTextFlashingController* quiet :
       {manager.ntfcTimeLapsed.get(), manager.ntfcShuffleTimer.get()})
    if (quiet) quiet->SetFlashPeriod(0);
}

void ClearsForNextBoard(Button& button, ImageFlashController& flash, MatcherManager& manager) {
  button.onClick.AddPersistentListener(TW_BIND(&flash, ImageFlashController::Pause));
  button.onClick.AddPersistentListener(TW_BIND(&flash, ImageFlashController::Reset));
  for (NumberTextFlashingController* display :
       {manager.ntfcTimeLapsed.get(), manager.ntfcNumMoves.get(), manager.ntfcShuffleTimer.get(),
        manager.ntfcTrialTimer.get()})
    if (display)
      button.onClick.AddPersistentListener(
          TW_BIND(display, NumberTextFlashingController::SetIsPaused, false));
}

}  // namespace tw
