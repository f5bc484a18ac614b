// The package's copyright file and changelog: in the formats Debian reads, true to LICENSE, and
// the same releases as the metainfo.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "installed_tree.h"
#include "run_program.h"

namespace tw::install_test {
namespace {

namespace fs = std::filesystem;

const fs::path kCopyright = kDocs / "copyright";
const fs::path kChangelog = kDocs / "changelog.gz";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Copyright, IsMachineReadableAndMit) {
  const std::string copyright = ReadFile(kCopyright);
  // Searching backwards from position 0 can match only at the very start, so the Format line has
  // to be the first line of the file.
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u)
      << copyright;
  EXPECT_NE(copyright.find("\n\nFiles: *\nCopyright: 2026-2027 The Tarnwell Match developers\n"
                           "License: MIT\n"),
            std::string::npos)
      << copyright;
}

TEST(Copyright, HoldsTheWholeLicence) {
  // The licence of the copyright file, its continuation lines unindented and " ." made empty.
  const std::string copyright = ReadFile(kCopyright);
  // The 14 used below is the length of this search text, both newlines included. The two have to
  // change together, or the licence text would start in the wrong place.
  const size_t field = copyright.find("\nLicense: MIT\n");
  ASSERT_NE(field, std::string::npos) << copyright;
  std::string text;
  for (const std::string& line : Lines(copyright.substr(field + 14))) {
    // A field's continuation lines begin with a space, so an empty line or the next field ends the
    // licence.
    if (line.empty() || line[0] != ' ') break;
    // Only one space is removed, so deeper indentation inside the licence survives to be compared.
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  const std::string license = ReadFile(TARNWELL_LICENSE_FILE);
  const std::string notice = "Copyright (c) 2026-2027 The Tarnwell Match developers\n\n";
  const size_t body = license.find(notice);
  ASSERT_NE(body, std::string::npos) << license;
  // The comparison runs to the end of LICENSE. Every collected line gets a newline, so LICENSE has
  // to end in exactly one.
  EXPECT_EQ(text, license.substr(body + notice.size()));
  EXPECT_NE(text.find("Permission is hereby granted, free of charge"), std::string::npos);
}

TEST(Changelog, IsGzippedAsDebianWants) {
  EXPECT_EQ(GzipFault(kChangelog), "");
}

TEST(Changelog, DpkgReadsItsTopEntryAsThePackageVersion) {
  const fs::path plain = fs::path(testing::TempDir()) / "changelog";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before dpkg-parsechangelog opens it.
  std::ofstream(plain, std::ios::binary) << ReadGzipped(kChangelog);
  ProgramRun run =
      RunProgram({"dpkg-parsechangelog", "--file", plain.string(), "--show-field", "Version"});
  fs::remove(plain);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Anything but the version is a complaint about the format.
  EXPECT_EQ(run.output, std::string(TARNWELL_VERSION) + "\n");
}

TEST(Changelog, LinesFitEightyColumns) {
  // The trailer (" -- maintainer  date") has a fixed form and names whoever maintains the
  // package, so only the entries' own lines are held to it.
  const std::vector<std::string> lines = Lines(ReadGzipped(kChangelog));
  // ReadGzipped returns an empty string when gzip fails; without this check the loop would then
  // have no lines to test and would pass.
  ASSERT_GE(lines.size(), 4u);
  for (const std::string& line : lines) {
    if (line.rfind(" -- ", 0) == 0) continue;
    // The size is in bytes, so a line may hold at most 79, and a character outside ASCII counts as
    // several.
    EXPECT_LT(line.size(), 80u) << line;
  }
}

struct Release {
  std::string version;
  std::string date;  // as the metainfo writes it: 2026-12-23
  // Comparing both members is what lets the two release lists be checked with a single EXPECT_EQ.
  bool operator==(const Release&) const = default;
};

// GoogleTest prints the lists through this operator when they differ, for example "1.0 of
// 2026-12-23" for a version 1.0, instead of dumping raw bytes.
std::ostream& operator<<(std::ostream& out, const Release& release) {
  return out << release.version << " of " << release.date;
}

// "Wed, 23 Dec 2026 00:00:00 +0000" as 2026-12-23, when the weekday is that date's; else empty.
std::string IsoDate(const std::string& trailerDate) {
  // Sunday has to stay first: the list is indexed by the weekday's C encoding, in which Sunday is
  // 0 and Saturday is 6.
  static const std::vector<std::string> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                     "Thu", "Fri", "Sat"};
  static const std::vector<std::string> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::smatch match;
  if (!std::regex_match(trailerDate, match,
                        std::regex("(\\w{3}), (\\d\\d) (\\w{3}) (\\d{4}) \\d\\d:\\d\\d:\\d\\d "
                                   "[+-]\\d{4}")))
    return "";
  // The position in the list gives the month once 1 is added: "Dec" is at index 11 and becomes 12.
  const auto month = std::find(kMonths.begin(), kMonths.end(), match[3].str());
  if (month == kMonths.end()) return "";
  const std::chrono::year_month_day day{std::chrono::year(std::stoi(match[4])),
                                        std::chrono::month(unsigned(month - kMonths.begin() + 1)),
                                        std::chrono::day(unsigned(std::stoi(match[2])))};
  // The date's validity is tested before its weekday is computed, so 31 Feb is turned away here
  // and never converted to a day count. "Thu, 23 Dec 2026" is turned away by the second test,
  // since that day is a Wednesday.
  if (!day.ok() ||
      kWeekdays[std::chrono::weekday(std::chrono::sys_days(day)).c_encoding()] != match[1])
    return "";
  char iso[16];
  std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                unsigned(day.day()));
  return iso;
}

TEST(Changelog, HasTheReleasesOfTheMetainfoNewestFirst) {
  const std::string changelog = ReadGzipped(kChangelog);
  std::vector<Release> entries;
  // The lazy middle part stops at the first trailer, so an entry cannot swallow the next one. The
  // two spaces before the last group separate the maintainer from the date. An entry with another
  // distribution or urgency is not collected and leaves the lists unequal.
  const std::regex entry(
      "(?:^|\n)tarnwell \\(([^)]+)\\) unstable; urgency=medium\n[\\s\\S]*?\n -- [^\n]+  ([^\n]+)");
  // A date that IsoDate rejects is stored as an empty string, which can equal no metainfo date
  // because the pattern for those needs at least one character.
  for (std::sregex_iterator i(changelog.begin(), changelog.end(), entry), end; i != end; ++i)
    entries.push_back({(*i)[1], IsoDate((*i)[2])});

  const std::string metainfo = ReadFile(kUsr / "share/metainfo" / (kAppId + ".metainfo.xml"));
  std::vector<Release> releases;
  const std::regex release("<release version=\"([^\"]+)\" date=\"([^\"]+)\"");
  for (std::sregex_iterator i(metainfo.begin(), metainfo.end(), release), end; i != end; ++i)
    releases.push_back({(*i)[1], (*i)[2]});

  // Two empty lists would compare equal, so at least one release has to be found before the
  // comparison means anything.
  ASSERT_GE(releases.size(), 1u) << metainfo;
  // Vector equality covers the order and the number of releases as well as their versions and
  // dates.
  EXPECT_EQ(entries, releases) << changelog;
}

}  // namespace
}  // namespace tw::install_test
