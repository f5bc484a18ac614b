// The installed desktop entry, metainfo and icons: valid for the desktop's own tools (which need
// no network here), and true to the build that made them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "installed_tree.h"
#include "run_program.h"

namespace tw::install_test {
namespace {

namespace fs = std::filesystem;

const fs::path kDesktopEntry = kUsr / "share/applications" / (kAppId + ".desktop");
const fs::path kMetainfo = kUsr / "share/metainfo" / (kAppId + ".metainfo.xml");

// Width and height from a PNG's header; {0, 0} for anything else.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and its type at
  // byte 12, so the width and height of IHDR end at byte 24. The size test comes first and keeps
  // the reads below inside the string. ReadFile gives an empty string for a file it cannot open,
  // so a missing image also ends as {0, 0}.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto big = [&](size_t at) {
    std::uint32_t value = 0;
    // PNG stores its numbers with the high byte first: 00 00 01 00 becomes 256. The cast to
    // unsigned char matters because a plain char of 0x80 or more may be negative and would set all
    // the higher bits.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return int(value);
  };
  return {big(16), big(20)};
}

TEST(DesktopFiles, TheDesktopEntryValidates) {
  if (!HasProgram("desktop-file-validate"))
    GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
  ProgramRun run = RunProgram({"desktop-file-validate", kDesktopEntry.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The output holds standard error as well as standard output, so a remark on either one fails
  // the test even when the exit code is 0.
  EXPECT_EQ(run.output, "") << "warnings count too";
}

TEST(DesktopFiles, TheDesktopEntryIsABoardGameStartingTheInstalledProgram) {
  const std::string entry = ReadFile(kDesktopEntry);
  // The newlines on both sides make this match a whole line, so an extra category or a longer key
  // that ends in "Categories" does not pass.
  EXPECT_NE(entry.find("\nCategories=Game;BoardGame;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=tarnwell\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
  EXPECT_TRUE(fs::is_regular_file(kGame));
}

// The lines of appstreamcli's output that note something, pedantic notes included
// ("P: org.tarnwell.match:3: cid-contains-uppercase-letter").
std::vector<std::string> AppstreamNotes(const std::string& output) {
  std::vector<std::string> notes;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, std::regex("^\\s*[EWIP]: "))) notes.push_back(line);
  return notes;
}

TEST(DesktopFiles, TheMetainfoValidatesWithoutANote) {
  if (!HasProgram("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is not installed";
  ProgramRun run = RunProgram(
      {"appstreamcli", "validate", "--no-net", "--pedantic", "--explain", kMetainfo.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The exit code can be 0 although informational or pedantic notes were printed, so the notes are
  // checked separately.
  EXPECT_EQ(AppstreamNotes(run.output), std::vector<std::string>()) << run.output;
}

TEST(DesktopFiles, TheInstalledTreeValidatesWithoutANote) {
  // The metainfo, the desktop entry it launches and the icon, checked together.
  if (!HasProgram("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is not installed";
  ProgramRun run = RunProgram(
      {"appstreamcli", "validate-tree", "--no-net", "--pedantic", "--explain", kRoot.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(AppstreamNotes(run.output), std::vector<std::string>()) << run.output;
}

TEST(DesktopFiles, TheIdIsLowerCaseAndNamesTheEntryAndTheIcon) {
  EXPECT_EQ(kAppId, "org.tarnwell.match");
  const std::string metainfo = ReadFile(kMetainfo);
  EXPECT_NE(metainfo.find("<id>" + kAppId + "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
            std::string::npos);
}

TEST(DesktopFiles, TheNewestReleaseIsTheProjectVersion) {
  // Releases are listed newest first; a new version needs its release notes.
  std::smatch match;
  const std::string metainfo = ReadFile(kMetainfo);
  // The search stops at the first match, which is the topmost release. The match refers into the
  // metainfo string, so that string has to be a named variable that outlives it.
  ASSERT_TRUE(std::regex_search(metainfo, match, std::regex("<release version=\"([^\"]+)\"")));
  EXPECT_EQ(match[1], TARNWELL_VERSION);
}

TEST(DesktopFiles, EveryScreenshotNamedIsOneTheBuildMade) {
  const std::string metainfo = ReadFile(kMetainfo);
  // The pattern fixes the order caption, then image, and width before height. A screenshot written
  // differently is not matched here and shows up as a difference in the counts at the end.
  const std::regex image(
      "<screenshot[^>]*>\\s*<caption>[^<]+</caption>\\s*"
      "<image type=\"source\" width=\"(\\d+)\" height=\"(\\d+)\">([^<]+)</image>");
  // The slash belongs to the prefix so that what remains of the URL is a relative path; a leading
  // slash would make the path join below drop the screenshot directory.
  const std::string base = std::string(TARNWELL_SCREENSHOT_URL) + "/";
  int count = 0;
  for (std::sregex_iterator i(metainfo.begin(), metainfo.end(), image), end; i != end; ++i) {
    ++count;
    const std::string url = (*i)[3];
    // This is an assertion and not an expectation because the next line cuts off the prefix by its
    // length, which throws when the URL is shorter than that.
    ASSERT_EQ(url.rfind(base, 0), 0u) << url;
    const fs::path made = fs::path(TARNWELL_SCREENSHOT_DIR) / url.substr(base.size());
    EXPECT_EQ(PngSize(made), std::make_pair(std::stoi((*i)[1]), std::stoi((*i)[2]))) << made;
  }
  EXPECT_GE(count, 1);
  // Each screenshot has its caption: one match a screenshot.
  const std::regex screenshot("<screenshot[ >]");
  // The space or ">" after the name keeps the enclosing "screenshots" element out of the count.
  EXPECT_EQ(count, std::distance(std::sregex_iterator(metainfo.begin(), metainfo.end(), screenshot),
                                 std::sregex_iterator()));
}

TEST(DesktopFiles, EveryIconIsOfItsSize) {
  std::istringstream sizes(TARNWELL_ICON_SIZES);
  for (std::string size; std::getline(sizes, size, ',');) {
    const fs::path icon =
        kUsr / "share/icons/hicolor" / (size + "x" + size) / "apps" / (kAppId + ".png");
    EXPECT_EQ(PngSize(icon), std::make_pair(std::stoi(size), std::stoi(size))) << icon;
  }
}

}  // namespace
}  // namespace tw::install_test
