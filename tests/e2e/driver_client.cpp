/*
 * Runs the game as a child process joined by two pipes and exchanges one line per request and
 * answer with it. The constructor starts the child, requests pass through Send and SendLine to
 * ReadLine, and Finish ends it. Once the child is started, failed exchanges come back as an object
 * with ok false instead of an exception.
 */
#include "driver_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tw::e2e {

DriverClient::DriverClient(std::vector<std::string> arguments,
                           std::chrono::milliseconds answerLimit, const std::string& stderrPath)
    : limit_(answerLimit) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    if (!stderrPath.empty()) {
      const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) {
        dup2(err, 2);
        close(err);
      }
    }
    // The child must also drop the write end of its own input, or closing toChild_ would never
    // give it end of file.
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    std::vector<std::string> args{TARNWELL_EXECUTABLE, "--driver", "--headless"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
    // test process.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // Writing to a game that has ended now returns an error, which SendLine reports, instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
}

DriverClient::~DriverClient() {
  if (pid_ > 0) {
    Finish();
  }
}

// Waits up to 200 times 50 ms, about 10 seconds. A death by signal gives 128 plus its number; a
// forced kill or a repeated call gives -1.
int DriverClient::Finish() {
  if (pid_ <= 0) return -1;
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  int status = 0;
  // Bounded wait for the game to end by itself, then stop it.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      close(fromChild_);
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    usleep(50 * 1000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  close(fromChild_);
  return -1;
}

// The deadline is set once, so output arriving in pieces cannot extend it. Bytes after the newline
// stay in buffer_ for the next call. Time-out, end of file and read errors all return an empty
// string.
std::string DriverClient::ReadRawLine() {
  auto deadline = std::chrono::steady_clock::now() + limit_;
  while (true) {
    size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fromChild_, POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) return {};
    char chunk[4096];
    ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer_.append(chunk, size_t(n));
  }
}

nlohmann::json DriverClient::ReadLine() {
  std::string line = ReadRawLine();
  if (line.empty()) return {{"ok", false}, {"error", "no answer within the time limit"}};
  auto parsed = nlohmann::json::parse(line, nullptr, false);
  if (parsed.is_discarded()) return {{"ok", false}, {"error", "answer is not JSON: " + line}};
  return parsed;
}

nlohmann::json DriverClient::SendLine(const std::string& line) {
  std::string data = line + "\n";
  if (toChild_ < 0 || write(toChild_, data.data(), data.size()) != ssize_t(data.size()))
    return {{"ok", false}, {"error", "could not write to the game"}};
  return ReadLine();
}

// dump() without indentation escapes newlines inside strings, so a request stays on one line.
nlohmann::json DriverClient::Send(const nlohmann::json& request) {
  return SendLine(request.dump());
}

// mkdtemp replaces the X's in place, so templ then holds the real path. The caller removes the
// folder.
std::string TempDir(const std::string& tag) {
  std::string templ =
      (std::filesystem::temp_directory_path() / ("tarnwell-" + tag + "-XXXXXX")).string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

}  // namespace tw::e2e
