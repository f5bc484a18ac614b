/*
 * Carries out requests, one JSON object per line, against the running game and answers each with
 * one line of JSON. HandleLine parses the line and Handle finds the operation by name, calls the
 * matching method and turns refused requests into error answers. Operations that need the game to
 * react, such as step, wait, tap and type, run frames through RunOneFrame before they answer. That
 * path also releases keys pressed by an earlier request, through pendingKeyUps_. The quit flag
 * ends the frame loops of step and wait early.
 */
#include "platform/driver/driver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/core/rect_transform.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/device/sensors.h"
#include "platform/driver/field_json.h"
#include "platform/driver/request_fields.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/input/install_ui.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

// Installs a Screen with its default size if the runtime has none, so callers need no null check.
Screen& ScreenOf(Runtime& runtime) {
  if (Screen* s = runtime.GetService<Screen>()) return *s;
  return runtime.SetService(std::make_unique<Screen>());
}

// Building a std::string from a null pointer is undefined, so null becomes the empty string, which
// the caller reads as "none given".
std::string OrEmpty(const char* name) {
  return name ? name : "";
}

// Names the faulty element in the error, for example "acceleration[1]", as the index is added to
// the field name.
Vec3 ReadVec3(const nlohmann::json& v, const char* field) {
  if (!v.is_array() || v.size() != 3) throw RequestError(std::string(field) + " must be [x, y, z]");
  auto at = [&](int i) {
    return ReadFloat(v[i], std::string(field) + "[" + std::to_string(i) + "]");
  };
  return {at(0), at(1), at(2)};
}

}  // namespace

