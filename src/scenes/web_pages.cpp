#include "scenes/web_pages.h"

#include <cstdlib>
#include <filesystem>

namespace tw {

std::string QrCodeFolder() {
  // The user's own folder, not the shared temporary one, where another user could leave a
  // picture under the same name.
  std::filesystem::path base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    base = cache;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".cache";
  else
    base = std::filesystem::current_path();
  return (base / "tarnwell" / "qr").string();
}

}  // namespace tw
