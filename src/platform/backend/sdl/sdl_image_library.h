#pragma once
// SDL_image, loaded when the first picture is read or written rather than at start: a headless
// run draws nothing, and SDL_image brings six image libraries with it.
//
//   SDL_Surface* s = LoadImage("card.png");  // null, with the reason in SDL_GetError(), on failure

#include <SDL.h>

#include <string>

namespace tw {

// As IMG_Load and IMG_LoadSizedSVG_RW; when SDL_image cannot be loaded they fail with that as
// SDL's error (said on standard error once).
SDL_Surface* LoadImage(const char* file);
SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height);
// Writes `surface` as a PNG file. The picture is made in memory and written by WriteWholeFile, so
// that a full disk or a failed close is an error (SDL_image's own file writing lets them pass);
// false with the cause in `error`.
bool SavePng(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace tw
