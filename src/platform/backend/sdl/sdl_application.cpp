#include "platform/backend/sdl/sdl_application.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/prefs/sqlite_preference_store.h"

namespace tw {

void UseSdlLinkOpener(Application& application) {
  // The opener lives in the application, so the reference outlives every call.
  application.SetLinkOpener([&application](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) < 0)
      application.Warn("tarnwell: could not open link '" + url + "': " + SDL_GetError());
  });
}

std::string SdlPreferencePath() {
  // SDL would make a folder under a relative XDG_DATA_HOME; such a value is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] && xdg[0] != '/') return DefaultPreferencePath();
  // No organisation: the folder is the game's own, $XDG_DATA_HOME/tarnwell/ (made 0700 by SDL).
  char* folder = SDL_GetPrefPath("", "tarnwell");
  std::string path = folder ? folder : "";
  SDL_free(folder);
  if (path.empty() || !std::filesystem::path(path).is_absolute()) return DefaultPreferencePath();
  return (std::filesystem::path(path) / "preferences.sqlite3").string();
}

}  // namespace tw
