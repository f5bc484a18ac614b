#pragma once
// The application: what it is, where its data lies, whether the network is there, links, quit.
//
// Everything a test must control has a setter. Links are checked and recorded here and handed to
// the link opener, which the back-end sets (SDL_OpenURL); without one, tests and headless runs
// only record.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime.h"

namespace tw {

enum class RuntimePlatform { Linux, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, WebGLPlayer };

std::string_view RuntimePlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
// The platform this program was built for.
RuntimePlatform BuildPlatform();

// The read-only data folder for an executable in `executableDir`: its `data` folder if there is
// one, else the installed <prefix>/share/tarnwell beside <prefix>/bin (the install rules' folders),
// else the source tree's.
std::filesystem::path FindDataFolder(const std::filesystem::path& executableDir);
// The folder of the running executable; empty if it cannot be told.
std::filesystem::path ExecutableDir();
// An up interface other than loopback with a routable address; sends nothing.
bool HasNetworkInterface();
// Whether a link may be handed to the system: http, https and app-store schemes.
bool IsOpenableUrl(std::string_view url);
// Whether a program of the desktop says it opens links of `scheme` ("appstream"): a desktop entry
// under the XDG data folders' applications/ lists x-scheme-handler/<scheme> among its MIME types.
// Reads those folders; true where there is no such desktop (not Linux).
bool HasSchemeHandler(std::string_view scheme);
// The folder that holds the player's own data (the preference store), as the player would find
// it: "~/.local/share/tarnwell" on Linux (or under $XDG_DATA_HOME), "%APPDATA%\tarnwell" on
// Windows, "~/Library/Application Support/tarnwell" on macOS; empty on the platforms whose store
// lies inside the application (phones, the browser).
std::string PlayerDataFolder(RuntimePlatform platform);

class Application final : public Service {
 public:
  using LinkOpener = std::function<void(const std::string& url)>;

  Application();

  // The runtime's application; installed on first use if none is.
  static Application& Get(Runtime& runtime);

  RuntimePlatform Platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  const std::string& ProductName() const { return productName_; }
  void SetProductName(std::string name) { productName_ = std::move(name); }
  const std::string& Version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  // Found on first use (FindDataFolder) unless set.
  const std::string& DataPath() const;
  void SetDataPath(std::string path) { dataPath_ = std::move(path); }

  // A real check unless set.
  bool IsNetworkReachable() const;
  void SetNetworkReachable(std::optional<bool> reachable) { reachable_ = reachable; }

  // Records the link and hands it to the link opener; a link of another scheme (file:, javascript:,
  // ...) is refused with a warning and not recorded. Returns whether accepted.
  bool OpenURL(const std::string& url);
  // Whether the system has a program for the link: web links always; an app-store link only
  // where a software centre takes its scheme (HasSchemeHandler, unless set).
  bool CanOpenURL(std::string_view url) const;
  void SetStoreLinksOpen(std::optional<bool> open) { storeLinksOpen_ = open; }
  // Links accepted so far, in order.
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  // Links accepted since the last call (the driver's `urls`).
  std::vector<std::string> TakeOpenedUrls();
  void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
  // Where misuse and the link opener's faults are reported: the runtime's warnings (Get sets it),
  // else standard error.
  void SetWarningSink(std::function<void(std::string)> sink) { warn_ = std::move(sink); }
  void Warn(std::string line) const;

  // Asks the main loop to end after this frame.
  void Quit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }
  // The window's close button: the close handler decides (a game may ask first); without one the
  // application quits.
  void RequestClose() {
    if (closeHandler_)
      closeHandler_();
    else
      Quit();
  }
  void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

 private:
  RuntimePlatform platform_;
  std::string productName_;
  std::string version_;
  mutable std::optional<std::string> dataPath_;
  std::optional<bool> reachable_;
  std::optional<bool> storeLinksOpen_;

  LinkOpener opener_;
  std::function<void()> closeHandler_;
  std::function<void(std::string)> warn_;
  std::vector<std::string> urls_;
  size_t urlsTaken_ = 0;
  bool quitRequested_ = false;
};

}  // namespace tw
