/*
 * Checks the making of QR codes from text to module matrix, from matrix to SVG, and from there to
 * a sprite whose file is kept in a folder for reuse. The matrix is tested by its finder patterns
 * and size, the SVG by counting the squares it draws, and the sprite by reading and overwriting
 * its file. Text that is too long or a folder that can't be made must give an empty result at the
 * step concerned.
 */
#include "platform/ui/qr_code.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tw {
namespace {

// A finder pattern: a 7 x 7 dark ring, a light ring inside it and a 3 x 3 dark core.
bool HasFinderAt(const QrMatrix& m, int left, int top) {
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      bool ring = x == 0 || y == 0 || x == 6 || y == 6;
      bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
      // Light modules are compared as well: at x = 1, y = 1 neither ring nor core applies, so a
      // dark module there fails.
      if (m.At(left + x, top + y) != (ring || core)) return false;
    }
  }
  return true;
}

int CountOf(const std::string& haystack, const std::string& needle) {
  int n = 0;
  // Goes on one character after each match, so overlapping matches would count too; the path piece
  // searched for here can't overlap itself.
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1))
    ++n;
  return n;
}

TEST(QrCode, ShortTextMakesASmallCodeWithItsThreeFinderPatterns) {
  auto code = EncodeQrCode("https://example.org/tarnwell");
  // Stops the test here on failure, since the lines below read through the result. Sizes grow by 4
  // a version from 21, so version 3 has 21 + 2 x 4 = 29.
  ASSERT_TRUE(code);
  // 28 bytes at medium correction need version 3: 29 modules a side.
  EXPECT_EQ(code->size, 29);
  EXPECT_TRUE(HasFinderAt(*code, 0, 0));
  EXPECT_TRUE(HasFinderAt(*code, code->size - 7, 0));
  EXPECT_TRUE(HasFinderAt(*code, 0, code->size - 7));
  // The fourth corner has no finder, which is how a reader tells which way up the code is.
  EXPECT_FALSE(HasFinderAt(*code, code->size - 7, code->size - 7));
}

TEST(QrCode, TextPastTheLargestCodeIsRefused) {
  // Even the largest code holds fewer than 3000 bytes, so 4000 fail whatever the version.
  EXPECT_FALSE(EncodeQrCode(std::string(4000, 'x')));
  EXPECT_FALSE(MakeQrCodeSprite(std::string(4000, 'x'), ::testing::TempDir() + "qr_refused"));
}

TEST(QrCode, TheSvgDrawsOneSquarePerDarkModuleInsideAQuietZone) {
  auto code = EncodeQrCode("Tarnwell");
  ASSERT_TRUE(code);
  int dark = 0;
  for (bool d : code->dark) dark += d;
  std::string svg = QrCodeSvg(*code);
  EXPECT_EQ(CountOf(svg, "h1v1h-1z"), dark);
  // Four light modules on each side make the quiet zone.
  int side = code->size + 8;
  EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) + "\""),
            std::string::npos);
  // The top-left module belongs to a finder ring and so is dark for any text, which makes its
  // square certain to be there.
  EXPECT_NE(svg.find("M4 4h1v1h-1z"), std::string::npos)
      << "the top-left module sits inside the quiet zone";
}

TEST(QrCode, TheSpriteFileIsWrittenOnceAndReused) {
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "qr_cache_test";
  // A file left by an earlier run would be reused and spoil the first check.
  std::filesystem::remove_all(folder);
  // Neither the folder nor "nested" exists now, so the call has to make both levels.
  SpritePtr first = MakeQrCodeSprite("https://example.org/a", (folder / "nested").string());
  ASSERT_TRUE(first);
  ASSERT_TRUE(std::filesystem::is_regular_file(first->file));
  std::stringstream content;
  content << std::ifstream(first->file).rdbuf();
  EXPECT_EQ(content.str(), QrCodeSvg(*EncodeQrCode("https://example.org/a")));

  // A later call for the same text takes the file as it stands.
  { std::ofstream(first->file) << "kept"; }
  // The stream above closed at the end of its statement, so "kept" is on disk. Finding it
  // unchanged afterwards proves that the file was not written again.
  SpritePtr again = MakeQrCodeSprite("https://example.org/a", (folder / "nested").string());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file, first->file);
  std::stringstream kept;
  kept << std::ifstream(again->file).rdbuf();
  EXPECT_EQ(kept.str(), "kept");

  SpritePtr other = MakeQrCodeSprite("https://example.org/b", (folder / "nested").string());
  ASSERT_TRUE(other);
  EXPECT_NE(other->file, first->file);
  std::filesystem::remove_all(folder);
}

TEST(QrCode, AFolderThatCannotBeMadeGivesNoSprite) {
  std::filesystem::path blocker = std::filesystem::path(::testing::TempDir()) / "qr_blocker_file";
  { std::ofstream(blocker) << "a file, not a folder"; }
  // The parent is a regular file, so no folder can be created below it.
  EXPECT_FALSE(MakeQrCodeSprite("x", (blocker / "cache").string()));
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace tw
