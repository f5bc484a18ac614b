// tarnwell in a browser: the page's canvas is the window, the site's own address is the data
// folder (the string tables are fetched from it), and the sprites and fonts come preloaded. The
// page passes `?autoplay=LEVELS` on as --autoplay LEVELS.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/web/web_autoplay.h"
#include "app/web/web_driver_session.h"
#include "platform/backend/sdl/sdl_data_files.h"
#include "platform/backend/web/web_fetch.h"
#include "platform/backend/web/web_loop.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_store.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "scenes/scene_registry.h"

namespace {

constexpr const char* kPreloadedData = "/data";
constexpr const char* kStoreFile = "preferences.sqlite3";

// Everything the page's frames use, alive as long as the page.
struct Page {
  tw::Runtime runtime;
  tw::WebLoop loop{runtime};
  std::optional<tw::WebDriverSession> driver;
  std::optional<tw::WebAutoplay> autoplay;
};

std::unique_ptr<tw::PreferenceStore> PlayersStore(tw::Runtime& runtime) {
  if (tw::BrowserStorageRefused()) {
    tw::ShowPageLine("This browser keeps no data for this page: results will not be kept.");
    return std::make_unique<tw::MemoryPreferenceStore>();
  }
  const std::string file = std::string(tw::kBrowserStoreFolder) + "/" + kStoreFile;
  return tw::KeptInBrowser(tw::SqlitePreferenceStore::Open(file, runtime.WarningSink()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<tw::Options> options =
      tw::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    tw::ShowPageLine("The page's address asks for something the game cannot do: " + error);
    return 2;
  }
  static Page* page = new Page;  // frames run from the browser's event loop after main returns
  tw::Runtime& runtime = page->runtime;
  if (options->seed) runtime.Rng().Seed(*options->seed);
  const std::string data = tw::PageFolderAddress() + "data";
  tw::Application::Get(runtime).SetDataPath(data);
  tw::MapDataAddress(data + "/", std::string(kPreloadedData) + "/");
  tw::UseBrowserFetch();
  tw::RegisterScenes(runtime);
  if (!page->loop.Open(error)) {
    tw::ShowPageLine("The game cannot start: " + error);
    return 1;
  }
  // The player plays on a store of its own, so the player's records are never touched.
  runtime.SetPrefs(options->autoplay ? std::make_unique<tw::MemoryPreferenceStore>()
                                     : PlayersStore(runtime));
  page->driver.emplace(runtime, page->loop);
  if (options->autoplay) page->autoplay.emplace(runtime, *options);
  page->loop.SetAfterFrame(
      [](void*) {
        page->driver->AfterFrame();
        if (page->autoplay) page->autoplay->AfterFrame();
      },
      nullptr);
  runtime.OpenScene(tw::FirstScene(runtime));
  page->loop.Start();
  return 0;
}
