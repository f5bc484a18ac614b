#pragma once
// Files: the few operations the game needs on the read-only data folder, and writing a whole file.

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// True for an existing regular file (or a link to one); false for folders and on any error.
bool FileExists(const std::string& path);
// The whole file, byte for byte (no newline or encoding translation); nullopt when it cannot
// be read.
std::optional<std::string> ReadAllText(const std::string& path);
// Writes `bytes` as the whole file at `path`, replacing what was there. True only once every byte
// was written and the file closed without an error; otherwise false with the cause in `error`
// ("cannot write 'shot.png': No space left on device"), and a regular file it left unfinished is
// removed. A path with a NUL byte is refused unopened: it would name another file.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
// `a` and `b` joined with one "/"; an absolute `b` wins, an empty side yields the other.
std::string PathCombine(std::string_view a, std::string_view b);

}  // namespace tw
