#pragma once
// A number in a text label whose colour flashes while the number is on the wrong side of a
// threshold (or while no number is shown at all).
//
// The flashing is a per-frame approach towards one of two colours that swap every half period of
// scaled time: under a frozen time scale the colour keeps approaching, but the direction no longer
// alternates. The display snaps back to its normal colour in the first frame it may not flash.

#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace tw {

enum class FlashType { FadeOut = 0, CrossFadeToFlashColor1 = 1, CrossFadeBetweenFlashColors = 2 };

class NumberTextFlashingController : public Component {
  TW_COMPONENT(NumberTextFlashingController, Component)
 public:
  bool IsPaused() const { return isPaused; }
  void SetIsPaused(bool value) { isPaused = value; }
  // Writing shows the value through the format string and marks the number as set.
  float Number() const { return currentNumber; }
  void SetNumber(float value);
  float FlashPeriod() const { return period; }
  void SetFlashPeriod(float value) { period = value; }
  float FadingFactor() const { return fadingFactor; }
  void SetFadingFactor(float value) { fadingFactor = value; }
  FlashType CrossFadeType() const { return crossFadeType; }
  void SetCrossFadeType(FlashType value) { crossFadeType = value; }
  float NumberThresold() const { return numberThreshold; }
  void SetNumberThresold(float value) { numberThreshold = value; }
  bool IsFlashIfSmaller() const { return isFlashIfSmaller; }
  void SetIsFlashIfSmaller(bool value) { isFlashIfSmaller = value; }
  Color NormalColor() const { return normalColor; }
  void SetNormalColor(Color value) { normalColor = value; }
  Color BasicFlashColor() const { return basicFlashColor; }
  void SetBasicFlashColor(Color value) { basicFlashColor = value; }
  Color AuxillaryFlashColor() const { return auxillaryFlashColor; }
  void SetAuxillaryFlashColor(Color value) { auxillaryFlashColor = value; }
  bool IsNormalColorAsAuxillary() const { return isNormalColorAsAuxillary; }
  // Turning it on copies the normal colour into the auxiliary one at once.
  void SetIsNormalColorAsAuxillary(bool value);
  const std::string& FormatString() const { return formatString; }
  void SetFormatString(std::string value) { formatString = std::move(value); }

  // Shows `val` as it is; the number state stays. Blanking is ResetNumber() then SetText("").
  void SetText(const std::string& val);
  void ResetNumber();

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;

  // Editor-set.
  Ref<Text> txtContent;  // when missing, the label on this object, found at creation
  float period = 0;      // seconds of a whole flash cycle; 0 or less: no flashing
  float fadingFactor = 0.5f;
  FlashType crossFadeType = FlashType::FadeOut;
  float numberThreshold = 0;
  bool isFlashIfSmaller = true;
  Color basicFlashColor{1, 0, 0, 1};
  Color auxillaryFlashColor{1, 1, 1, 1};
  bool isNormalColorAsAuxillary = true;
  std::string formatString = "{0:F2}";
  Color normalColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

 private:
  bool CanFlash() const;
  void UpdateTimers();
  void FlashText();
  void NormalText();

  float flashHalfTimer = 0;
  bool isNumberSet = false;
  float currentNumber = 0;
  bool isPaused = false;
  // Starts true, so the first flash frame turns it: the first half period moves away from the
  // flash colour.
  bool isTowardsBasicFlashColor = true;
};

}  // namespace tw
