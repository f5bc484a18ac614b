#pragma once
// The Gallery: the engine's visual check. Every widget, a particle cue, a rotated image, a shine
// band and labels in English, Chinese and Japanese, on a canvas whose two panels stand one above
// the other in portrait and side by side in landscape.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tw {

class Text;

inline constexpr std::string_view kGallerySceneName = "Gallery";

void BuildGalleryScene(Runtime& runtime);

// Every text the Gallery shows (the counters with their digits), for checking fonts.
std::vector<std::string> GalleryTexts();

// Reacts to the Gallery's widgets: counts clicks, plays the particle cue, echoes the toggle and
// the input field. The cue also plays by itself now and then, so that a still picture shows one.
class GalleryController final : public Component {
  TW_COMPONENT(GalleryController, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnFrame() override;

  void OnButtonClicked();
  void OnToggleChanged(bool on);
  void OnInputChanged(std::string text);

  Ref<Text> clickLabel;
  Ref<Text> toggleLabel;
  Ref<Text> inputEcho;
  Ref<SceneObject> button;
  Ref<SceneObject> burstTemplate;
  float burstInterval = 3;  // real seconds between the cue's own plays
  float firstBurst = 0.4f;
  int clicks = 0;

 private:
  void PlayBurstAt(const SceneObject& where);
  double nextBurst_ = -1;
};

// Sweeps the shine band of a material across its image on real time, pausing between sweeps.
class GalleryShineSweep final : public Component {
  TW_COMPONENT(GalleryShineSweep, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnFrame() override;

  MaterialPtr material;
  float sweepSeconds = 2;
  float pauseSeconds = 1;
};

}  // namespace tw
