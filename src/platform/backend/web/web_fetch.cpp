/*
 * Carries web requests over emscripten's asynchronous fetch: Start moves the callback to the heap
 * and passes it through userData, and success and failure both end in Done, which builds the
 * result, calls the callback and frees it.
 */
#include "platform/backend/web/web_fetch.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "platform/io/web_request.h"

namespace tw {

namespace {

using Finish = std::function<void(WebResult)>;

void Done(emscripten_fetch_t* fetch, bool succeeded) {
  auto* finish = static_cast<Finish*>(fetch->userData);
  WebResult result;
  result.status = fetch->status;
  // Copied whatever the outcome, so an error reply's body reaches the caller too.
  if (fetch->data && fetch->numBytes > 0)
    result.text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  // A 404 fails with "HTTP status 404" whichever handler ran; a failure with a status below 400
  // falls to the status text.
  if (succeeded && fetch->status < 400) {
    result.transferred = true;
  } else if (fetch->status >= 400) {
    result.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    // The browser tells no reason (offline, refused, a blocked address); its status text may.
    result.error = fetch->statusText[0] ? fetch->statusText : "the browser could not fetch it";
  }
  // Closing frees the fetch's buffers, so everything needed is copied into the result beforehand.
  emscripten_fetch_close(fetch);
  (*finish)(std::move(result));
  delete finish;
}

void Succeeded(emscripten_fetch_t* fetch) {
  Done(fetch, true);
}
void Failed(emscripten_fetch_t* fetch) {
  Done(fetch, false);
}

void Start(const std::string& url, const WebRequestTimeouts& timeouts, Finish finish) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // This flag makes the whole body available in fetch->data when Done runs.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeouts.totalSeconds) * 1000UL;
  attr.userData = new Finish(std::move(finish));
  attr.onsuccess = Succeeded;
  attr.onerror = Failed;
  emscripten_fetch(&attr, url.c_str());
}

}  // namespace

void UseBrowserFetch() {
  WebRequest::SetTransport(Start);
}

}  // namespace tw
