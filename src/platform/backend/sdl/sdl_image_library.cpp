/*
 * Binds three SDL_image functions at run time and builds picture loading and PNG saving on them.
 * Each use goes through Library to Shared, which tries to open the shared object once and keeps
 * the outcome, good or bad, for later calls. Saving has SDL_image write into a string through a
 * custom SDL stream, then hands the finished bytes to WriteWholeFile.
 */
#include "platform/backend/sdl/sdl_image_library.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include <cstdio>
#include <limits>
#include <mutex>
#include <string>

#include "platform/io/files.h"

namespace tw {

namespace {

constexpr const char* kFile = "libSDL2_image-2.0.so.0";

struct ImageLibrary {
  decltype(&IMG_Load) load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
  decltype(&IMG_SavePNG_RW) savePng = nullptr;
};

template <class F>
bool Find(void* handle, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  return function != nullptr;
}

// Opened on the first call from any thread and kept for the rest of the process; null, with the
// reason in `failure`, when it cannot be.
const ImageLibrary* Shared(const std::string*& failure) {
  static ImageLibrary* shared = nullptr;
  static std::string* why = nullptr;
  static std::once_flag once;
  // Other threads wait here until the outcome is settled. From then on exactly one of `shared` and
  // `why` is set and neither changes, so both are read without a lock.
  std::call_once(once, [] {
    void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      why =
          new std::string(std::string("pictures need ") + kFile +
                          " (SDL_image), which cannot be loaded: " + (error ? error : "not found"));
    } else {
      auto* library = new ImageLibrary;
      // One missing symbol rejects the whole library, so callers never meet a null function
      // pointer.
      if (Find(handle, "IMG_Load", library->load) &&
          Find(handle, "IMG_LoadSizedSVG_RW", library->loadSizedSvg) &&
          Find(handle, "IMG_SavePNG_RW", library->savePng)) {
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
  // SDL keeps errors per thread, so the reason is set again on each failing call. `failure` is not
  // null here, since Shared leaves a reason whenever it has no library.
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

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return Sint64(static_cast<std::string*>(s->hidden.unknown.data1)->size());
  };
  // Only telling where it stands: the writers never go back.
  stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
    const auto end = Sint64(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    // SDL_RWtell asks with offset 0 from RW_SEEK_CUR. Writes only append, so the position is the
    // string's size: after 10 bytes this answers 10, and RW_SEEK_SET passes for 10 but fails for
    // 0.
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
    if (whence == RW_SEEK_SET && offset == end) return end;
    return SDL_SetError("a picture being made in memory cannot be sought in");
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    // Checked by division because size * count could wrap and append too little; 0 reports that
    // nothing was written.
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size) return 0;
    static_cast<std::string*>(s->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees the stream alone; the string belongs to the caller and must outlive it.
  stream->close = [](SDL_RWops* s) {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (!surface) {
    error = "no picture to write";
    return false;
  }
  const ImageLibrary* library = Library();
  std::string png;
  SDL_RWops* stream = library ? StringWriter(png) : nullptr;
  if (!stream) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  // The 1 has SDL_image close the stream, so it is not closed again here.
  const bool made = library->savePng(surface, stream, 1) == 0;
  if (!made || png.empty()) {
    error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  return WriteWholeFile(file, png, error);
}

}  // namespace tw
