/*
 * Lets a test publish a body under a path and have code fetch it over a real socket. The test
 * thread fills the table and sets the flags while a background thread accepts a connection, reads
 * the request, looks up the path and replies with 200 or 404. The table is guarded by a mutex, and
 * the flags and the counter are atomic, so they may change while the server runs. A test should
 * check Running before it uses the URL, as a failed set-up leaves the port at 0.
 */
#pragma once
// Fixtures for the localisation tests: a scratch data folder and a small HTTP server on
// 127.0.0.1 that serves files from a table, one connection at a time, and can hold its answers
// back until released. Every wait is bounded; the destructor stops and joins the server thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tw::localisation_test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwell-l10n-XXXXXX").string();
    // mkdtemp fills in the X characters in place. If it fails the path stays empty, and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

class TableServer {
 public:
  TableServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system pick a free port, and getsockname reads back which one.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TableServer() {
    // Order matters: the flag ends the loops, the join waits for them, and the socket is closed
    // once nothing uses it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  bool Running() const { return port_ != 0; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
  }
  // While held, requests are read but not answered.
  void Hold(bool held) { held_ = held; }
  int Answered() const { return answered_; }

 private:
  // Short waits let the loops notice the stop flag within about 20 ms; false covers a timeout, an
  // error and a stop alike.
  bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return !stop_ && poll(&p, 1, ms) > 0;
  }

  void Serve() {
    while (!stop_) {
      if (!WaitReadable(listener_, 20)) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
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
    for (int i = 0; i < 1000 && held_ && !stop_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // From "GET /a.json HTTP/1.1" the first cut leaves what follows GET and the second keeps
    // /a.json, so paths are registered with their leading slash.
    std::string path = request.substr(request.find(' ') + 1);
    path = path.substr(0, path.find(' '));
    std::string status = "404 Not Found", body = "no such file";
    {
      std::lock_guard lock(mutex_);
      if (auto it = files_.find(path); it != files_.end()) {
        status = "200 OK";
        body = it->second;
      }
    }
    std::string response =
        "HTTP/1.1 " + status +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    send(client, response.data(), response.size(), MSG_NOSIGNAL);
    ++answered_;
  }

  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> held_{false};
  std::atomic<int> answered_{0};
};

}  // namespace tw::localisation_test
