#include "platform/device/application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Owns a fresh directory for one test and deletes it at the end. The name joins the process id and
// the test name, so tests running side by side do not share a folder. It must be created inside a
// running test, because current_test_info is null elsewhere.
class TempDir {
 public:
  TempDir()
      : path_(fs::temp_directory_path() /
              ("tarnwell-app-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what an earlier process with the same id may have left, since a stray data folder
    // would change the search result.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The folders the install rules put the game and its data in, under the prefix.
const fs::path kProgramDir = TARNWELL_INSTALL_BINDIR;
const fs::path kDataDir = TARNWELL_INSTALL_DATADIR;

TEST(ApplicationTest, DataFolderNextToTheExecutableComesFirst) {
  TempDir dir;
  fs::create_directories(dir.Path() / kProgramDir / "data");
  fs::create_directories(dir.Path() / kDataDir);
  EXPECT_EQ(FindDataFolder(dir.Path() / kProgramDir), dir.Path() / kProgramDir / "data");
}

TEST(ApplicationTest, InstalledShareFolderComesNext) {
  TempDir dir;
  fs::create_directories(dir.Path() / kProgramDir);
  fs::create_directories(dir.Path() / kDataDir);
  EXPECT_EQ(FindDataFolder(dir.Path() / kProgramDir), dir.Path() / kDataDir);
}

TEST(ApplicationTest, SourceTreeDataIsTheLastResort) {
  TempDir dir;
  fs::create_directories(dir.Path() / "build");
  fs::create_directories(dir.Path() / kDataDir);  // not an installed layout: no program folder
  EXPECT_EQ(FindDataFolder(dir.Path() / "build"), fs::path(TARNWELL_SOURCE_DATA_DIR));
  EXPECT_EQ(FindDataFolder({}), fs::path(TARNWELL_SOURCE_DATA_DIR));
}

TEST(ApplicationTest, DataPathCanBeSet) {
  Application app;
  EXPECT_FALSE(app.DataPath().empty());
  app.SetDataPath("/opt/elsewhere/data");
  EXPECT_EQ(app.DataPath(), "/opt/elsewhere/data");
}

TEST(ApplicationTest, IdentityComesFromTheBuildAndCanBeSet) {
  Runtime runtime;
  // The first Get creates the runtime's Application or finds it. A second call must return the
  // same object, or settings made through one reference would be lost to the other.
  Application& app = Application::Get(runtime);
  EXPECT_EQ(&Application::Get(runtime), &app);
  EXPECT_EQ(app.ProductName(), TARNWELL_PRODUCT);
  EXPECT_EQ(app.Version(), TARNWELL_VERSION);
  EXPECT_EQ(app.Platform(), BuildPlatform());
  app.SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(app.Platform(), RuntimePlatform::Android);
}

TEST(ApplicationTest, PlatformNames) {
  // Relies on WebGLPlayer being the last enumerator and on values running from 0 without gaps. A
  // platform added after it would not be covered by this round trip.
  for (int i = 0; i <= int(RuntimePlatform::WebGLPlayer); ++i) {
    auto p = RuntimePlatform(i);
    EXPECT_EQ(ParseRuntimePlatform(RuntimePlatformName(p)), p);
  }
  EXPECT_EQ(RuntimePlatformName(RuntimePlatform::WindowsPlayer), "WindowsPlayer");
  EXPECT_EQ(ParseRuntimePlatform("LinuxPlayer"), RuntimePlatform::Linux);
  EXPECT_EQ(ParseRuntimePlatform("Amiga"), std::nullopt);
}

struct LaunchRecorder {
  LaunchRecorder() {
    // The opener captures this, so a LaunchRecorder has to stay where it was built for as long as
    // app may open links.
    app.SetLinkOpener([this](const std::string& url) { launched.push_back(url); });
  }
  Application app;
  std::vector<std::string> launched;
};

TEST(ApplicationTest, LinksAreRecordedInOrderAndTakenOnce) {
  LaunchRecorder recorder;
  Application& app = recorder.app;
  EXPECT_TRUE(app.OpenURL("https://example.org/a"));
  EXPECT_TRUE(app.OpenURL("market://details?id=org.example.game"));
  EXPECT_EQ(
      app.TakeOpenedUrls(),
      (std::vector<std::string>{"https://example.org/a", "market://details?id=org.example.game"}));
  EXPECT_TRUE(app.OpenURL("itms-apps://apps.apple.com/app/id1"));
  // Taking empties the pending list but not the full history: after two links, a take and one more
  // link, the second take returns one while OpenedUrls still holds three.
  EXPECT_EQ(app.TakeOpenedUrls(), (std::vector<std::string>{"itms-apps://apps.apple.com/app/id1"}));
  EXPECT_TRUE(app.TakeOpenedUrls().empty());
  EXPECT_EQ(app.OpenedUrls().size(), 3u);
  EXPECT_EQ(recorder.launched, app.OpenedUrls());
}

TEST(ApplicationTest, LinksOfOtherSchemesAreRefused) {
  const char* refused[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "",
                           "example.org",
                           "https:",
                           "ftp://example.org",
                           ":nothing",
                           "https://example.org/\nrm -rf",
                           "FILE:x"};
  for (const char* url : refused) {
    // A new recorder for each link keeps one wrongly accepted entry from failing the checks of
    // those after it. Besides foreign schemes, the list covers a missing scheme, a scheme with
    // nothing behind it and a line break inside an otherwise valid link.
    LaunchRecorder recorder;
    EXPECT_FALSE(recorder.app.OpenURL(url)) << url;
    EXPECT_TRUE(recorder.app.OpenedUrls().empty()) << url;
    EXPECT_TRUE(recorder.launched.empty()) << url;
  }
  const char* accepted[] = {"http://example.org", "HTTPS://example.org/x?y=1",
                            "market://details?id=a.b", "appstream://example.tarnwell.Game"};
  for (const char* url : accepted) EXPECT_TRUE(IsOpenableUrl(url)) << url;
}

TEST(ApplicationTest, ARefusedLinkIsARuntimeWarning) {
  Runtime runtime;
  EXPECT_FALSE(Application::Get(runtime).OpenURL("file:///etc/passwd"));
  EXPECT_EQ(runtime.TakeWarnings(),
            (std::vector<std::string>{"refused to open link 'file:///etc/passwd': only http, "
                                      "https and app-store links open"}));
}

TEST(ApplicationTest, ReachabilityCanBeSetAndCleared) {
  Application app;
  // Read first because the answer depends on the machine running the test. Clearing the override
  // with nullopt must lead back to this value.
  bool real = HasNetworkInterface();
  app.SetNetworkReachable(false);
  EXPECT_FALSE(app.IsNetworkReachable());
  app.SetNetworkReachable(true);
  EXPECT_TRUE(app.IsNetworkReachable());
  app.SetNetworkReachable(std::nullopt);
  EXPECT_EQ(app.IsNetworkReachable(), real);
}

TEST(ApplicationTest, QuitIsAFlagForTheLoop) {
  Application app;
  EXPECT_FALSE(app.IsQuitRequested());
  app.Quit();
  EXPECT_TRUE(app.IsQuitRequested());
}

TEST(ApplicationTest, TheCloseButtonQuitsUnlessAHandlerDecides) {
  Application plain;
  plain.RequestClose();
  EXPECT_TRUE(plain.IsQuitRequested());

  Application asking;
  int asked = 0;
  // A handler takes over the decision: it is called once and no quit is requested. Setting it to
  // nullptr restores the plain behaviour, where a close request quits.
  asking.SetCloseHandler([&] { ++asked; });
  asking.RequestClose();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(asking.IsQuitRequested());
  asking.SetCloseHandler(nullptr);
  asking.RequestClose();
  EXPECT_TRUE(asking.IsQuitRequested());
}

}  // namespace
}  // namespace tw
