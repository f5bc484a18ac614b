#pragma once
// Links on SDL: accepted links are opened with the system's handler (SDL_OpenURL).

#include "platform/device/application.h"

namespace tw {

void UseSdlLinkOpener(Application& application);

}  // namespace tw
