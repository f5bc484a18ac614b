#pragma once
// SDL_image, loaded when the first picture is read or written rather than at start: a headless
// run draws nothing, and SDL_image brings six image libraries with it.
//
//   SDL_Surface* s = LoadImage("card.png");  // null, with the reason in SDL_GetError(), on failure

#include <SDL.h>

namespace tw {

// As IMG_Load, IMG_LoadSizedSVG_RW and IMG_SavePNG; when SDL_image cannot be loaded they fail
// with that as SDL's error (said on standard error once).
SDL_Surface* LoadImage(const char* file);
SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height);
int SavePng(SDL_Surface* surface, const char* file);

}  // namespace tw
