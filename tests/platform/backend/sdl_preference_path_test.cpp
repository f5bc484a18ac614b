// Where the window build keeps the player's preferences: SDL's folder for the game.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/sdl/sdl_application.h"
#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::TempFolder;

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. Only
  // the name's pointer is kept, so it must outlive this object, as a literal does.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was unset before is removed again rather than left empty.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

int ModeOf(const std::string& path) {
  // The mask drops the file type bits, and -1 for a failed stat can equal no real mode.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(SdlPreferencePath, IsTheGamesFolderInTheXdgDataHomeForTheOwnerAlone) {
  TempFolder folder;
  ScopedEnv xdg("XDG_DATA_HOME", folder.File("data"));
  EXPECT_EQ(SdlPreferencePath(), folder.File("data/tarnwell/preferences.sqlite3"));
  EXPECT_EQ(ModeOf(folder.File("data/tarnwell")), 0700);
}

TEST(SdlPreferencePath, ARelativeXdgDataHomeIsIgnored) {
  TempFolder folder;
  ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
  // HOME points into the temporary folder, so the fallback path is created there and not in the
  // real home.
  ScopedEnv home("HOME", folder.Path());
  EXPECT_EQ(SdlPreferencePath(), folder.File(".local/share/tarnwell/preferences.sqlite3"));
  EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

}  // namespace
}  // namespace tw
