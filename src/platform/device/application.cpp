/*
 * Answers what the game asks about its surroundings: which platform it was built for, where its
 * data lies, whether a network is up and which links may be opened. Free functions probe the
 * system, and Application, a service created once per runtime on first use, puts its own state in
 * front of them. A stored answer for reachability or store links wins over the probe, and the data
 * path is kept once found. Opening a link passes the scheme check first, then records the link and
 * hands it to the opener if one is set.
 */
#include "platform/device/application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/debug_log.h"

// A browser has no interfaces to list (emscripten defines __unix__ too).
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define TARNWELL_LISTS_INTERFACES 1
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// Where the install rules put the executable and the data, relative to the install prefix.
#ifndef TARNWELL_INSTALL_BINDIR
#define TARNWELL_INSTALL_BINDIR "games"
#endif
#ifndef TARNWELL_INSTALL_DATADIR
#define TARNWELL_INSTALL_DATADIR "share/tarnwell"
#endif

namespace tw {

namespace {

// The position in this array is the numeric value of the RuntimePlatform: the two conversions
// below cast between them, so the order here and in the enum must change together.
constexpr std::array<std::string_view, 6> kPlatformNames = {
    "Linux", "Android", "IPhonePlayer", "WindowsPlayer", "OSXPlayer", "WebGLPlayer"};

bool IsDirectory(const std::filesystem::path& path) {
  // With an error code passed in, a missing or unreadable path counts as no directory instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The prefix of an executable installed in <prefix>/<bindir>; empty for any other folder, such as
// a build folder, so that a stray share/ beside it is never taken for installed data.
std::filesystem::path InstallPrefixOf(const std::filesystem::path& executableDir) {
  const std::filesystem::path bindir = TARNWELL_INSTALL_BINDIR;
  if (bindir.is_absolute() || bindir.empty()) return {};
  std::vector<std::filesystem::path> parts(bindir.begin(), bindir.end());
  std::filesystem::path prefix = executableDir;
  // Folder names are compared from the last one back, dropping one from the path at each match.
  // With bindir "games", "/usr/games" gives "/usr", while "/home/me/build" fails at once and gives
  // an empty path.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (prefix.filename() != *part) return {};
    prefix = prefix.parent_path();
  }
  return prefix;
}

#if defined(TARNWELL_LISTS_INTERFACES)
// Link-local addresses (169.254/16, fe80::/10) come up without any network behind them.
bool IsRoutable(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(address);
    std::uint32_t host = ntohl(in->sin_addr.s_addr);
    return host != 0 && (host >> 16) != 0xA9FE;
  }
  if (address->sa_family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    const unsigned char* b = in6->sin6_addr.s6_addr;
    // The prefix is ten bits long, so only the top two bits of the second byte count: fe80 to febf
    // all match.
    bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
    bool unspecified = std::all_of(b, b + 16, [](unsigned char c) { return c == 0; });
    return !linkLocal && !unspecified;
  }
  return false;
}
#endif

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  // A value outside the array makes at() throw std::out_of_range.
  return kPlatformNames.at(size_t(platform));
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
  for (size_t i = 0; i < kPlatformNames.size(); ++i)
    if (kPlatformNames[i] == name) return RuntimePlatform(i);
  // A second accepted spelling; RuntimePlatformName gives "Linux" for this value. Matching is
  // case-sensitive, and an unknown name gives nullopt.
  if (name == "LinuxPlayer") return RuntimePlatform::Linux;
  return std::nullopt;
}

RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return RuntimePlatform::IPhonePlayer;
#else
  return RuntimePlatform::OSXPlayer;
#endif
#else
  return RuntimePlatform::Linux;
#endif
}

// A data folder beside the executable wins over the installed one. An executable in "/usr/games"
// with the default install folders leads to "/usr/share/tarnwell". The source folder is the last
// resort and is returned without checking that it exists.
std::filesystem::path FindDataFolder(const std::filesystem::path& executableDir) {
  if (!executableDir.empty()) {
    if (IsDirectory(executableDir / "data")) return executableDir / "data";
    std::filesystem::path prefix = InstallPrefixOf(executableDir);
    std::filesystem::path installed = prefix / TARNWELL_INSTALL_DATADIR;
    // Without the test for an empty prefix, the relative install folder would be looked up under
    // the current working directory.
    if (!prefix.empty() && IsDirectory(installed)) return installed;
  }
  return TARNWELL_SOURCE_DATA_DIR;
}

std::filesystem::path ExecutableDir() {
  std::error_code error;
#if defined(__linux__)
  // The link names the real executable, so a start through a symbolic link still finds the folder
  // the program lies in. An empty result makes FindDataFolder go straight to the source folder.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return exe.parent_path();
#endif
  return {};
}

bool HasNetworkInterface() {
#if defined(TARNWELL_LISTS_INTERFACES)
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  // The loop ends at the first hit instead of returning, so that the list is freed on the one way
  // out.
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // An interface may be listed without an address, so the pointer is tested before IsRoutable
    // reads through it. Loopback is up even on a machine with no network.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    found = IsRoutable(i->ifa_addr);
  }
  freeifaddrs(list);
  return found;
#else
  return true;  // no way to tell here; let the request itself fail
#endif
}

