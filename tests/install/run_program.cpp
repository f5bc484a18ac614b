/*
 * Runs a child process with fork and execvp, gathers its output through one pipe until end of
 * file, then waits for it and turns its status into an exit code.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace tw::install_test {

ProgramRun RunProgram(const std::vector<std::string>& argv) {
  ProgramRun run;
  int out[2];
  if (argv.empty() || pipe(out) != 0) return run;
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int none = open("/dev/null", O_RDONLY);
    dup2(none, 0);
    // Both streams go to the same write end, which keeps their text in the order it was written.
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execvp(pointers[0], pointers.data());
    // Reached when execvp fails; _exit skips the exit handlers and buffered output that fork
    // copied from the parent.
    _exit(127);
  }
  // Must come before the loop: read reports end of file once no write end is open, the parent's
  // own included.
  close(out[1]);
  char chunk[4096];
  ssize_t n;
  while ((n = read(out[0], chunk, sizeof chunk)) > 0) run.output.append(chunk, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by signal 9 gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

}  // namespace tw::install_test
