/*
 * Drives a Driver with JSON lines and checks that the "warnings" op hands over what the Runtime
 * has gathered, oldest first, and empties it. A "step" line advances the headless backend by one
 * frame through Host, so what a component throws there is waiting for the next "warnings" line.
 * Runtime, backend, host and driver are built in that order because each takes a reference to an
 * earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/backend/headless/headless_backend.h"
#include "platform/driver/driver.h"
#include "platform/io/temp_folder.h"

namespace tw {
namespace {

class Thrower : public Component {
  TW_COMPONENT(Thrower, Component)
 public:
  // The exception must not escape the step: it comes back as a warning made of object path, type,
  // method and what().
  void OnFrame() override { throw std::runtime_error("out of cards"); }
};

class Host final : public DriverHost {
 public:
  explicit Host(HeadlessBackend& backend) : backend_(backend) {}
  void RunFrame() override { backend_.Step(1); }
  double FrameDelta() const override { return backend_.FrameSeconds(); }
  bool Screenshot(const std::string&, std::string&) override { return false; }

 private:
  // Not owned, so the backend has to outlive the host.
  HeadlessBackend& backend_;
};

TEST(DriverWarnings, HandsOverEachWarningOnceInOrder) {
  Runtime runtime;
  HeadlessBackend backend(runtime, {});
  Host host(backend);
  Driver driver(runtime, host);
  runtime.Warn("first");
  runtime.Build([&] { runtime.CreateObject("Board").AddChild("Card").AddComponent<Thrower>(); });
  auto answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "step"})"));
  answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "warnings"})"));
  ASSERT_TRUE(answer["ok"]) << answer;
  EXPECT_EQ(answer["lines"],
            nlohmann::json({"first", "Board/Card: Thrower.OnFrame threw: out of cards"}));
  answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "warnings"})"));
  EXPECT_TRUE(answer["lines"].empty()) << answer;
  answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "log"})"));
  EXPECT_TRUE(answer["lines"].empty()) << "warnings stay out of the debug log";
}

// The store's messages, from opening the file to a value it refuses later, reach the driver.
TEST(DriverWarnings, ThePreferenceStoresMessagesAreAmongThem) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("preferences.sqlite3");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // backend opens the file.
  std::ofstream(path) << "not a database, and long enough to be read as one of no kind at all";
  Runtime runtime;
  testing::internal::CaptureStderr();
  HeadlessBackend backend(runtime, {.prefsFile = path});
  Host host(backend);
  Driver driver(runtime, host);
  auto answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "warnings"})"));
  // No step has run yet, so this line stems from setting up over the damaged file.
  ASSERT_EQ(answer["lines"].size(), 1u) << answer;
  EXPECT_NE(answer["lines"][0].get<std::string>().find("is damaged"), std::string::npos) << answer;

  runtime.Prefs().SetFloat("RATIO", std::nanf(""));
  driver.HandleLine(R"({"op": "step"})");
  testing::internal::GetCapturedStderr();
  answer = nlohmann::json::parse(driver.HandleLine(R"({"op": "warnings"})"));
  // One line again, not two: the first read took the damage message away.
  ASSERT_EQ(answer["lines"].size(), 1u) << answer;
  EXPECT_NE(answer["lines"][0].get<std::string>().find("\"RATIO\" was not saved"),
            std::string::npos)
      << answer;
}

}  // namespace
}  // namespace tw
