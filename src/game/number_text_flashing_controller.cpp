/*
 * Shows a number in a label and decides every frame how to colour it. SetNumber and ResetNumber
 * leave behind the state that CanFlash reads; OnFrame then either advances the half-period timer
 * and blends the label one step, or writes the normal colour. The blend starts from the colour the
 * label has now, so the label itself carries the progress of the flash from frame to frame.
 */
#include "game/number_text_flashing_controller.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/text/format.h"

namespace tw {

namespace {

// Covers the share t of the remaining distance in each channel: with t = 0.5, an alpha of 1
// heading for 0 goes 0.5, 0.25, 0.125 on successive calls.
Color MoveTowards(Color c, Color target, float t) {
  return {c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t,
          c.a + (target.a - c.a) * t};
}

}  // namespace

void NumberTextFlashingController::SetNumber(float value) {
  currentNumber = value;
  // A display without its label keeps the number, so that the flashing rule still sees it.
  if (txtContent) txtContent->SetText(Format(formatString, value));
  isNumberSet = true;
}

void NumberTextFlashingController::SetIsNormalColorAsAuxillary(bool value) {
  isNormalColorAsAuxillary = value;
  // A one-time copy: switching the flag off later leaves the copied colour in place.
  if (value) auxillaryFlashColor = normalColor;
}

void NumberTextFlashingController::SetText(const std::string& val) {
  if (txtContent) txtContent->SetText(val);
}

// Leaves the label's text alone; with a positive period, CanFlash now holds whatever the
// threshold.
void NumberTextFlashingController::ResetNumber() {
  isNumberSet = false;
  currentNumber = 0;
}

void NumberTextFlashingController::Fields(FieldVisitor& v) {
  v.Field("txtContent", txtContent);
  v.Field("period", period);
  v.Field("fadingFactor", fadingFactor);
  v.Enum("crossFadeType", crossFadeType,
         {"FadeOut", "CrossFadeToFlashColor1", "CrossFadeBetweenFlashColors"});
  v.Field("numberThreshold", numberThreshold);
  v.Field("isFlashIfSmaller", isFlashIfSmaller);
  v.Field("basicFlashColor", basicFlashColor);
  v.Field("auxillaryFlashColor", auxillaryFlashColor);
  v.Field("isNormalColorAsAuxillary", isNormalColorAsAuxillary);
  v.Field("formatString", formatString);
  v.Field("normalColor", normalColor);
  v.Field("flashHalfTimer", flashHalfTimer);
  v.Field("isNumberSet", isNumberSet);
  v.Field("currentNumber", currentNumber);
  v.Field("isPaused", isPaused);
  v.Field("IsTowardsBasicFlashColor", isTowardsBasicFlashColor);
}

void NumberTextFlashingController::OnCreate() {
  // A label set by the scene keeps the configured normal colour; only a label found here lends
  // its own.
  if (txtContent) return;
  txtContent = GetComponent<Text>();
  if (!txtContent) return;
  normalColor = txtContent->color();
  if (isNormalColorAsAuxillary) auxillaryFlashColor = normalColor;
}

void NumberTextFlashingController::OnFrame() {
  if (CanFlash() && !isPaused) {
    UpdateTimers();
    FlashText();
  } else {
    NormalText();
  }
}

// Both comparisons are strict, so a number equal to the threshold does not flash in either
// direction.
bool NumberTextFlashingController::CanFlash() const {
  if (period <= 0) return false;
  if (!isNumberSet) return true;
  return isFlashIfSmaller ? currentNumber < numberThreshold : currentNumber > numberThreshold;
}

// A period of 1 with frames of 0.2 runs 0.5, 0.3, 0.1, -0.1; the next frame swaps the direction
// and starts again at 0.5, dropping the overshoot.
void NumberTextFlashingController::UpdateTimers() {
  if (flashHalfTimer > 0) {
    flashHalfTimer -= GetRuntime().Time().DeltaTime();
  } else {
    isTowardsBasicFlashColor = !isTowardsBasicFlashColor;
    flashHalfTimer = period * 0.5f;
  }
}

void NumberTextFlashingController::FlashText() {
  if (!txtContent) return;
  Color c = txtContent->color();
  float t = std::clamp(fadingFactor, 0.0f, 1.0f);
  Color target = c;
  switch (crossFadeType) {
    case FlashType::FadeOut:
      // Only alpha moves here; red, green and blue stay as the label has them.
      target.a = isTowardsBasicFlashColor ? 0.0f : 1.0f;
      break;
    case FlashType::CrossFadeToFlashColor1:
      target = isTowardsBasicFlashColor ? basicFlashColor : auxillaryFlashColor;
      break;
    case FlashType::CrossFadeBetweenFlashColors:
      target = isTowardsBasicFlashColor ? basicFlashColor : normalColor;
      break;
    default:
      return;
  }
  txtContent->SetColor(MoveTowards(c, target, t));
}

void NumberTextFlashingController::NormalText() {
  if (txtContent) txtContent->SetColor(normalColor);
}

}  // namespace tw
