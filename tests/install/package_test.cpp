// The Debian package as a player's system holds it: its dependencies, its files in their places,
// and the installed game running headless on the data it brought.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver_client.h"
#include "installed_tree.h"
#include "run_program.h"

namespace tw::install_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Text that is only white space, or empty, gives an empty string; the test on begin comes before
// the subtraction is used.
std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\n");
  size_t end = text.find_last_not_of(" \t\n");
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// The package names of a Depends field: "a (>= 1), b | c" gives a, b and c.
std::set<std::string> DependencyNames(const std::string& field) {
  std::set<std::string> names;
  std::string item;
  std::istringstream in(field);
  while (std::getline(in, item, ',')) {
    std::istringstream alternatives(item);
    std::string alternative;
    while (std::getline(alternatives, alternative, '|')) {
      // The version condition is cut off before trimming, so the space in front of the parenthesis
      // goes too. Without a parenthesis the search gives npos and the whole alternative is kept.
      std::string name = Trim(alternative.substr(0, alternative.find('(')));
      // An architecture qualifier is dropped as well: "python3:any" is stored as python3.
      if (!name.empty()) names.insert(name.substr(0, name.find(':')));
    }
  }
  return names;
}

std::string ControlField(const std::string& field) {
  ProgramRun run = RunProgram({"dpkg-deb", "--field", kPackageFile.string(), field});
  // A failed expectation is recorded but does not stop the test, so the caller goes on with
  // whatever dpkg-deb printed.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Trimming removes the newline after the value, which lets callers compare the field exactly.
  return Trim(run.output);
}

TEST(Package, DependsOnTheLibrariesTheGameAlwaysLinksAndTheFontsItDraws) {
  const std::set<std::string> depends = DependencyNames(ControlField("Depends"));
  for (const char* needed : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0",
                             "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0",
                             "libcurl4", "libfontconfig1", "fonts-dejavu-core", "fonts-noto-cjk"})
    EXPECT_TRUE(depends.count(needed)) << needed << " missing from: " << ControlField("Depends");
}

// The package that holds `library` (a path the loader found), whichever of /lib and /usr/lib it
// names; empty when no package does.
std::string PackageOf(const std::string& library) {
  // The package database may record a library under /usr/lib while the loader reports it under
  // /lib. A path that already starts with /usr is simply not found on the second try.
  for (const std::string& path : {library, "/usr" + library}) {
    ProgramRun run = RunProgram({"dpkg-query", "--search", path});
    // The answer looks like "libc6:amd64: /usr/lib/...", so cutting at the first colon or comma
    // leaves libc6.
    if (run.exitCode == 0) return run.output.substr(0, run.output.find_first_of(":,"));
  }
  return "";
}

TEST(Package, DependsOnThePackageOfEveryLibraryTheInstalledGameLinks) {
  const std::string game = kGame.string();
  // The two tools answer different questions. readelf names the libraries the program itself asks
  // for, while ldd also lists those that its libraries pull in but says where each one was found.
  // The loop takes the names from the first and looks up their paths in the second.
  ProgramRun linked = RunProgram({"readelf", "--dynamic", game});
  ASSERT_EQ(linked.exitCode, 0) << linked.output;
  ProgramRun found = RunProgram({"ldd", game});
  ASSERT_EQ(found.exitCode, 0) << found.output;
  const std::set<std::string> depends = DependencyNames(ControlField("Depends"));
  // From "(NEEDED) Shared library: [libc.so.6]" the group takes libc.so.6.
  const std::regex needed("\\(NEEDED\\)[^\\[]*\\[([^\\]]+)\\]");
  int count = 0;
  for (std::sregex_iterator i(linked.output.begin(), linked.output.end(), needed), end; i != end;
       ++i, ++count) {
    const std::string soname = (*i)[1];
    std::smatch where;
    // The dots and plus signs of the name are escaped, so "libstdc++.so.6" is searched as
    // "libstdc\+\+\.so\.6"; unescaped, the plus signs would be read as repetition. The tab in
    // front keeps the name from matching the tail of a longer one.
    ASSERT_TRUE(std::regex_search(
        found.output, where,
        std::regex("\\t" + std::regex_replace(soname, std::regex("[.+]"), "\\$&") + " => (\\S+)")))
        << soname << " is not found by the loader";
    // When no package owns the file the name is empty. DependencyNames never stores an empty name,
    // so the expectation below fails for it.
    const std::string package = PackageOf(where[1]);
    EXPECT_TRUE(depends.count(package)) << soname << " comes from '" << package << "'";
  }
  EXPECT_GE(count, 5) << linked.output;
}

TEST(Package, NamesOnlyPackagesThatExist) {
  // Every dependency is installed here, where the game was built and runs.
  for (const std::string& name : DependencyNames(ControlField("Depends"))) {
    // The arguments reach dpkg-query without a shell, so "${Status}" arrives as written and needs
    // no quoting.
    ProgramRun run = RunProgram({"dpkg-query", "--show", "--showformat=${Status}", name});
    EXPECT_EQ(run.output, "install ok installed") << name;
  }
}

TEST(Package, IsAGameOfTheProjectsVersion) {
  EXPECT_EQ(ControlField("Package"), "tarnwell");
  EXPECT_EQ(ControlField("Version"), TARNWELL_VERSION);
  EXPECT_EQ(ControlField("Section"), "games");
  // Where Debian's games section puts the program.
  EXPECT_EQ(kGame, kUsr / "games/tarnwell");
}