std::string Driver::HandleLine(std::string_view line) {
  Json answer;
  try {
    answer = Handle(ParseRequestLine(line));
  } catch (const RequestError& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  }
  // Read after the operation, so it counts the frames that a step or tap has just run. Refused
  // requests carry it too.
  answer["frame"] = runtime_.Time().FrameCount();
  // The indent of -1 keeps the answer on one line. With the replace handler, invalid UTF-8 in a
  // name or text becomes the replacement character instead of making dump throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Catches request errors and JSON library errors. Other exceptions pass through to the caller, as
// HandleLine catches RequestError alone.
nlohmann::json Driver::Handle(const Json& request) {
  using Op = Json (Driver::*)(const Json&);
  // A new operation needs a row here and a method with the signature of Op.
  static const std::pair<const char*, Op> kOps[] = {
      {"step", &Driver::Step},         {"wait", &Driver::Wait},
      {"find", &Driver::FindOp},       {"all", &Driver::All},
      {"inspect", &Driver::Inspect},   {"tap", &Driver::Tap},
      {"tap_at", &Driver::TapAt},      {"key", &Driver::Key},
      {"type", &Driver::Type},         {"device", &Driver::Device},
      {"resize", &Driver::Resize},     {"prefs", &Driver::Prefs},
      {"audio", &Driver::Audio},       {"urls", &Driver::Urls},
      {"log", &Driver::Log},           {"screenshot", &Driver::Screenshot},
      {"warnings", &Driver::Warnings}, {"quit", &Driver::Quit},
  };
  try {
    std::string op = RequireString(request, "op");
    for (auto& [name, fn] : kOps)
      if (op == name) {
        Json answer = (this->*fn)(request);
        // Added once the method has returned, so the methods supply just their own fields and
        // report failure by throwing RequestError.
        answer["ok"] = true;
        return answer;
      }
    throw RequestError("unknown op '" + op + "'");
  } catch (const RequestError& e) {
    return {{"ok", false}, {"error", e.what()}};
  } catch (const Json::exception& e) {
    // The JSON library throws its own type when, say, a string is read as a number. Changes the
    // operation made before the throw are not undone.
    return {{"ok", false}, {"error", std::string("bad field value: ") + e.what()}};
  }
}

// ---- frames, objects, preferences ----

nlohmann::json Driver::TimeAnswer() {
  const Clock& c = runtime_.Time();
  return {{"time", c.Time()},
          {"realtime", c.RealtimeSinceStartup()},
          {"timeScale", ShortestDouble(c.TimeScale())},
          {"scene", runtime_.SceneName()}};
}

// Runs one frame if `frames` is absent. Zero is allowed and just reads the clock.
nlohmann::json Driver::Step(const Json& request) {
  long long frames = 1;
  if (request.contains("frames")) frames = RequireInteger(request, "frames", 0, kMaxStepFrames);
  // Once quit_ is set the loop stops, but the request is still answered with the time reached.
  for (long long i = 0; i < frames && !quit_; ++i) RunOneFrame();
  return TimeAnswer();
}

// Waits by running frames until the real-time clock has moved on by `seconds`; it does not sleep
// itself. Two limits apply, the clock and a frame count worked out beforehand.
nlohmann::json Driver::Wait(const Json& request) {
  const double seconds = RequireNumber(request, "seconds", 0, kMaxWaitSeconds);
  const double start = runtime_.Time().RealtimeSinceStartup();
  const double until = start + seconds;
  // The small allowance stops a sum of frame deltas that lands a rounding error short of the goal
  // from costing one more frame.
  auto waiting = [&] { return runtime_.Time().RealtimeSinceStartup() + 1e-9 < until && !quit_; };
  // Bounded by the frame delta, so a zero delta cannot loop for ever, and by the most frames a
  // step runs, so a tiny delta cannot hold the answer back for hours.
  const double delta = host_.FrameDelta();
  // Compared before the cast: a tiny delta must not make the count overflow.
  const double wanted = delta > 0 ? std::ceil(seconds / delta - 1e-9) : 0;
  // For 0.5 s at a delta of 0.1 s, wanted is ceil(5 - 1e-9) = 5; the subtraction keeps a quotient
  // a hair above 5 from becoming 6. A delta of zero gives 0, so no frame runs.
  const long long frames =
      wanted < double(kMaxStepFrames) ? static_cast<long long>(wanted) : kMaxStepFrames;
  long long ran = 0;
  for (; ran < frames && waiting(); ++ran) RunOneFrame();
  Json answer = TimeAnswer();
  // Both tests are needed: a wait that finishes exactly on the last permitted frame, or is ended
  // by quit, gets no `limit` note.
  if (ran == kMaxStepFrames && waiting())
    answer["limit"] = "stopped after " + std::to_string(kMaxStepFrames) +
                      " frames, the most one wait runs, with " +
                      PlainNumber(runtime_.Time().RealtimeSinceStartup() - start) + " of " +
                      PlainNumber(seconds) + " s passed";
  return answer;
}

// The reference is good for the present moment: a frame may switch scenes and destroy the object,
// so read what is needed from it before running one.
SceneObject& Driver::RequireObject(const Json& request) {
  std::string path = RequireString(request, "path");
  SceneObject* object = runtime_.Find(path);
  if (!object) throw RequestError("no object at path '" + path + "'");
  return *object;
}

// Lists direct children by name alone. The geometry and widget fields are added to the same JSON
// object at the end.
nlohmann::json Driver::Describe(SceneObject& object) {
  Json children = Json::array();
  for (auto& child : object.Children()) children.push_back(child->Name());
  Json components = Json::array();
  for (auto& c : object.Components()) components.push_back(std::string(c->ClassName()));
  Json out = {{"name", object.Name()},     {"path", object.Path()}, {"active", object.ActiveSelf()},
              {"shown", object.IsShown()}, {"children", children},  {"components", components}};
  DescribeGeometryAndWidgets(object, out);
  return out;
}

nlohmann::json Driver::FindOp(const Json& request) {
  return {{"object", Describe(RequireObject(request))}};
}

// Walks the scene depth first with its own stack. Roots and children are pushed in reverse so that
// they pop in scene order: with roots A (children B, C) and D, the visits run A, B, C, D. Objects
// are not filtered by whether they are shown, and a component that nobody has gives an empty list,
// not an error.
nlohmann::json Driver::All(const Json& request) {
  std::string component = RequireString(request, "component");
  Json paths = Json::array();
  std::vector<SceneObject*> stack;
  auto roots = runtime_.Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->GetComponentByName(component)) paths.push_back(o->Path());
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
      stack.push_back(it->get());
  }
  return {{"paths", paths}};
}

nlohmann::json Driver::Inspect(const Json& request) {
  SceneObject& object = RequireObject(request);
  std::string name = RequireString(request, "component");
  Component* component = object.GetComponentByName(name);
  if (!component) throw RequestError("no component '" + name + "' on '" + object.Path() + "'");
  // Rectangles are read as laid out now, not as of the last frame's layout.
  if (UiSystem* ui = UiSystem::Of(runtime_)) ui->EnsureLayout();
  return {{"fields", FieldsToJson(*component)}};
}

