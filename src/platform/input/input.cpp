#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/input/hit_test.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace tw {

// ---- injection ----

void Input::InjectPointerDown(Vec2 pixel, int pointerId) {
  queue_.push_back({Event::Type::Down, pixel, {}, pointerId, Key::Escape, {}});
}
void Input::InjectPointerMove(Vec2 pixel, int pointerId) {
  queue_.push_back({Event::Type::Move, pixel, {}, pointerId, Key::Escape, {}});
}
void Input::InjectPointerUp(Vec2 pixel, int pointerId) {
  queue_.push_back({Event::Type::Up, pixel, {}, pointerId, Key::Escape, {}});
}
void Input::InjectPointerLeave() {
  queue_.push_back({Event::Type::Leave, {}, {}, 0, Key::Escape, {}});
}
void Input::InjectWheel(Vec2 pixel, Vec2 notches) {
  queue_.push_back({Event::Type::Wheel, pixel, notches, 0, Key::Escape, {}});
}
void Input::InjectText(std::string utf8) {
  queue_.push_back({Event::Type::Text, {}, {}, 0, Key::Escape, std::move(utf8)});
}
void Input::InjectKeyDown(Key key) {
  queue_.push_back({Event::Type::KeyDown, {}, {}, 0, key, {}});
}
void Input::InjectKeyUp(Key key) {
  queue_.push_back({Event::Type::KeyUp, {}, {}, 0, key, {}});
}
void Input::InjectTap(Vec2 pixel, int pointerId) {
  InjectPointerDown(pixel, pointerId);
  InjectPointerUp(pixel, pointerId);
}

// ---- queries ----

bool Input::Has(const std::vector<Key>& keys, Key key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

namespace {

constexpr Key kCancelKeys[] = {Key::Escape, Key::Back};
constexpr Key kSubmitKeys[] = {Key::Enter};

// The keys behind a virtual button; empty (and a warning) for an unknown name. Static lists:
// buttons are asked for every frame.
std::span<const Key> ButtonKeys(Runtime& runtime, std::string_view button) {
  if (button == "Cancel") return kCancelKeys;
  if (button == "Submit") return kSubmitKeys;
  runtime.Warn("Input: no virtual button named '" + std::string(button) + "'");
  return {};
}

bool AnyOf(std::span<const Key> keys, const std::vector<Key>& in) {
  return std::find_first_of(in.begin(), in.end(), keys.begin(), keys.end()) != in.end();
}

}  // namespace

bool Input::GetButtonDown(std::string_view button) const {
  return AnyOf(ButtonKeys(*runtime_, button), down_);
}

bool Input::GetButton(std::string_view button) const {
  return AnyOf(ButtonKeys(*runtime_, button), held_);
}

bool Input::GetButtonUp(std::string_view button) const {
  return AnyOf(ButtonKeys(*runtime_, button), up_);
}

void Input::SetFocus(Component* component) {
  if (focused_.get() == component) return;
  Component* old = focused_.get();
  focused_ = component;
  // Last: the old field's listeners may do anything.
  if (old) old->OnFocusLost();
}

// ---- dispatch ----

void Input::RunFrameStep() {
  down_.clear();
  up_.clear();
  // What the last frame changed (a menu opened, a control hidden) moves the focus and the hover
  // before any key or move of this frame is taken.
  navigation_.Refresh();
  UpdateHover();
  // Events injected by the hooks called below wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) Dispatch(e);
}

void Input::Dispatch(const Event& e) {
  // A field hidden while focused types no more.
  if (Component* f = focused_.get(); f && !f->Object().IsShown()) ClearFocus();
  switch (e.type) {
    case Event::Type::Down:
      PointerDown(e);
      break;
    case Event::Type::Move:
      PointerMove(e);
      break;
    case Event::Type::Up:
      PointerUp(e);
      break;
    case Event::Type::Leave:
      pointerInside_ = false;
      hoverStructure_ = ~0ull;
      UpdateHover();
      break;
    case Event::Type::Wheel:
      Wheel(e);
      break;
    case Event::Type::Text:
      if (Component* f = focused_.get()) f->OnTextInput(e.text);
      break;
    case Event::Type::KeyDown:
      KeyDown(e.key);
      break;
    case Event::Type::KeyUp:
      KeyUp(e.key);
      break;
  }
}

PointerEvent Input::MakeEvent(const Event& e, const Press* press, const Component* receiver) const {
  PointerEvent pe;
  pe.pointerId = e.pointerId;
  pe.position = e.position;
  pe.pressPosition = press ? press->pressPosition : e.position;
  pe.delta = press ? e.position - press->lastPosition : Vec2{};
  pe.scrollDelta = e.notches;
  if (receiver) pe.canvasDelta = MappingOf(receiver->Object()).DeltaToCanvas(pe.delta);
  return pe;
}

namespace {

ScrollRect* ScrollRectAbove(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->Parent())
    if (auto* s = o->GetComponent<ScrollRect>()) return s;
  return nullptr;
}

}  // namespace

