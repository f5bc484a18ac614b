#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/backend/headless/headless_backend.h"
#include "platform/driver/driver.h"

namespace tw {
namespace {

class Thrower : public Component {
  TW_COMPONENT(Thrower, Component)
 public:
  void OnFrame() override { throw std::runtime_error("out of cards"); }
};

class Host final : public DriverHost {
 public:
  explicit Host(HeadlessBackend& backend) : backend_(backend) {}
  void RunFrame() override { backend_.Step(1); }
  double FrameDelta() const override { return backend_.FrameSeconds(); }
  bool Screenshot(const std::string&, std::string&) override { return false; }

 private:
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

}  // namespace
}  // namespace tw
