/*
 * Checks reading, writing and joining of paths against real files, with a TempFolder in each test
 * that touches the disk. Reads must tell an empty file from one that cannot be read, and writes
 * must replace old content whole or fail with an exact message. The write failures are provoked
 * through the operating system, so the expected texts carry Linux's own error wording.
 */
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::TempFolder;

TEST(Files, ReadsAWholeFileByteForByte) {
  TempFolder folder;
  // The length 16 is given because the bytes are counted by hand: 3 for the byte order mark, 5 up
  // to the colon, 2 for the line break, 5 for the quoted character and 1 for the brace. With the
  // NUL, 14 letters and 70000 x's the file is 70031 bytes.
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
  // The optional keeps the two apart: an empty file holds a value of length 0, a missing one holds
  // none.
  EXPECT_EQ(ReadAllText(folder.Write("empty", "")), std::optional<std::string>(""));
  EXPECT_FALSE(FileExists(folder.File("missing")));
  EXPECT_FALSE(ReadAllText(folder.File("missing")).has_value());
  EXPECT_FALSE(FileExists(""));
}

TEST(Files, AFolderIsNotAFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  // Linux lets a folder be opened for reading and fails only at the read, so a successful open
  // does not prove a file.
  EXPECT_FALSE(FileExists(folder.File("sub")));
  EXPECT_FALSE(ReadAllText(folder.File("sub")).has_value());
}

// A slash is added only between two non-empty parts when the first does not already end in one.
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

TEST(WriteWholeFile, WritesEveryByteAndReplacesWhatWasThere) {
  TempFolder folder;
  const std::string path = folder.Write("shot.png", std::string(9000, 'o'));
  // The explicit 5 keeps the NUL, which a plain literal would drop.
  const std::string bytes = std::string("\x89PNG\0", 5) + std::string(70000, 'p');
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, bytes, error)) << error;
  EXPECT_EQ(ReadAllText(path), bytes);
}

// Every way a write can fail answers false with its cause, and leaves no file that looks written.
TEST(WriteWholeFile, EachFailureNamesItsCauseAndLeavesNoUnfinishedFile) {
  TempFolder folder;
  struct Case {
    std::string path;
    std::string error;
  };
  // /dev/full opens normally and fails on writing, while the other paths fail before any byte is
  // written.
  const Case cases[] = {
      {"/dev/full", "cannot write '/dev/full': No space left on device"},
      {folder.File("shot.png") + std::string(1, '\0') + ".txt",
       "the file name holds a NUL byte at byte " + std::to_string(folder.File("shot.png").size())},
      {folder.File("no/such/folder/shot.png"),
       "cannot open '" + folder.File("no/such/folder/shot.png") + "': No such file or directory"},
      {folder.Path(), "cannot open '" + folder.Path() + "': Is a directory"},
      {"", "no file name given"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteWholeFile(c.path, "bytes", error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  // A C call would stop at the NUL and create shot.png instead.
  EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png"))) << "the part before the NUL";

  // A disk that fills midway, as a file-size limit makes it: the unfinished file is removed.
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // SIGXFSZ ends the process by default; ignored, it lets the write past the limit fail with an
  // error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  // Only the soft limit drops, so it can be raised again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is checked after the limit and handler are restored, since both apply to the whole
  // process.
  const bool written = WriteWholeFile(folder.File("big.png"), std::string(20000, 'b'), error);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "cannot write '" + folder.File("big.png") + "': File too large");
  EXPECT_FALSE(std::filesystem::exists(folder.File("big.png")));
}

}  // namespace
}  // namespace tw
