#include "platform/backend/sdl/sdl_application.h"

#include <SDL.h>

#include <cstdio>

namespace tw {

void UseSdlLinkOpener(Application& application) {
  application.SetLinkOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) < 0)
      std::fprintf(stderr, "tarnwell: could not open link '%s': %s\n", url.c_str(), SDL_GetError());
  });
}

}  // namespace tw
