/*
 * Checks that the warning from opening a scene nobody registered lands in the log's warning list,
 * not among the lines TakeLines hands out, and that taking the lines empties them.
 */
#include <gtest/gtest.h>

#include "platform/core/debug_log.h"
#include "platform/core/runtime.h"

namespace tw {
namespace {

TEST(DebugLog, WarningsStayOutOfTheLinesTheDriverReads) {
  Runtime rt;
  rt.Log().SetEcho(false);
  rt.Log().Log("first");
  rt.OpenScene("NoSuchScene");
  rt.Log().Log("second");
  EXPECT_EQ(rt.Log().TakeLines(), (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(rt.Log().Warnings().size(), 1u);
  EXPECT_NE(rt.Log().Warnings()[0].find("NoSuchScene"), std::string::npos);
  EXPECT_TRUE(rt.Log().TakeLines().empty()) << "taken lines are gone";
}

}  // namespace
}  // namespace tw
