#pragma once
// Button: raises onClick when clicked (a press and release on it) while interactable.
//
// onClick holds scene-set listeners (Bind) and run-time ones (AddListener);
// onClick.RemoveAllListeners() removes only the run-time ones.

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace tw {

class Button final : public Selectable {
  TW_COMPONENT(Button, Selectable)
 public:
  void Fields(FieldVisitor& v) override;
  void OnPointerClick(const PointerEvent& e) override;

  Event onClick;
};

}  // namespace tw
