#pragma once
// Runs the game to its end without the driver, as a user runs it from a shell.

#include <string>
#include <vector>

namespace tw::e2e {

struct GameRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs the game with `arguments` after environment settings `env` ("NAME=value" or "-u NAME"),
// standard input empty.
GameRun RunGame(const std::vector<std::string>& arguments,
                const std::vector<std::string>& env = {});

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tw::e2e
