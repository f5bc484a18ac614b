// The installed manual page: every option the game takes, the game's version, and clean roff.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "installed_tree.h"
#include "run_program.h"

namespace tw::install_test {
namespace {

const std::filesystem::path kManualPage = kUsr / "share/man/man6/tarnwell.6.gz";

TEST(ManualPage, IsGzippedAsDebianWants) {
  EXPECT_EQ(GzipFault(kManualPage), "");
}

TEST(ManualPage, ListsEveryOptionOfHelp) {
  ProgramRun help = RunProgram({TARNWELL_BUILT_EXECUTABLE, "--help"});
  ASSERT_EQ(help.exitCode, 0) << help.output;
  std::set<std::string> options;
  // An option counts only at the start of the text or after white space, so the hyphen in a word
  // such as "built-in" does not start one. The second group leaves that white space out.
  const std::regex option("(^|\\s)(--?[a-z][a-z-]*)");
  for (std::sregex_iterator i(help.output.begin(), help.output.end(), option), end; i != end; ++i)
    options.insert((*i)[2]);
  // The loop below checks only what was found here, so a change in the help's layout that hid the
  // options would otherwise pass unnoticed.
  ASSERT_GE(options.size(), 10u) << help.output;

  const std::string page = ReadGzipped(kManualPage);
  for (const std::string& name : options) {
    // roff writes each '-' of an option as "\-".
    std::string roff;
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // The name "--help" is "\-\-help" in roff, and the replacement doubles both backslashes so
    // that the regex takes them literally. The character required after the name stops an option
    // from being satisfied by a longer one that begins the same way.
    const std::regex listed("\\.(B|BI|BR) " + std::regex_replace(roff, std::regex("\\\\"), "\\\\") +
                            "([ ,\"]|\n)");
    EXPECT_TRUE(std::regex_search(page, listed)) << name << " is not in the manual page";
  }
}

TEST(ManualPage, NamesTheProjectVersion) {
  EXPECT_NE(
      ReadGzipped(kManualPage).find(std::string("\"Tarnwell Match ") + TARNWELL_VERSION + "\""),
      std::string::npos);
}

TEST(ManualPage, NamesTheDataWhereThePackagePutsIt) {
  const std::string page = ReadGzipped(kManualPage);
  for (const char* table : {"Tarnwell_en.json", "Tarnwell_zh.json", "Tarnwell_jp.json"})
    EXPECT_NE(page.find(std::string(".I /usr/share/tarnwell/") + table + "\n"), std::string::npos)
        << table;
}

TEST(ManualPage, FormatsWithoutWarnings) {
  if (!HasProgram("groff")) GTEST_SKIP() << "groff is not installed";
  const std::filesystem::path page = std::filesystem::path(testing::TempDir()) / "tarnwell.6";
  std::ofstream(page, std::ios::binary) << ReadGzipped(kManualPage);
  // The -z option suppresses the formatted page, so what remains in the output is diagnostics, and
  // -ww turns on every warning. That is why the output has to be empty.
  ProgramRun run = RunProgram({"groff", "-man", "-ww", "-z", "-t", page.string()});
  std::filesystem::remove(page);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace tw::install_test
