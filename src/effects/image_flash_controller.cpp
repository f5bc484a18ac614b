/*
 * Each unpaused frame, UpdateTimers moves `flashTimer` up or down between 0 and half of `period`,
 * and OnFrame turns its place there into a blend of the two colours. OnStart reads the image's own
 * colour before Reset writes it back, so that order must stay.
 */
#include "effects/image_flash_controller.h"

#include "platform/core/runtime.h"

namespace tw {

void ImageFlashController::Reset() {
  forward = true;
  flashTimer = 0;
  if (image) image->SetColor(originalColor);
}

void ImageFlashController::OnStart() {
  if (image) originalColor = image->color();
  Reset();
  // Set last, so a Pause or Resume called before the start has no effect.
  paused = startAsPaused;
}

void ImageFlashController::OnFrame() {
  if (paused || !image || period <= 0) return;
  UpdateTimers();
  const float half = period * 0.5f;
  // With `period` 3 a timer of 0.75 gives 2 * 0.75 / 3 = 0.5, the midpoint, in both directions.
  if (forward)
    image->SetColor(mathf::Lerp(startColor, endColor, 2 * flashTimer / period));
  else
    image->SetColor(mathf::Lerp(endColor, startColor, 2 * (half - flashTimer) / period));
}

void ImageFlashController::UpdateTimers() {
  // Each turn takes a frame of its own in which the timer does not move.
  const float half = period * 0.5f;
  const float dt = GetRuntime().Time().DeltaTime();
  if (forward) {
    if (flashTimer > half) {
      forward = false;
      flashTimer = half;
    } else {
      flashTimer += dt;
    }
  } else if (flashTimer >= 0) {
    flashTimer -= dt;
  } else {
    forward = true;
    flashTimer = 0;
  }
}

void ImageFlashController::Fields(FieldVisitor& v) {
  v.Field("image", image);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("period", period);
  v.Field("startAsPaused", startAsPaused);
  v.Field("originalColor", originalColor);
  v.Field("paused", paused);
  v.Field("flashTimer", flashTimer);
  v.Field("forward", forward);
}

}  // namespace tw
