#pragma once
// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for tests that fetch over HTTP. It serves one
// connection at a time on its own thread:
//   a path given to Serve  200 with its body
//   /stall                 accepts, never answers, and notes when the client hangs up
//   anything else          404
// While held, requests are read but not answered until released. Every wait in it is bounded; the
// destructor stops and joins the thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tw::testing_support {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  bool Running() const { return port_ != 0; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // From now on `path` answers 200 with `body`.
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    table_[path] = std::move(body);
  }
  // While held, requests are read but not answered (for up to 20 s).
  void Hold(bool held) { held_ = held; }
  int Accepted() const { return accepted_; }
  // The request for /stall has been read: the client is waiting for an answer from then on.
  bool StallStarted() const { return stallStarted_; }
  bool StalledClientHungUp() const { return stalledClientHungUp_; }

 private:
  // Waits up to `ms` for `fd` to be readable; false when stopping or the time passed.
  bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return !stop_ && poll(&p, 1, ms) > 0;
  }

  void Serve() {
    while (!stop_) {
      if (!WaitReadable(listener_, 20)) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++accepted_;
      Answer(client);
      close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[1024];
    for (int i = 0; i < 250 && request.find("\r\n\r\n") == std::string::npos; ++i) {
      if (!WaitReadable(client, 20)) continue;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    std::string path = request.substr(request.find(' ') + 1);
    path = path.substr(0, path.find(' '));
    if (path == "/stall") {
      stallStarted_ = true;
      // Up to 20 s; the client is expected to give up long before.
      for (int i = 0; i < 1000; ++i) {
        if (!WaitReadable(client, 20)) continue;
        if (recv(client, buffer, sizeof buffer, 0) <= 0) {
          stalledClientHungUp_ = true;
          return;
        }
      }
      return;
    }
    for (int i = 0; i < 1000 && held_ && !stop_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string status = "404 Not Found", body = "no such page";
    {
      std::lock_guard lock(mutex_);
      if (auto it = table_.find(path); it != table_.end()) {
        status = "200 OK";
        body = it->second;
      }
    }
    const char* type = path.ends_with(".json") ? "application/json" : "text/plain";
    std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                           "\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n" + body;
    send(client, response.data(), response.size(), MSG_NOSIGNAL);
  }

  std::mutex mutex_;
  std::map<std::string, std::string> table_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> held_{false};
  std::atomic<int> accepted_{0};
  std::atomic<bool> stallStarted_{false};
  std::atomic<bool> stalledClientHungUp_{false};
};

}  // namespace tw::testing_support
