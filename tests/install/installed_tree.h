#pragma once
// Where the package tests find the package and the scratch root it was unpacked into.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace tw::install_test {

inline const std::filesystem::path kPackageFile =
    std::filesystem::path(TARNWELL_PACKAGE_DIR) / "tarnwell.deb";
inline const std::filesystem::path kRoot = std::filesystem::path(TARNWELL_PACKAGE_DIR) / "root";
inline const std::filesystem::path kUsr = kRoot / "usr";
inline const std::filesystem::path kGame = kUsr / TARNWELL_INSTALL_BINDIR / "tarnwell";
inline const std::filesystem::path kDocs = kUsr / "share/doc/tarnwell";
inline const std::string kAppId = TARNWELL_APP_ID;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What is wrong with a gzipped file as a Debian package ships it (best compression, no name, no
// time); empty when nothing is.
inline std::string GzipFault(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.size() < 18 || bytes.compare(0, 3, "\x1f\x8b\x08") != 0) return "not gzip";
  if (bytes[3] & 0x08) return "keeps the file name";
  if (bytes.compare(4, 4, std::string(4, '\0')) != 0) return "keeps the time";
  if (bytes[8] != 2) return "not at the best compression";
  return "";
}

// The text of a gzipped file.
inline std::string ReadGzipped(const std::filesystem::path& path) {
  ProgramRun run = RunProgram({"gzip", "--decompress", "--stdout", path.string()});
  return run.exitCode == 0 ? run.output : "";
}

}  // namespace tw::install_test
