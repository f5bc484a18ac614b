#pragma once
// The application: what it is, where its data lies, whether the network is there, links, quit.
//
// Everything a test must control has a setter. Links are checked and recorded here; the back-end
// opens them (SdlApplication). The base class opens nothing, so tests and headless runs only
// record.

#include <filesystem>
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
// one, else the installed <prefix>/share/tarnwell beside <prefix>/bin, else the source tree's.
std::filesystem::path FindDataFolder(const std::filesystem::path& executableDir);
// The folder of the running executable; empty if it cannot be told.
std::filesystem::path ExecutableDir();
// An up interface other than loopback with a routable address; sends nothing.
bool HasNetworkInterface();
// Whether a link may be handed to the system: http, https and app-store schemes.
bool IsOpenableUrl(std::string_view url);

class Application : public Service {
 public:
  Application();
  ~Application() override = default;

  // The runtime's application; installed on first use if none is.
  static Application& Get(Runtime& runtime);
  static Application& Install(Runtime& runtime, std::unique_ptr<Application> application);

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

  // Records the link and hands it to the system; a link of another scheme (file:, javascript:,
  // ...) is refused with a message on standard error and not recorded. Returns whether accepted.
  bool OpenURL(const std::string& url);
  // Links accepted so far, in order.
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  // Links accepted since the last call (the driver's `urls`).
  std::vector<std::string> TakeOpenedUrls();

  // Asks the main loop to end after this frame.
  void Quit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }

 protected:
  // Opens an accepted link; the base class opens nothing.
  virtual void Launch(const std::string& /*url*/) {}

 private:
  RuntimePlatform platform_;
  std::string productName_;
  std::string version_;
  mutable std::optional<std::string> dataPath_;
  std::optional<bool> reachable_;
  std::vector<std::string> urls_;
  size_t urlsTaken_ = 0;
  bool quitRequested_ = false;
};

}  // namespace tw
