#pragma once
// The walk that drawing and hit testing share, so that what is hit is exactly what is drawn:
// shown objects in drawing order, each with its canvas mapping and the clip of the ScrollRect
// viewports it lies in (a viewport clips what lies below it, not itself).

#include <functional>
#include <optional>

#include "platform/render/renderer.h"
#include "platform/ui/screen_space.h"

namespace tw {

class UiSystem;

struct WalkStop {
  const CanvasMapping& mapping;
  const std::optional<PixelRect>& clip;
};

// `visit` is called for each object before its children, `after` (when given) once its children
// are done, with the object's own clip.
void WalkDrawOrder(const UiSystem& ui,
                   const std::function<void(SceneObject&, const WalkStop&)>& visit,
                   const std::function<void(SceneObject&, const WalkStop&)>& after = {});

}  // namespace tw