bool IsOpenableUrl(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  // Schemes are compared in lower case, so "HTTPS:" passes as "https:". The cast keeps bytes above
  // 0x7F from reaching tolower as negative values, which is undefined.
  for (char c : url.substr(0, colon)) scheme += char(std::tolower(static_cast<unsigned char>(c)));
  // Web pages and store pages: the phone stores' schemes and the Linux software centre's.
  static constexpr std::array<std::string_view, 6> kAllowed = {
      "http", "https", "market", "itms-apps", "itms-appss", "appstream"};
  if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) return false;
  // Something must follow the scheme, and no control character may ride along to the system.
  if (url.size() == colon + 1) return false;
  // The cast matters where char is signed: bytes of UTF-8 text would be negative there and count
  // as control characters.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool HasSchemeHandler(std::string_view scheme) {
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  const std::string type = "x-scheme-handler/" + std::string(scheme);
  std::vector<fs::path> folders;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the home folder's default is used in its place.
  if (dataHome && dataHome[0] == '/')
    folders.push_back(dataHome);
  else if (home && home[0])
    folders.push_back(fs::path(home) / ".local/share");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string_view dirs = dataDirs && dataDirs[0] ? dataDirs : "/usr/local/share:/usr/share";
  // Splits at ':' and drops empty or relative entries: "/a::b:/c" yields "/a" and "/c".
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    if (const std::string_view dir = dirs.substr(0, colon); !dir.empty() && dir[0] == '/')
      folders.push_back(std::string(dir));
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  // A MimeType= line of a desktop entry: types separated (and usually ended) by ';'.
  auto lists = [&](const std::string& line) {
    if (line.rfind("MimeType=", 0) != 0) return false;
    std::string_view types = std::string_view(line).substr(9);
    while (!types.empty()) {
      const size_t semicolon = types.find(';');
      // Whole entries are compared, so a handler for "https" does not count for "http". In
      // "MimeType=text/html;x-scheme-handler/market;" the second entry matches "market"; after a
      // final ';' nothing is left and the loop ends.
      if (types.substr(0, semicolon) == type) return true;
      types =
          semicolon == std::string_view::npos ? std::string_view{} : types.substr(semicolon + 1);
    }
    return false;
  };
  for (const fs::path& folder : folders) {
    std::error_code error;
    // A missing "applications" folder sets the error and the loop body never runs. An error while
    // advancing ends this folder's scan only, and the next folder is still searched.
    for (fs::recursive_directory_iterator it(folder / "applications", error), end;
         !error && it != end; it.increment(error)) {
      if (it->path().extension() != ".desktop") continue;
      std::ifstream entry(it->path());
      for (std::string line; std::getline(entry, line);)
        if (lists(line)) return true;
    }
  }
  return false;
#else
  (void)scheme;
  // Handlers are not looked up on other platforms, so the scheme is assumed to have one.
  return true;
#endif
}

std::string PlayerDataFolder(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Linux: {
      // As the store's folder is found (SDL's, and ours without it): relative values are ignored.
      const char* dataHome = std::getenv("XDG_DATA_HOME");
      if (dataHome && dataHome[0] == '/')
        return (std::filesystem::path(dataHome) / "tarnwell").string();
      // The "~" here and "%APPDATA%" below are returned as plain text, not expanded, so the result
      // is not always a path that can be opened directly.
      return "~/.local/share/tarnwell";
    }
    case RuntimePlatform::WindowsPlayer:
      return "%APPDATA%\\tarnwell";
    case RuntimePlatform::OSXPlayer:
      return "~/Library/Application Support/tarnwell";
    case RuntimePlatform::Android:
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::WebGLPlayer:
      break;
  }
  return "";
}

Application::Application()
    : platform_(BuildPlatform()), productName_(TARNWELL_PRODUCT), version_(TARNWELL_VERSION) {}

Application& Application::Get(Runtime& runtime) {
  // Later calls return the same service; the runtime's warning sink is handed over only when it is
  // created here.
  if (Application* application = runtime.GetService<Application>()) return *application;
  Application& application = runtime.SetService(std::make_unique<Application>());
  application.SetWarningSink(runtime.WarningSink());
  return application;
}

void Application::Warn(std::string line) const {
  WarnOrPrint(warn_, std::move(line));
}

const std::string& Application::DataPath() const {
  // The search runs on the first call that finds no path set; later calls return the stored one,
  // even if folders have changed since.
  if (!dataPath_) dataPath_ = FindDataFolder(ExecutableDir()).string();
  return *dataPath_;
}

bool Application::IsNetworkReachable() const {
  // Without a stored answer the interfaces are listed anew on each call, so a change of network is
  // noticed.
  return reachable_ ? *reachable_ : HasNetworkInterface();
}

bool Application::CanOpenURL(std::string_view url) const {
  const std::string_view scheme = url.substr(0, url.find(':'));
  // Web links skip the handler search and the stored answer, which concern the other schemes.
  if (scheme == "http" || scheme == "https") return true;
  return storeLinksOpen_ ? *storeLinksOpen_ : HasSchemeHandler(scheme);
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    std::string shown = url;  // kept on one line
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    Warn("refused to open link '" + shown + "': only http, https and app-store links open");
    return false;
  }
  // The link is recorded before the opener runs and also when there is none, so true means
  // accepted, not that anything was shown.
  urls_.push_back(url);
  if (opener_) opener_(url);
  return true;
}

std::vector<std::string> Application::TakeOpenedUrls() {
  // The record is kept whole and only the mark moves: with three links recorded and one already
  // taken, this returns the last two, and a repeated call returns none.
  std::vector<std::string> taken(urls_.begin() + std::ptrdiff_t(urlsTaken_), urls_.end());
  urlsTaken_ = urls_.size();
  return taken;
}

}  // namespace tw
