#pragma once
// Runs a program to its end and keeps what it wrote: for the package and desktop-file checks.

#include <string>
#include <vector>

namespace tw::install_test {

struct ProgramRun {
  int exitCode = -1;   // 127 when the program could not be started
  std::string output;  // standard output and standard error, interleaved
};

// Runs `argv` (argv[0] is looked up on PATH) without a shell, standard input empty.
ProgramRun RunProgram(const std::vector<std::string>& argv);
// Whether `name` is a program on PATH.
bool HasProgram(const std::string& name);

}  // namespace tw::install_test