void Input::PointerDown(const Event& e) {
  if (e.pointerId != kKeyboardPointerId) pointerPosition_ = e.position;
  // A press that never got its release (a lost touch) ends first.
  if (auto old = presses_.find(e.pointerId); old != presses_.end()) {
    Event up = e;
    up.type = Event::Type::Up;
    PointerUp(up);
  }
  SceneObject* hit = RaycastTop(*runtime_, e.position);
  PointerEvent pe = MakeEvent(e, nullptr, nullptr);
  Component* taker = FirstPressTaker(hit, pe);
  Press& press = presses_[e.pointerId];
  press.taker = taker;
  press.dragTarget = ScrollRectAbove(hit);
  press.pressPosition = press.lastPosition = e.position;
  press.dragging = false;
  lastPressTarget_ = taker ? &taker->Object() : nullptr;
  lastPressTargetPath_ = taker ? std::optional(taker->Object().Path()) : std::nullopt;
  if (focused_ && focused_.get() != taker) ClearFocus();
  if (e.pointerId != kKeyboardPointerId) {
    navigation_.SetFocusShown(false);
    if (auto* control = dynamic_cast<Selectable*>(taker); control && control->IsInteractable())
      navigation_.Select(control);
  }
}

void Input::PointerMove(const Event& e) {
  pointerPosition_ = e.position;
  if (e.pointerId == 0) {
    pointerInside_ = true;
    hoverPosition_ = e.position;
    hoverStructure_ = ~0ull;
    UpdateHover();
  }
  auto it = presses_.find(e.pointerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  float density = 1;
  if (Screen* screen = runtime_->GetService<Screen>()) density = screen->PixelDensity();
  if (!press.dragging && press.dragTarget) {
    Vec2 moved = e.position - press.pressPosition;
    if (std::hypot(moved.x, moved.y) >= dragThreshold * density) {
      press.dragging = true;
      // The drag takes over from the press: its taker is released without a click, and the
      // drag starts with everything moved since the press.
      press.lastPosition = press.pressPosition;
      if (Component* taker = press.taker.get(); taker && taker != press.dragTarget.get()) {
        press.taker = nullptr;
        taker->OnPointerUp(MakeEvent(e, &press, taker));
      }
    }
  }
  it = presses_.find(e.pointerId);
  if (it == presses_.end()) return;
  Press& current = it->second;
  Component* receiver = current.dragging ? current.dragTarget.get() : current.taker.get();
  PointerEvent pe = MakeEvent(e, &current, receiver);
  current.lastPosition = e.position;
  if (receiver) receiver->OnPointerDrag(pe);
}

void Input::PointerUp(const Event& e) {
  if (e.pointerId != kKeyboardPointerId) pointerPosition_ = e.position;
  auto it = presses_.find(e.pointerId);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  Component* taker = press.taker.get();
  if (!taker) return;
  taker->OnPointerUp(MakeEvent(e, &press, taker));
  // A click needs the release on the same taker, still shown: one that a listener hid or covered
  // meanwhile is not clicked.
  if (press.taker && PressTakerAt(*runtime_, e.position) == press.taker.get()) {
    Component* clicked = press.taker.get();
    lastClickTarget_ = &clicked->Object();
    clicked->OnPointerClick(MakeEvent(e, &press, clicked));
  }
}

void Input::Wheel(const Event& e) {
  pointerPosition_ = e.position;
  SceneObject* hit = WheelTargetAt(*runtime_, e.position);
  PointerEvent pe = MakeEvent(e, nullptr, nullptr);
  for (SceneObject* o = hit; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->OnScroll(pe)) return;
}

void Input::UpdateHover() {
  UiSystem* ui = UiSystem::Of(*runtime_);
  std::uint64_t structure = runtime_->StructureVersion();
  std::uint64_t layout = ui ? ui->LayoutPassCount() : 0;
  if (structure == hoverStructure_ && layout == hoverLayout_) return;
  Component* now = pointerInside_ ? PressTakerAt(*runtime_, hoverPosition_) : nullptr;
  hoverStructure_ = runtime_->StructureVersion();
  hoverLayout_ = ui ? ui->LayoutPassCount() : 0;
  Ref<Component> old = hovered_;
  if (old.get() == now) return;
  hovered_ = now;
  if (old) old->OnPointerExit();
  if (Component* n = hovered_.get()) n->OnPointerEnter();
}

void Input::KeyDown(Key key) {
  bool used = false;
  if (auto* target = dynamic_cast<KeyboardTarget*>(focused_.get())) used = target->OnKeyDown(key);
  // Keys the text field used stay visible to the game, as they always were.
  if (!used && !Has(held_, key) && Navigate(key)) {
    if (!Has(used_, key)) used_.push_back(key);
    return;
  }
  if (Has(used_, key)) return;  // a repeat of a press navigation took
  if (!Has(held_, key)) held_.push_back(key);
  if (!Has(down_, key)) down_.push_back(key);
}

void Input::KeyUp(Key key) {
  if (Has(used_, key)) {
    std::erase(used_, key);
    return;
  }
  std::erase(held_, key);
  if (!Has(up_, key)) up_.push_back(key);
}

bool Input::Navigate(Key key) {
  FocusNavigator& nav = navigation_;
  auto moved = [&] {
    nav.SetFocusShown(true);
    // The text focus does not stay behind on a field the keyboard focus left.
    if (focused_ && focused_.get() != nav.Selected()) ClearFocus();
    return nav.Selected() != nullptr;
  };
  switch (key) {
    case Key::Left:
      nav.Move(NavDirection::Left);
      return moved();
    case Key::Right:
      nav.Move(NavDirection::Right);
      return moved();
    case Key::Up:
      nav.Move(NavDirection::Up);
      return moved();
    case Key::Down:
      nav.Move(NavDirection::Down);
      return moved();
    case Key::Tab:
      nav.NextGroup();
      return moved();
    case Key::Enter:
    case Key::Space: {
      nav.Refresh();
      Selectable* control = nav.Selected();
      if (!control || !nav.CanHoldFocus(*control)) return false;
      nav.SetFocusShown(true);
      PressWithKeyboard(*control);
      return true;
    }
    case Key::Escape:
    case Key::Back: {
      Selectable* back = nav.CancelControl();
      if (!back) return false;  // no menu to close: Cancel is the game's
      PressWithKeyboard(*back);
      return true;
    }
    default:
      return false;
  }
}

void Input::PressWithKeyboard(Selectable& control) {
  // The same press and release a tap at its centre makes, so a key and a click cannot differ.
  Event press{
      Event::Type::Down, ScreenCenter(control.Object()), {}, kKeyboardPointerId, Key::Escape, {}};
  PointerDown(press);
  press.type = Event::Type::Up;
  PointerUp(press);
}

}  // namespace tw
