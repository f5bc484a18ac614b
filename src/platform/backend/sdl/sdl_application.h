#pragma once
// The application on SDL: accepted links are opened with the system's handler (SDL_OpenURL), and
// the preference store lives in SDL's preference folder.

#include <string>

#include "platform/device/application.h"

namespace tw {

void UseSdlLinkOpener(Application& application);

// The preference store's file in SDL's folder for this game: the XDG data home on Linux, the app's
// own storage on a phone. Where SDL cannot name an absolute folder, DefaultPreferencePath().
std::string SdlPreferencePath();

}  // namespace tw
