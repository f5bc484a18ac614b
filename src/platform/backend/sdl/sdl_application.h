#pragma once
// The application on SDL: accepted links are opened with the system's handler (SDL_OpenURL).

#include "platform/device/application.h"

namespace tw {

class SdlApplication final : public Application {
 protected:
  void Launch(const std::string& url) override;
};

}  // namespace tw
