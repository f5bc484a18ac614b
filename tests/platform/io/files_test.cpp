/*
 * Checks the file helpers against real files in a temporary folder: reading returns the exact
 * bytes or nothing, and joining paths works on text alone, so web addresses pass through it too.
 */
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::TempFolder;

TEST(Files, ReadsAWholeFileByteForByte) {
  TempFolder folder;
  // The length 16 counts the three-byte mark, the CR LF and the three-byte character. With the
  // zero byte, 14 letters and spaces, and 70000 x's, the file has 70031 bytes.
  const std::string content = std::string("\xEF\xBB\xBF{\"a\":\r\n\"\xE8\xAF\xAD\"}", 16) +
                              std::string(1, '\0') + "after the zero" + std::string(70000, 'x');
  const std::string path = folder.Write("table.json", content);
  ASSERT_TRUE(FileExists(path));
  auto text = ReadAllText(path);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, content);
}

TEST(Files, EmptyFileIsEmptyTextAndMissingIsNothing) {
  TempFolder folder;
  // An empty file gives an optional holding "", so callers can tell it from a missing one.
  EXPECT_EQ(ReadAllText(folder.Write("empty", "")), std::optional<std::string>(""));
  EXPECT_FALSE(FileExists(folder.File("missing")));
  EXPECT_FALSE(ReadAllText(folder.File("missing")).has_value());
  EXPECT_FALSE(FileExists(""));
}

TEST(Files, AFolderIsNotAFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  EXPECT_FALSE(FileExists(folder.File("sub")));
  // Linux lets a folder be opened for reading, so a successful open alone would not prove a file.
  EXPECT_FALSE(ReadAllText(folder.File("sub")).has_value());
}

TEST(PathCombine, JoinsWithOneSeparator) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"data", "Tarnwell_en.json", "data/Tarnwell_en.json"},
      {"data/", "Tarnwell_en.json", "data/Tarnwell_en.json"},
      {"/opt/tarnwell/data", "sub/file", "/opt/tarnwell/data/sub/file"},
      {"data", "/abs/file", "/abs/file"},  // an absolute second part wins
      {"", "file", "file"},
      {"data", "", "data"},
      {"", "", ""},
      {"http://host/data", "Tarnwell_zh.json", "http://host/data/Tarnwell_zh.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathCombine(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace tw
