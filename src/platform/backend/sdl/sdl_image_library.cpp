/*
 * Resolves three SDL_image functions at run time, so the program starts even where that library is
 * not installed. The three public calls fetch one shared table of function pointers and forward
 * their arguments through it. The first call does the loading, and later ones reuse its outcome,
 * failure included.
 */
#include "platform/backend/sdl/sdl_image_library.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace tw {

namespace {

constexpr const char* kFile = "libSDL2_image-2.0.so.0";

struct ImageLibrary {
  decltype(&IMG_Load) load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
  decltype(&IMG_SavePNG) savePng = nullptr;
};

template <class F>
bool Find(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  return function != nullptr;
}

// Opened on the first call from any thread and kept for the rest of the process; null, with the
// reason in `failure`, when it cannot be.
const ImageLibrary* Shared(const std::string*& failure) {
  // Plain pointers that are not deleted at exit, so a call made while static objects are being
  // destroyed still finds the table or the reason.
  static ImageLibrary* shared = nullptr;
  static std::string* why = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    // RTLD_NOW binds every symbol here, so a broken dependency fails in this branch and not later
    // in the middle of a call.
    void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      why =
          new std::string(std::string("pictures need ") + kFile +
                          " (SDL_image), which cannot be loaded: " + (error ? error : "not found"));
    } else {
      auto* library = new ImageLibrary;
      if (Find(handle, "IMG_Load", library->load) &&
          Find(handle, "IMG_LoadSizedSVG_RW", library->loadSizedSvg) &&
          Find(handle, "IMG_SavePNG", library->savePng)) {
        shared = library;
      } else {
        delete library;
        dlclose(handle);
        why = new std::string(std::string("pictures need SDL_image 2.6, but ") + kFile +
                              " is not one");
      }
    }
    if (why) std::fprintf(stderr, "tarnwell: %s\n", why->c_str());
  });
  failure = why;
  return shared;
}

const ImageLibrary* Library() {
  const std::string* failure = nullptr;
  const ImageLibrary* library = Shared(failure);
  // SDL keeps its error per thread and later errors replace it, so it is set again at each failed
  // call. Both failing branches above fill `why`, so `failure` is not null here.
  if (!library) SDL_SetError("%s", failure->c_str());
  return library;
}

}  // namespace

SDL_Surface* LoadImage(const char* file) {
  const ImageLibrary* library = Library();
  return library ? library->load(file) : nullptr;
}

SDL_Surface* LoadSizedSvg(SDL_RWops* source, int width, int height) {
  const ImageLibrary* library = Library();
  return library ? library->loadSizedSvg(source, width, height) : nullptr;
}

int SavePng(SDL_Surface* surface, const char* file) {
  const ImageLibrary* library = Library();
  return library ? library->savePng(surface, file) : -1;
}

}  // namespace tw