TEST(Package, DescriptionLinesFitEightyColumns) {
  std::istringstream description(ControlField("Description"));
  // The field holds the one-line synopsis followed by the long description, so at least two lines
  // means that both are there.
  int count = 0;
  for (std::string line; std::getline(description, line); ++count)
    EXPECT_LT(line.size(), 80u) << line;
  EXPECT_GE(count, 2);
}

// The tags of lintian's output ("E: tarnwell: no-copyright-file") that are errors or warnings.
std::vector<std::string> LintianFaults(const std::string& output) {
  std::vector<std::string> faults;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) faults.push_back(line);
  return faults;
}

TEST(Package, LintianFindsNoErrorOrWarning) {
  if (!HasProgram("lintian")) GTEST_SKIP() << "lintian is not installed";
  // Debian's checks wherever this runs; the machine's own settings left out; as root in CI.
  ProgramRun run = RunProgram({"lintian", "--no-cfg", "--profile", "debian", "--allow-root",
                               "--fail-on", "error,warning", kPackageFile.string()});
  // The tags are compared before the exit code so that a failure shows which ones lintian raised.
  EXPECT_EQ(LintianFaults(run.output), std::vector<std::string>()) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Package, PutsEveryFileInItsPlaceUnderUsr) {
  std::vector<fs::path> expected = {
      "games/tarnwell",
      "share/tarnwell/Tarnwell_en.json",
      "share/tarnwell/Tarnwell_zh.json",
      "share/tarnwell/Tarnwell_jp.json",
      "share/tarnwell/sprites/cards/back.svg",
      "share/applications/" + kAppId + ".desktop",
      "share/metainfo/" + kAppId + ".metainfo.xml",
      "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
      "share/man/man6/tarnwell.6.gz",
      "share/doc/tarnwell/copyright",
      "share/doc/tarnwell/changelog.gz",
  };
  std::istringstream sizes(TARNWELL_ICON_SIZES);
  for (std::string size; std::getline(sizes, size, ',');)
    expected.push_back("share/icons/hicolor/" + size + "x" + size + "/apps/" + kAppId + ".png");
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(kUsr / file)) << file;
  // The player is usually neither the file's owner nor in its group, so the permission that counts
  // is the one for others.
  EXPECT_TRUE((fs::status(kGame).permissions() & fs::perms::others_exec) != fs::perms::none);
  // Only the top level of the unpacked root is walked: a single entry such as "etc" beside "usr"
  // is enough to fail.
  for (const fs::directory_entry& top : fs::directory_iterator(kRoot))
    EXPECT_EQ(top.path().filename(), "usr") << "outside /usr: " << top.path();
}

TEST(InstalledGame, PrintsTheProjectVersion) {
  ProgramRun run = RunProgram({kGame.string(), "--version"});
  EXPECT_EQ(run.exitCode, 0);
  // Standard error is part of the output, so this also requires the game to print nothing but its
  // version line.
  EXPECT_EQ(run.output, std::string("tarnwell ") + TARNWELL_VERSION + "\n");
}

// A string-table entry that only the installed copy has, so that a game reading the source
// tree's data (or none) cannot pass.
class InstalledStringTable {
 public:
  InstalledStringTable()
      : path_(kUsr / "share/tarnwell/Tarnwell_en.json"), original_(ReadFile(path_)) {
    // Parsing comes before the file is opened for writing. If it throws, the installed table is
    // still untouched, which matters because the destructor does not run for an object whose
    // constructor failed.
    json table = json::parse(original_);
    table["items"].push_back({{"key", "INSTALLED_CHECK"}, {"value", "read from the package"}});
    std::ofstream(path_, std::ios::binary) << table.dump();
  }
  // The original bytes are written back rather than the parsed table, so the unpacked tree is the
  // same for the tests that follow. This also happens when an assertion leaves the test early.
  ~InstalledStringTable() { std::ofstream(path_, std::ios::binary) << original_; }

 private:
  // The path has to stay declared before the text: members are initialised in this order, and the
  // text is read from the path.
  fs::path path_;
  std::string original_;
};

TEST(InstalledGame, RunsHeadlessOnTheDataBesideIt) {
  // The marker is declared before the game client, so it is written before the client is created
  // and, as locals are destroyed in reverse, restored only after the client is gone.
  InstalledStringTable marked;
  e2e::DriverClient game({"--scene", "StartUp"});
  // The marker is in Tarnwell_en.json alone, so the check below depends on language 0 loading that
  // table.
  json answer = game.Send({{"op", "prefs"}, {"set", "Screen_Language"}, {"int", 0}});
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer;
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(game.Step()["ok"].get<bool>());
  json strings = game.Inspect("LocalizationManager", "LocalizationManager");
  ASSERT_TRUE(strings["ok"].get<bool>()) << strings;
  EXPECT_EQ(strings["fields"]["isReady"], true);
  // The field carries the table's text as one string, so the marker is looked for as a substring
  // and not as a parsed entry.
  EXPECT_NE(strings["fields"]["dataAsJson"].get<std::string>().find("read from the package"),
            std::string::npos);
  EXPECT_TRUE(game.Send({{"op", "quit"}})["ok"].get<bool>());
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace tw::install_test
