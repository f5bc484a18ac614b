#pragma once
// A test client for the game's driver: starts `tarnwell --driver --headless ...`, sends one JSON
// request a line and reads one answer a line, with a time limit on every answer.

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::e2e {

class DriverClient {
 public:
  // Starts the game with `arguments` after `--driver --headless`; with `stderrPath` its standard
  // error goes to that file instead of the test's.
  explicit DriverClient(std::vector<std::string> arguments,
                        std::chrono::milliseconds answerLimit = std::chrono::seconds(60),
                        const std::string& stderrPath = "");
  ~DriverClient();
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;

  // Sends a request and returns its answer; a missing answer within the limit is a test failure
  // reported through the returned object {"ok": false, "error": "..."}.
  nlohmann::json Send(const nlohmann::json& request);
  // Sends a raw line (for malformed-input tests).
  nlohmann::json SendLine(const std::string& line);
  // Closes the game's standard input and waits for it to end; returns its exit code.
  int Finish();
  // The next line on standard output that is not an answer (e.g. {"event": "quit"}).
  nlohmann::json ReadLine();

  // Shorthands for the common requests.
  nlohmann::json Step(int frames = 1) { return Send({{"op", "step"}, {"frames", frames}}); }
  nlohmann::json Find(const std::string& path) { return Send({{"op", "find"}, {"path", path}}); }
  nlohmann::json Tap(const std::string& path) { return Send({{"op", "tap"}, {"path", path}}); }
  nlohmann::json Inspect(const std::string& path, const std::string& component) {
    return Send({{"op", "inspect"}, {"path", path}, {"component", component}});
  }

 private:
  std::string ReadRawLine();
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
  std::chrono::milliseconds limit_;
};

// A fresh temporary folder for one test's files (preference store, screenshots).
std::string TempDir(const std::string& tag);

}  // namespace tw::e2e
