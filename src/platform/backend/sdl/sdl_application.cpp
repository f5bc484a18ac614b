#include "platform/backend/sdl/sdl_application.h"

#include <SDL.h>

#include <cstdio>

namespace tw {

void SdlApplication::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) < 0)
    std::fprintf(stderr, "tarnwell: could not open link '%s': %s\n", url.c_str(), SDL_GetError());
}

}  // namespace tw
