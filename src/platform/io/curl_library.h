#pragma once
// libcurl, loaded when the first web request needs it rather than at start: a desktop run that
// reads its data from a folder never makes one, and libcurl with its TLS stack is dozens of
// shared libraries and megabytes of memory.
//
//   std::string error;
//   if (const CurlLibrary* curl = CurlLibrary::Shared(error)) curl->easy_init() ...
//   else error says which library could not be loaded and why

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>
#include <string>

namespace tw {

struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;

  static constexpr const char* kFile = "libcurl.so.4";

  // Loads `file` and finds the functions above; null, with the reason in `error`, when it cannot.
  // The library stays loaded for the rest of the process.
  static std::unique_ptr<CurlLibrary> Open(const char* file, std::string& error);
  // kFile, opened and initialised on the first call (from any thread) and shared after; a failure
  // is remembered, and its message is on standard error once.
  static const CurlLibrary* Shared(std::string& error);
};

}  // namespace tw
