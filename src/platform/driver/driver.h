#pragma once
// The automation driver: one JSON request a line in, one JSON answer a line out.
//
// Requests reach the game through the same paths a player uses: a tap is a press and release
// through pointer input and hit testing, a key is held down for one frame. The driver knows scene
// objects, components and the engine's widgets, never the game's classes: it reads components
// through their declared fields.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/keys.h"
#include "platform/core/runtime.h"

namespace tw {

class Input;

// What the executable provides to the driver.
class DriverHost {
 public:
  virtual ~DriverHost() = default;
  // Runs one frame with the host's delta (headless: the fixed delta).
  virtual void RunFrame() = 0;
  virtual double FrameDelta() const = 0;
  // Draws the current frame off screen and writes it as PNG.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Makes the screen this many pixels large from the next frame on; false: the driver sets the
  // Screen service itself (no window to resize).
  virtual bool ResizeScreen(int /*width*/, int /*height*/) { return false; }
};

class Driver {
 public:
  Driver(Runtime& runtime, DriverHost& host) : runtime_(runtime), host_(host) {}

  // Answers one request line; never throws.
  std::string HandleLine(std::string_view line);
  nlohmann::json Handle(const nlohmann::json& request);
  bool QuitRequested() const { return quit_; }
  // A frame the host ran by itself (a page's animation frame) counts as one of the driver's: a
  // key pressed by `key` goes up after it.
  void NoteFrameRun();

 private:
  using Json = nlohmann::json;
  Json Step(const Json& request);
  Json Wait(const Json& request);
  Json FindOp(const Json& request);
  Json All(const Json& request);
  Json Inspect(const Json& request);
  Json Tap(const Json& request);
  Json TapAt(const Json& request);
  Json Key(const Json& request);
  Json Type(const Json& request);
  Json Device(const Json& request);
  Json Resize(const Json& request);
  Json Prefs(const Json& request);
  Json Audio(const Json& request);
  Json Urls(const Json& request);
  Json Log(const Json& request);
  Json Warnings(const Json& request);
  Json Screenshot(const Json& request);
  Json Quit(const Json& request);

  Json TimeAnswer();
  Json Describe(SceneObject& object);
  SceneObject& RequireObject(const Json& request);
  Json TapAtPixel(float x, float y);
  // A control inside a scroll view that clips it is scrolled into view, as a player would.
  void ScrollIntoView(SceneObject& object);
  void DescribeGeometryAndWidgets(SceneObject& object, Json& out);
  Input& InputService();
  void RunOneFrame();

  Runtime& runtime_;
  DriverHost& host_;
  std::vector<tw::Key> pendingKeyUps_;
  bool quit_ = false;
};

}  // namespace tw
