#pragma once
// ImageFlashController: pulses an image's colour from `startColor` to `endColor` and back, once
// every `period` seconds of scaled time, so it stands still under a pausing menu. Pause freezes
// the colour where it is; Reset puts back the colour the image had at start.
//
// A whole cycle is one flash: scenes keep `period` at 1/3 s or more, so that nothing flickers
// faster than three times a second. A period of 0 or less leaves the colour alone.

#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace tw {

class ImageFlashController final : public Component {
  TW_COMPONENT(ImageFlashController, Component)
 public:
  bool IsPaused() const { return paused; }
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  // Back to the first half of a fresh cycle; the image shows its colour from start again.
  void Reset();

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  // Editor-set.
  Ref<Image> image;
  Color startColor{1, 1, 1, 1};
  Color endColor{0, 0, 0, 1};
  float period = 3;  // seconds, start colour to end colour and back
  bool startAsPaused = true;

 private:
  void UpdateTimers();

  Color originalColor{0, 0, 0, 0};
  bool paused = true;
  float flashTimer = 0;  // seconds into the current half cycle
  bool forward = true;   // from the start colour towards the end colour
};

}  // namespace tw
