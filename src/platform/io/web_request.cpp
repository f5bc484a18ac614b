/*
 * Carries out a GET and hands the outcome to a polling caller through one shared State. Get fills
 * in the URL and timeouts, then passes the State to the installed transport or, without one, to
 * StartWorker. Whoever finishes the request writes its results first and sets done last; the
 * getters check done before touching them, so no lock is needed. In the other direction, the
 * handle's destructor sets abandoned, which libcurl's progress callback polls.
 */
#include "platform/io/web_request.h"

#include <atomic>
#include <system_error>
#include <thread>

#if !defined(TARNWELL_NO_CURL)
#include "platform/io/curl_library.h"
#endif

namespace tw {

// Written by the worker until `done`, then only read; `done` publishes it (release/acquire).
struct WebRequest::State {
  std::string url;
  WebRequestTimeouts timeouts;
  std::string text;
  std::string error;
  long status = 0;
  bool transferred = false;
  std::atomic<bool> done{false};
  // Set when the last handle goes; the worker then gives up the transfer.
  std::atomic<bool> abandoned{false};
};

namespace {

// Text() and Error() return references, so their empty answer needs an object that outlives the
// call.
const std::string kEmpty;

WebRequest::Transport& InstalledTransport() {
  static WebRequest::Transport transport;
  return transport;
}

#if !defined(TARNWELL_NO_CURL)
// libcurl takes any count other than the one it passed as a write error and ends the transfer, so
// the full byte count is returned.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// A nonzero result makes libcurl abort the transfer. Relaxed order is enough because the flag
// publishes no other data.
int CheckAbandoned(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebRequest::State*>(user)->abandoned.load(std::memory_order_relaxed) ? 1 : 0;
}

void Run(WebRequest::State& state) {
  const CurlLibrary* lib = CurlLibrary::Shared(state.error);
  if (!lib) return;
  CURL* curl = lib->easy_init();
  if (!curl) {
    state.error = "could not start a transfer";
    return;
  }
  // Starts empty so that, after a failure, an untouched buffer is recognised and the general text
  // for the code is used instead.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  lib->easy_setopt(curl, CURLOPT_URL, state.url.c_str());
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
  lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // Signals are the main thread's; time-outs must not use them.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, state.timeouts.connectSeconds);
  lib->easy_setopt(curl, CURLOPT_TIMEOUT, state.timeouts.totalSeconds);
  lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &state.text);
  // libcurl leaves the progress callback uncalled unless this is 0, and abandoning would then have
  // no effect.
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbandoned);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &state);

  CURLcode result = lib->easy_perform(curl);
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &state.status);
  // An HTTP error status still counts as CURLE_OK here: a 404 keeps its body in text, sets the
  // error "HTTP status 404" and leaves transferred false.
  if (result != CURLE_OK) {
    state.error = errorBuffer[0] ? errorBuffer : lib->easy_strerror(result);
  } else if (state.status >= 400) {
    state.error = "HTTP status " + std::to_string(state.status);
  } else {
    state.transferred = true;
  }
  lib->easy_cleanup(curl);
}

void StartWorker(const std::shared_ptr<WebRequest::State>& state) {
  try {
    // The lambda holds its own shared_ptr, so the State outlives a handle dropped while the
    // detached thread runs.
    std::thread([state] {
      Run(*state);
      state->done.store(true, std::memory_order_release);
    }).detach();
  } catch (const std::system_error& e) {
    // No worker exists to finish the request, so it is completed here as failed; otherwise a
    // poller would wait forever.
    state->error = std::string("could not start the request thread: ") + e.what();
    state->done.store(true, std::memory_order_release);
  }
}
#else
void StartWorker(const std::shared_ptr<WebRequest::State>& state) {
  state->error = "this build makes no web request without a transport";
  state->done.store(true, std::memory_order_release);
}
#endif

}  // namespace

void WebRequest::SetTransport(Transport transport) {
  InstalledTransport() = std::move(transport);
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)), state_(std::make_shared<State>()) {}

WebRequest::~WebRequest() {
  state_->abandoned.store(true, std::memory_order_relaxed);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestTimeouts timeouts) {
  // The constructor is private, which std::make_shared cannot reach.
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
  std::shared_ptr<State> state = request->state_;
  state->url = request->url_;
  state->timeouts = timeouts;
  if (const Transport& transport = InstalledTransport()) {
    transport(state->url, timeouts, [state](WebResult result) {
      state->text = std::move(result.text);
      state->error = std::move(result.error);
      state->status = result.status;
      state->transferred = result.transferred;
      state->done.store(true, std::memory_order_release);
    });
  } else {
    StartWorker(state);
  }
  return request;
}

bool WebRequest::IsDone() const {
  return state_->done.load(std::memory_order_acquire);
}
// Testing done first keeps transferred from being read while it may still be written.
bool WebRequest::Succeeded() const {
  return IsDone() && state_->transferred;
}
const std::string& WebRequest::Text() const {
  return IsDone() ? state_->text : kEmpty;
}
const std::string& WebRequest::Error() const {
  return IsDone() ? state_->error : kEmpty;
}
long WebRequest::StatusCode() const {
  return IsDone() ? state_->status : 0;
}

}  // namespace tw
