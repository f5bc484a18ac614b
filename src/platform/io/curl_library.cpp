/*
 * Loads libcurl at run time and resolves the functions needed into a table of pointers. Open does
 * this for a given file and returns either a complete table or null with a reason. Shared runs it
 * once, initialises the library and gives later callers the same table or the same failure.
 */
#include "platform/io/curl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace tw {

namespace {

template <class F>
bool Find(void* handle, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function) error = std::string("it has no ") + name;
  return function != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const char* file, std::string& error) {
  // RTLD_NOW makes unresolved functions fail here, where they can be reported, instead of at a
  // later call. RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded
  // afterwards.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("web requests need ") + file +
            " (libcurl), which cannot be loaded: " + (why ? why : "not found");
    return nullptr;
  }
  auto curl = std::make_unique<CurlLibrary>();
  std::string missing;
  // The chain stops at the first function not found, so the message names that one.
  bool found = Find(handle, "curl_global_init", curl->global_init, missing) &&
               Find(handle, "curl_easy_init", curl->easy_init, missing) &&
               Find(handle, "curl_easy_setopt", curl->easy_setopt, missing) &&
               Find(handle, "curl_easy_perform", curl->easy_perform, missing) &&
               Find(handle, "curl_easy_getinfo", curl->easy_getinfo, missing) &&
               Find(handle, "curl_easy_strerror", curl->easy_strerror, missing) &&
               Find(handle, "curl_easy_cleanup", curl->easy_cleanup, missing);
  if (!found) {
    error = std::string("web requests need libcurl, but ") + file + " is not one: " + missing;
    dlclose(handle);
    return nullptr;
  }
  return curl;
}

const CurlLibrary* CurlLibrary::Shared(std::string& error) {
  // Never destroyed: detached request threads may still use it while the process exits.
  static std::unique_ptr<CurlLibrary>* shared = nullptr;
  static std::string* failure = nullptr;
  static std::once_flag once;
  // Threads that arrive during the first call wait for it to finish, so both pointers can be read
  // below without a lock.
  std::call_once(once, [] {
    std::string why;
    shared = new std::unique_ptr<CurlLibrary>(Open(kFile, why));
    if (*shared && (*shared)->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      why = "libcurl could not start";
      shared->reset();
    }
    if (!*shared) {
      failure = new std::string(why);
      std::fprintf(stderr, "tarnwell: %s\n", why.c_str());
    }
  });
  // A null table always comes with a stored failure; on success the caller's error is left
  // untouched.
  if (!*shared) error = *failure;
  return shared->get();
}

}  // namespace tw
