// The English table compiled into the game is the shipped file, and the texts authored from it
// are its own.

#include "localisation/authored_english.h"

#include <gtest/gtest.h>

#include "platform/io/files.h"

namespace tw {
namespace {

TEST(AuthoredEnglish, TheCompiledTableIsTheShippedFile) {
  auto shipped = ReadAllText(PathCombine(TARNWELL_SOURCE_DATA_DIR, "Tarnwell_en.json"));
  ASSERT_TRUE(shipped);
  EXPECT_EQ(ShippedEnglishTable(), *shipped) << "a build made before the table last changed";
}

TEST(AuthoredEnglish, AKeyGivesItsTextAndAnUnknownOneNothing) {
  EXPECT_TRUE(AuthoredEnglish("ABOUT_CONTENT").starts_with("Tarnwell Match is a memory game"));
  EXPECT_EQ(AuthoredEnglish("PRIVACY_REMOVAL_DEVICE"),
            "Removing the game removes everything it has stored.");
  EXPECT_EQ(AuthoredEnglish("NO_SUCH_KEY"), "");
}

}  // namespace
}  // namespace tw
