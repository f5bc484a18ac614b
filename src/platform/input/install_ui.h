#pragma once
// The UI layer with input over it: the UiSystem, the Input service, the widgets' view of the focus
// (FocusState) and the input frame step. Installing twice keeps what is there.

#include "platform/core/runtime.h"
#include "platform/ui/ui_system.h"

namespace tw {

UiSystem& InstallUi(Runtime& runtime);

}  // namespace tw
