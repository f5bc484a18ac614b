// SDL_image linked in: a browser build loads no library at run time.
#include <SDL_image.h>

#include <string>

#include "platform/backend/sdl/sdl_image_library.h"

namespace tw {

SDL_Surface* LoadImage(const char* file) {
  return IMG_Load(file);
}

SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height) {
  return IMG_LoadSizedSVG_RW(source, width, height);
}

// Only into the page's own file system, which the driver never asks for: no disk to fill.
bool SavePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (!surface) {
    error = "no picture to write";
    return false;
  }
  if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
  error = std::string("cannot write the picture: ") + SDL_GetError();
  return false;
}

}  // namespace tw
