#pragma once
// Files: the few operations the game needs on the read-only data folder.

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// True for an existing regular file (or a link to one); false for folders and on any error.
bool FileExists(const std::string& path);
// The whole file, byte for byte (no newline or encoding translation); nullopt when it cannot
// be read.
std::optional<std::string> ReadAllText(const std::string& path);
// `a` and `b` joined with one "/"; an absolute `b` wins, an empty side yields the other.
std::string PathCombine(std::string_view a, std::string_view b);

}  // namespace tw
