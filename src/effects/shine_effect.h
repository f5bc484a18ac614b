#pragma once
// ShineEffect: sweeps a bright band across the image of its own object, like light glinting off
// it, through the image's material: "_ShineLocation" is where the band is along the sweep,
// "_ShineXStep" and "_ShineYStep" slant it, "_ShineWidth" is `shineWidthRatio`. Each sweep eases
// in and out over 1 / `shineSpeed` seconds after a wait of `shineWaitTime`, for ever or
// `shineRepeats` times. It runs on real time, so it goes on while the time scale is 0.
//
// An image without a material shows no band; the sweep runs all the same.

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"

namespace tw {

class ShineEffect final : public Component {
  TW_COMPONENT(ShineEffect, Component)
 public:
  // (Re)starts sweeping after `delay` seconds of real time.
  void StartShine(float delay);
  // The band stays where it is.
  void StopShine();

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // Editor-set.
  float shineWidthRatio = 0.1f;
  float shineAngle = 30;  // degrees; reduced to (-90, 90) at every StartShine
  float shineSpeed = 1;   // sweeps per second
  bool loop = true;
  int shineRepeats = 3;  // sweeps when not looping
  float shineWaitTime = 1;
  bool autoStart = true;

 private:
  void SetShineAngle();
  static float ShineCurve(float lerpProgress);
  Routine Sweep(float delay);
  void SendLocation();

  int shineLocationParameterID = 0;
  int shineWidthParameterID = 0;
  int shineXStepParameterID = 0;
  int shineYStepParameterID = 0;
  float shinePositon = 0;
  RoutineId shineRoutine = 0;  // 0: none
  Ref<Image> image;
  MaterialPtr material;
};

}  // namespace tw
