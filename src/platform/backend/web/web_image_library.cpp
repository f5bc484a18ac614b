// SDL_image linked in: a browser build loads no library at run time.
#include <SDL_image.h>

#include "platform/backend/sdl/sdl_image_library.h"

namespace tw {

SDL_Surface* LoadImage(const char* file) {
  return IMG_Load(file);
}

SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height) {
  return IMG_LoadSizedSVG_RW(source, width, height);
}

int SavePng(SDL_Surface* surface, const char* file) {
  return IMG_SavePNG(surface, file);
}

}  // namespace tw
