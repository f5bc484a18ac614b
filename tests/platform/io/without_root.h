#pragma once
// For tests of write protection, which does not hold for root: `body` runs in a child process
// that, started as root, first becomes nobody. Its standard error is kept for the test.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tw::testing_support {

// The user and group ids the child takes when the test runs as root.
inline constexpr int kNobody = 65534;

struct ChildRun {
  int exitCode = -1;  // what `body` returned; -1 when the child did not end by itself
  std::string told;   // its standard error
};

inline ChildRun InChildWithoutRoot(const std::function<int()>& body) {
  int output[2];
  if (pipe(output) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    dup2(output[1], STDERR_FILENO);
    _exit(body());
  }
  close(output[1]);
  ChildRun run;
  char buffer[512];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) run.told.append(buffer, n);
  close(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace tw::testing_support