nlohmann::json Driver::Prefs(const Json& request) {
  PreferenceStore& prefs = runtime_.Prefs();
  // A missing key answers null for both value and type, so a caller can tell it from a stored zero
  // or empty string.
  auto valueAnswer = [&](const std::string& key) -> Json {
    auto v = prefs.Get(key);
    if (!v) return {{"value", nullptr}, {"type", nullptr}};
    if (auto* i = std::get_if<int>(&*v)) return {{"value", *i}, {"type", "int"}};
    if (auto* f = std::get_if<float>(&*v))
      return {{"value", ShortestDouble(*f)}, {"type", "float"}};
    // Relies on int, float and string being the kinds a preference can hold. A further kind needs
    // its own branch above, or std::get throws an exception that Handle does not catch.
    return {{"value", std::get<std::string>(*v)}, {"type", "string"}};
  };
  // Commits before asking IsStored, so `stored` reflects the write just attempted, and reads the
  // value back from the store instead of echoing the request.
  auto storedAnswer = [&](const std::string& key) -> Json {
    prefs.Commit();
    Json answer = valueAnswer(key);
    answer["stored"] = prefs.IsStored(key);
    return answer;
  };
  // A request that says two things is refused rather than read as one of them.
  const std::string action = OrEmpty(OneOf(request, {"get", "set", "delete", "keys"}, "prefs"));
  const std::string type = OrEmpty(OneOf(request, {"int", "float", "string"}, "set"));
  // Refuses a request such as get with `int`. A set without a type passes this test and is refused
  // in the set branch before anything is written.
  if (!type.empty() && action != "set")
    throw RequestError("field '" + type + "' goes only with 'set'");
  if (action == "get") return valueAnswer(RequireString(request, "get"));
  if (action == "set") {
    std::string key = RequireString(request, "set");
    if (type == "int")
      prefs.SetInt(key, int(RequireInteger(request, "int", INT_MIN, INT_MAX)));
    else if (type == "float")
      prefs.SetFloat(key, RequireFloat(request, "float"));
    else if (type == "string")
      prefs.SetString(key, RequireString(request, "string"));
    else
      throw RequestError("set needs one of 'int', 'float', 'string'");
    // A driver write outside a frame is committed at once, as a frame's end would; a busy file
    // is tried again at the next frame's end.
    return storedAnswer(key);
  }
  if (action == "delete") {
    std::string key = RequireString(request, "delete");
    prefs.DeleteKey(key);
    return storedAnswer(key);
  }
  if (action == "keys") {
    // Compared with the JSON value true, so 1 or "true" is refused as well as false.
    if (RequireField(request, "keys") != true) throw RequestError("field 'keys' must be true");
    return {{"keys", prefs.Keys()}};
  }
  throw RequestError("prefs needs one of 'get', 'set', 'delete', 'keys'");
}

nlohmann::json Driver::Log(const Json&) {
  return {{"lines", runtime_.Log().TakeLines()}};
}

nlohmann::json Driver::Warnings(const Json&) {
  return {{"lines", runtime_.TakeWarnings()}};
}

nlohmann::json Driver::Screenshot(const Json& request) {
  std::string file = RequireFilePath(request, "file");
  std::string error;
  if (!host_.Screenshot(file, error)) throw RequestError("screenshot failed: " + error);
  return {{"file", file}};
}

// Just raises the flag, so this request is still answered normally. A later step or wait then runs
// no frames.
nlohmann::json Driver::Quit(const Json&) {
  quit_ = true;
  return Json::object();
}

// ---- devices, audio, links ----

