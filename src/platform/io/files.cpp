/*
 * Small file and path helpers that report a missing file through their result, false or nullopt,
 * rather than by an exception.
 */
#include "platform/io/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tw {

bool FileExists(const std::string& path) {
  // With an error code passed in, a failed lookup returns false instead of throwing.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadAllText(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::string PathCombine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  // An absolute second path replaces the first: "data" and "/tmp/x" give "/tmp/x".
  if (a.empty() || b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

}  // namespace tw
