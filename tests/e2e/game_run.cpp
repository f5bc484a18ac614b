/*
 * Builds one shell command line, runs it to its end and collects the exit code and both output
 * streams. The streams go through files in a temporary folder, which are read back before the
 * folder is removed.
 */
#include "game_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver_client.h"

namespace tw::e2e {

namespace {

// A file that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& env) {
  std::string folder = TempDir("game-run");
  std::string output = folder + "/stdout.txt", errors = folder + "/stderr.txt";
  // The sanitizers' leak report is about libraries, not the game's messages.
  std::string command = "env";
  for (const std::string& e : env)
    if (e.rfind("-u ", 0) == 0) command += " " + e;  // env takes its unsets first
  // Placed before the caller's settings, so an ASAN_OPTIONS among them comes later and wins.
  command += " ASAN_OPTIONS=detect_leaks=0";
  for (const std::string& e : env)
    if (e.rfind("-u ", 0) != 0) command += " " + e;
  command += " '" + std::string(TARNWELL_EXECUTABLE) + "'";
  for (const std::string& a : arguments) command += " '" + a + "'";
  command += " </dev/null >'" + output + "' 2>'" + errors + "'";
  int status = std::system(command.c_str());
  GameRun run;
  // The status holds an exit code only after a normal exit, so -1 stands for any other end.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadFile(output);
  run.errors = ReadFile(errors);
  std::filesystem::remove_all(folder);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tw::e2e
