// tarnwell in a browser: the page's canvas is the window, the site's own address is the data
// folder (the string tables are fetched from it), and the sprites and fonts come preloaded.

#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_data_files.h"
#include "platform/backend/web/web_fetch.h"
#include "platform/backend/web/web_loop.h"
#include "platform/backend/web/web_page.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "scenes/scene_registry.h"

namespace {

// Where the site's preloaded files are, and the store's file in the page's own file system.
constexpr const char* kPreloadedData = "/data";
constexpr const char* kPrefsFile = "/home/web_user/preferences.sqlite3";

}  // namespace

int main() {
  // The page outlives main: frames run from the browser's event loop after it returns.
  static auto* runtime = new tw::Runtime;
  static auto* loop = new tw::WebLoop(*runtime);
  const std::string data = tw::PageFolderAddress() + "data";
  tw::Application::Get(*runtime).SetDataPath(data);
  tw::MapDataAddress(data + "/", std::string(kPreloadedData) + "/");
  tw::UseBrowserFetch();
  tw::RegisterScenes(*runtime);
  std::string error;
  if (!loop->Open(error)) {
    tw::ShowPageLine("The game cannot start: " + error);
    return 1;
  }
  runtime->SetPrefs(tw::SqlitePreferenceStore::Open(kPrefsFile, runtime->WarningSink()));
  runtime->OpenScene(tw::FirstScene(*runtime));
  loop->Start();
  return 0;
}