nlohmann::json Driver::Device(const Json& request) {
  // Check every field before changing anything, so a bad request changes nothing.
  std::optional<ScreenOrientation> screenOrientation;
  std::optional<DeviceOrientation> deviceOrientation;
  std::optional<RuntimePlatform> platform;
  // The parsers return nothing for an unknown name, which is refused here; an absent field also
  // leaves its optional empty but means "leave as it is".
  if (request.contains("screenOrientation")) {
    screenOrientation = ParseScreenOrientation(RequireString(request, "screenOrientation"));
    if (!screenOrientation) throw RequestError("unknown screenOrientation");
  }
  if (request.contains("deviceOrientation")) {
    deviceOrientation = ParseDeviceOrientation(RequireString(request, "deviceOrientation"));
    if (!deviceOrientation) throw RequestError("unknown deviceOrientation");
  }
  if (request.contains("platform")) {
    platform = ParseRuntimePlatform(RequireString(request, "platform"));
    if (!platform) throw RequestError("unknown platform");
  }
  std::optional<Vec3> acceleration;
  // The request is const, and operator[] on a const JSON object must not be given a missing key,
  // so contains() has to come first.
  if (request.contains("acceleration"))
    acceleration = ReadVec3(request["acceleration"], "acceleration");
  std::optional<Quaternion> attitude;
  if (request.contains("attitude")) {
    const Json& a = request["attitude"];
    if (!a.is_array() || a.size() != 4) throw RequestError("attitude must be [x, y, z, w]");
    auto at = [&](int i) { return ReadFloat(a[i], "attitude[" + std::to_string(i) + "]"); };
    // The order is x, y, z, w, the same as in the answer below.
    attitude = Quaternion{at(0), at(1), at(2), at(3)};
  }
  std::optional<bool> hasAccelerometer, hasGyroscope, reachable, storeLinks;
  if (request.contains("hasAccelerometer"))
    hasAccelerometer = ReadBool(request["hasAccelerometer"], "hasAccelerometer");
  if (request.contains("hasGyroscope"))
    hasGyroscope = ReadBool(request["hasGyroscope"], "hasGyroscope");
  if (request.contains("networkReachable"))
    reachable = ReadBool(request["networkReachable"], "networkReachable");
  if (request.contains("storeLinks")) storeLinks = ReadBool(request["storeLinks"], "storeLinks");

  // All fields have been checked by now, so the changes can start. Leaving a field out does not
  // clear a value set by an earlier request.
  Sensors& sensors = Sensors::Get(runtime_);
  Application& app = Application::Get(runtime_);
  if (screenOrientation) ScreenOf(runtime_).SetOrientation(*screenOrientation);
  if (deviceOrientation) sensors.SetDeviceOrientation(*deviceOrientation);
  // Setting the acceleration does not change the device orientation: that follows hardware
  // reports, not set values. A test that turns the device must send `deviceOrientation` as well.
  if (acceleration) sensors.SetAcceleration(*acceleration);
  if (attitude) sensors.SetAttitude(*attitude);
  if (hasAccelerometer) sensors.SetHasAccelerometer(*hasAccelerometer);
  if (hasGyroscope) sensors.SetHasGyroscope(*hasGyroscope);
  if (reachable) app.SetNetworkReachable(*reachable);
  if (storeLinks) app.SetStoreLinksOpen(*storeLinks);
  if (platform) app.SetPlatform(*platform);

  Vec3 acc = sensors.Acceleration();
  Quaternion att = sensors.Attitude();
  return {{"deviceOrientation", std::string(DeviceOrientationName(sensors.GetDeviceOrientation()))},
          {"acceleration", Floats({acc.x, acc.y, acc.z})},
          {"attitude", Floats({att.x, att.y, att.z, att.w})},
          {"hasAccelerometer", sensors.HasAccelerometer()},
          {"hasGyroscope", sensors.HasGyroscope()},
          {"networkReachable", app.IsNetworkReachable()},
          {"storeLinks", app.CanOpenURL("appstream:")},
          {"platform", std::string(RuntimePlatformName(app.Platform()))}};
}

nlohmann::json Driver::Resize(const Json& request) {
  int w = int(RequireInteger(request, "width", 1, 16384));
  int h = int(RequireInteger(request, "height", 1, 16384));
  // The host gets the first chance to resize; if it returns false, the size is written straight to
  // the Screen service.
  if (!host_.ResizeScreen(w, h)) ScreenOf(runtime_).SetSize(w, h);
  // No frame runs here, so the layout is marked stale to make the next EnsureLayout or frame use
  // the new size.
  runtime_.MarkLayoutDirty();
  return {{"width", w}, {"height", h}};
}

