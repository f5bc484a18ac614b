#pragma once
// Where the package tests find the package and the scratch root it was unpacked into.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tw::install_test {

inline const std::filesystem::path kPackageFile =
    std::filesystem::path(TARNWELL_PACKAGE_DIR) / "tarnwell.deb";
inline const std::filesystem::path kRoot = std::filesystem::path(TARNWELL_PACKAGE_DIR) / "root";
inline const std::filesystem::path kUsr = kRoot / "usr";
inline const std::string kAppId = TARNWELL_APP_ID;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tw::install_test
