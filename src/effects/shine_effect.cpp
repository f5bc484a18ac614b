#include "effects/shine_effect.h"

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace tw {

void ShineEffect::OnStart() {
  shineLocationParameterID = Material::PropertyToID("_ShineLocation");
  shineWidthParameterID = Material::PropertyToID("_ShineWidth");
  shineXStepParameterID = Material::PropertyToID("_ShineXStep");
  shineYStepParameterID = Material::PropertyToID("_ShineYStep");
  image = GetComponent<Image>();
  if (image) {
    material = image->material();
    if (material) {
      SendLocation();
      material->SetFloat(shineWidthParameterID, shineWidthRatio);
    }
  }
  if (autoStart) StartShine(0);
}

void ShineEffect::StartShine(float delay) {
  if (shineRoutine && IsRoutineRunning(shineRoutine)) StopRoutine(shineRoutine);
  SetShineAngle();
  shineRoutine = StartRoutine(Sweep(delay));
}

void ShineEffect::StopShine() {
  if (shineRoutine && IsRoutineRunning(shineRoutine)) StopRoutine(shineRoutine);
  shineRoutine = 0;
}

void ShineEffect::SetShineAngle() {
  if (!material) return;
  shineAngle = std::fmod(shineAngle, 90.0f);  // keeps the sign: -30 stays -30
  if (shineAngle == 0) {
    material->SetFloat(shineXStepParameterID, 0);
    material->SetFloat(shineYStepParameterID, 1);
  } else {
    material->SetFloat(shineYStepParameterID, 10);
    material->SetFloat(shineXStepParameterID, std::tan(shineAngle * mathf::kDeg2Rad) * 10);
  }
  // The band's width follows the field, so that a scene that changes it and restarts sees it.
  material->SetFloat(shineWidthParameterID, shineWidthRatio);
}

float ShineEffect::ShineCurve(float p) {
  return p * p * p * (10 + (p * 6 - 15) * p);
}

void ShineEffect::SendLocation() {
  if (material) material->SetFloat(shineLocationParameterID, shinePositon);
}

Routine ShineEffect::Sweep(float delay) {
  const Clock& clock = GetRuntime().Time();
  co_await WaitForSecondsRealtime(delay);
  if (shineSpeed <= 0) co_return;
  int count = loop ? 1 : shineRepeats;
  while (count > 0) {
    if (shineWaitTime > 0) co_await WaitForSecondsRealtime(shineWaitTime);
    count = loop ? 1 : count - 1;
    const double t0 = clock.RealtimeSinceStartup();
    // Never exactly 1: the last value is that of the last frame inside the sweep. The length is
    // taken afresh each frame, so that a speed changed during a sweep never carries the band
    // past its end.
    while (clock.RealtimeSinceStartup() < t0 + 1.0 / double(shineSpeed)) {
      shinePositon = ShineCurve(float((clock.RealtimeSinceStartup() - t0) * shineSpeed));
      SendLocation();
      co_await WaitForEndOfFrame();
    }
  }
}

void ShineEffect::Fields(FieldVisitor& v) {
  v.Field("shineWidthRatio", shineWidthRatio);
  v.Field("shineAngle", shineAngle);
  v.Field("shineSpeed", shineSpeed);
  v.Field("loop", loop);
  v.Field("shineRepeats", shineRepeats);
  v.Field("shineWaitTime", shineWaitTime);
  v.Field("autoStart", autoStart);
  v.Field("shineLocationParameterID", shineLocationParameterID);
  v.Field("shineWidthParameterID", shineWidthParameterID);
  v.Field("shineXStepParameterID", shineXStepParameterID);
  v.Field("shineYStepParameterID", shineYStepParameterID);
  v.Field("shinePositon", shinePositon);
  v.Field("shineRoutine", shineRoutine);
  v.Field("image", image);
  // A material is no scene thing; inspect shows its name, empty when there is none.
  std::string materialName = material ? material->Name() : "";
  v.Field("material", materialName);
}

}  // namespace tw