nlohmann::json Driver::Audio(const Json&) {
  AudioSystem& audio = AudioSystem::Get(runtime_);
  Json sources = Json::array();
  // A source without a clip answers null, not an empty name.
  for (const AudioSourceState& s : AudioSource::DescribeAll(runtime_))
    sources.push_back({{"path", s.path},
                       {"clip", s.clip.empty() ? Json(nullptr) : Json(s.clip)},
                       {"playing", s.playing},
                       {"loop", s.loop}});
  Json played = Json::array();
  for (const AudioPlayRecord& r : audio.TakeOneShots())
    played.push_back({{"path", r.path}, {"clip", r.clip}});
  return {{"paused", audio.IsPaused()}, {"sources", sources}, {"played", played}};
}

nlohmann::json Driver::Urls(const Json&) {
  return {{"urls", Application::Get(runtime_).TakeOpenedUrls()}};
}

// ---- objects on screen, taps and keys ----

void Driver::DescribeGeometryAndWidgets(SceneObject& object, Json& out) {
  // A request can come between a change and the next frame, so the layout is brought up to date
  // before the rectangle is measured.
  if (UiSystem* ui = UiSystem::Of(runtime_)) ui->EnsureLayout();
  PixelRect r = ScreenRect(object);
  // Canvas scaling leaves float dust (899.99994 for 900); a thousandth of a pixel is plenty.
  auto px = [](float v) { return std::round(double(v) * 1000.0) / 1000.0 + 0.0; };
  // Adding 0.0 in px removes a negative zero: -0.0001 rounds to -0.0, which would be printed with
  // its sign, and the sum is plain 0.0.
  out["rect"] = {px(r.x), px(r.y), px(r.width), px(r.height)};
  out["rotation"] = ShortestDouble(ScreenRotation(object));
  const Image* picture = object.GetComponent<Image>();
  // An object without an Image reports a scale of 1, so the field is there for every object.
  const Vec2 drawScale = picture ? picture->drawTransform().scale : Vec2{1, 1};
  out["drawScale"] = {ShortestDouble(drawScale.x), ShortestDouble(drawScale.y)};
  FocusNavigator& focus = InputService().Navigation();
  // Refreshed before Selected() is read, as no frame may have run since the scene last changed.
  focus.Refresh();
  out["focused"] = focus.Selected() && &focus.Selected()->Object() == &object;
  auto color = [](Color c) { return Floats({c.r, c.g, c.b, c.a}); };
  // Text comes first: an object with both a Text and an Image reports the text's colour and no
  // sprite.
  if (Text* text = object.GetComponent<Text>()) {
    out["text"] = text->text();
    out["color"] = color(text->color());
    const Vec2 drawn = text->DrawnPixelSize();
    out["textSize"] = {px(drawn.x), px(drawn.y)};
  } else if (Image* image = object.GetComponent<Image>()) {
    out["sprite"] = image->sprite() ? Json(image->sprite()->name) : Json(nullptr);
    out["color"] = color(image->color());
  }
}

Input& Driver::InputService() {
  InstallUi(runtime_);  // it makes sure there is an Input
  return *runtime_.GetService<Input>();
}

// Runs exactly one frame and answers with the path of what took the tap. The point is in screen
// pixels.
nlohmann::json Driver::TapAtPixel(float x, float y) {
  Input& input = InputService();
  // What lies topmost under the point: it takes the tap even when nothing on it reacts.
  // Its path is read now: a tap that switches scenes leaves no object to ask afterwards.
  SceneObject* top = RaycastTop(runtime_, {x, y});
  Json topPath = top ? Json(top->Path()) : Json(nullptr);
  input.InjectTap({x, y});
  // The tap is taken in the next frame's input step, through the same dispatch as a finger's.
  RunOneFrame();
  // If no object took the press, the answer falls back to whatever lay on top, and to null where
  // there was nothing.
  if (const auto& taker = input.LastPressTargetPath()) return {{"hit", *taker}};
  return {{"hit", topPath}};
}

// Gives every ScrollRect above the object a turn, not just the nearest one. Without a UI system it
// does nothing.
void Driver::ScrollIntoView(SceneObject& object) {
  UiSystem* ui = UiSystem::Of(runtime_);
  if (!ui) return;
  // Innermost view first: an outer view then scrolls the inner one, already placed, into sight.
  for (SceneObject* above = object.Parent(); above; above = above->Parent()) {
    auto* scroll = above->GetComponent<ScrollRect>();
    if (!scroll) continue;
    // Reveal works from the current rectangles. When it returns true the layout is settled again,
    // so the next view out measures the new positions.
    ui->EnsureLayout();
    if (scroll->Reveal(object)) ui->EnsureLayout();
  }
}

