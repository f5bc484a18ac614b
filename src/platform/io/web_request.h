#pragma once
// A web request: GETs a URL as text on a worker thread; the main thread polls for the result.
//
//   auto request = WebRequest::Get(url);
//   ... each frame: if (request->IsDone()) use request->Text() ...
//
// Protocols: file, http and https (redirects only to http and https). Results are read on the
// thread that polls; Text(), Error() and StatusCode() read as empty / 0 until IsDone() is true.
// Dropping the last handle while the request runs is safe: the worker keeps its own state alive
// and gives up the transfer soon after.

#include <functional>
#include <memory>
#include <string>

namespace tw {

struct WebRequestTimeouts {
  long connectSeconds = 10;
  long totalSeconds = 30;
};

// What a transfer came to.
struct WebResult {
  std::string text;
  std::string error;
  long status = 0;
  bool transferred = false;
};

class WebRequest {
 public:
  // Carries a transfer out in place of libcurl's worker (a browser's fetch): starts the GET of
  // `url` and calls `finish` once, on the thread that polls, with what came of it.
  using Transport = std::function<void(const std::string& url, const WebRequestTimeouts& timeouts,
                                       std::function<void(WebResult)> finish)>;
  // For the rest of the process; set before the first request.
  static void SetTransport(Transport transport);

  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestTimeouts timeouts = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url_; }
  bool IsDone() const;
  // Done, transferred, and (for HTTP) a status below 400.
  bool Succeeded() const;
  // The body as received, also for an HTTP error status.
  const std::string& Text() const;
  // Empty on success; otherwise what went wrong, for a log line.
  const std::string& Error() const;
  // The HTTP status; 0 for file:// and when no response came.
  long StatusCode() const;

  struct State;

 private:
  explicit WebRequest(std::string url);

  std::string url_;
  std::shared_ptr<State> state_;
};

}  // namespace tw