// Taps the pixel at the object's centre instead of calling the object. If something covers that
// point, the cover takes the tap, and `hit` names it.
nlohmann::json Driver::Tap(const Json& request) {
  SceneObject& object = RequireObject(request);
  if (!object.IsShown()) throw RequestError("'" + object.Path() + "' is not shown");
  ScrollIntoView(object);
  // ScrollIntoView does no layout for an object outside any ScrollRect, so it is ensured here
  // before the centre is read.
  if (UiSystem* ui = UiSystem::Of(runtime_)) ui->EnsureLayout();
  Vec2 centre = ScreenCenter(object);
  return TapAtPixel(centre.x, centre.y);
}

// Unlike tap, it neither scrolls nor checks that anything is shown at the point.
nlohmann::json Driver::TapAt(const Json& request) {
  return TapAtPixel(RequireFloat(request, "x"), RequireFloat(request, "y"));
}

// Queues the press and runs no frame, so the game sees nothing until a later request or the host
// runs one. Two key requests in a row are therefore both down in the same frame.
nlohmann::json Driver::Key(const Json& request) {
  // The enum is written tw::Key because the method Key hides the plain name inside this class.
  static const std::pair<const char*, tw::Key> kKeys[] = {
      {"Cancel", tw::Key::Escape}, {"Escape", tw::Key::Escape}, {"Return", tw::Key::Enter},
      {"Space", tw::Key::Space},   {"Tab", tw::Key::Tab},       {"Left", tw::Key::Left},
      {"Right", tw::Key::Right},   {"Up", tw::Key::Up},         {"Down", tw::Key::Down},
  };
  std::string name = RequireString(request, "name");
  auto known = std::find_if(std::begin(kKeys), std::end(kKeys),
                            [&](const auto& k) { return name == k.first; });
  // The list in the message is written by hand and must be changed together with kKeys.
  if (known == std::end(kKeys))
    throw RequestError("unknown key '" + name +
                       "' (known: Cancel, Escape, Return, Space, Tab, Left, Right, Up, Down)");
  Input& input = InputService();
  // Down in the next frame, up in the one after: GetButtonDown sees it exactly once.
  input.InjectKeyDown(known->second);
  pendingKeyUps_.push_back(known->second);
  return Json::object();
}

// Runs three frames: one for the tap that focuses the object at `path`, one for select-all and one
// for the characters. The answer is the tap's.
nlohmann::json Driver::Type(const Json& request) {
  std::string text = RequireString(request, "text");
  // One UTF-8 character at a time, as a keyboard delivers them.
  std::vector<std::string> characters;
  // `next` becomes the start of the following character: for "aé", three bytes long, the pieces
  // are bytes 0 to 1 and 1 to 3.
  for (int i = 0, next = 0; i < int(text.size()); i = next) {
    next = utf8::NextBoundary(text, i);
    characters.push_back(text.substr(size_t(i), size_t(next - i)));
  }
  // Checked before the tap, so text that is too long is refused without touching the game. The
  // limit counts characters, not bytes.
  if (characters.size() > kMaxTypeCharacters)
    throw RequestError("field 'text' must be at most " + std::to_string(kMaxTypeCharacters) +
                       " characters");
  Json answer = Tap(request);
  Input& input = InputService();
  // Select-all gets a frame of its own, so it is handled before the new text arrives to replace
  // the old. An empty `text` sends no characters after it.
  input.InjectKeyDown(tw::Key::SelectAll);
  input.InjectKeyUp(tw::Key::SelectAll);
  RunOneFrame();
  for (const std::string& character : characters) input.InjectText(character);
  RunOneFrame();
  return answer;
}

// Operations run their frames through here, not through the host directly, so that the key
// releases are not missed.
void Driver::RunOneFrame() {
  host_.RunFrame();
  NoteFrameRun();
}

// Must follow each frame, or a key pressed by `key` would stay down.
void Driver::NoteFrameRun() {
  // A key pressed by `key` was down during the frame that just ran; it goes up in the next one.
  if (pendingKeyUps_.empty()) return;
  // Reached only with releases waiting, so an ordinary frame does not set up the UI for nothing.
  Input& input = InputService();
  for (tw::Key k : pendingKeyUps_) input.InjectKeyUp(k);
  // Emptied so that each release is sent once.
  pendingKeyUps_.clear();
}

}  // namespace tw
