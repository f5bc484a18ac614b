#include "platform/backend/sdl/sdl_input_feed.h"

#include <SDL.h>

#include <optional>

namespace tw {

namespace {

// Keys that repeat while held are editing and moving keys; Escape, Back, Enter and Space act once
// per press.
std::optional<Key> KeyOf(const SDL_KeyboardEvent& k) {
  bool command = (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
      return k.repeat ? std::nullopt : std::optional(Key::Escape);
    case SDLK_AC_BACK:
      return k.repeat ? std::nullopt : std::optional(Key::Back);
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return k.repeat ? std::nullopt : std::optional(Key::Enter);
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return k.repeat ? std::nullopt : std::optional(Key::Space);
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_a:
      // A without Ctrl or the GUI key is no key here; typed letters arrive as SDL_TEXTINPUT.
      return command && !k.repeat ? std::optional(Key::SelectAll) : std::nullopt;
    default:
      return std::nullopt;
  }
}

// A touchpad's fingers (an indirect touch device) touch the pad, not the screen: the system
// already turns them into the pointer's moves and the wheel, so they are no presses of their own.
bool OnScreen(SDL_TouchID device) {
  SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
  return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void SdlInputFeed::SetPixelMapping(float pixelsPerPoint, int widthPixels, int heightPixels) {
  // A scale of zero or less would collapse or mirror every mouse position, so 1 stands in for it.
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  widthPixels_ = widthPixels;
  heightPixels_ = heightPixels;
}

// Returns the finger's pointer id. An unknown finger gets a new id when `create` is set, else -1,
// so that moves and releases without a press are dropped.
int SdlInputFeed::PointerFor(std::int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Pointer 0 is the mouse; fingers take the smallest free id above it.
  auto taken = [&](int candidate) {
    for (auto& [f, p] : fingers_)
      if (p == candidate) return true;
    return false;
  };
  // With ids 1 and 3 in use the next finger gets 2. Ids stay small because a lifted finger's id is
  // used again.
  int id = 1;
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

bool SdlInputFeed::Feed(const SDL_Event& e) {
  auto point = [&](int x, int y) {
    return Vec2{float(x) * pixelsPerPoint_, float(y) * pixelsPerPoint_};
  };
  auto fraction = [&](float x, float y) {
    return Vec2{x * float(widthPixels_), y * float(heightPixels_)};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as touch events of their own; SDL's mouse copies of them are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input_.InjectPointerDown(point(e.button.x, e.button.y), 0);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input_.InjectPointerUp(point(e.button.x, e.button.y), 0);
      return true;
    case SDL_MOUSEMOTION:
      // Moves without a button pressed are the hover.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.InjectPointerMove(point(e.motion.x, e.motion.y), 0);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) input_.InjectPointerLeave();
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // The precise amounts, fractions of a notch from a touchpad or a smooth wheel, as the
      // system sends them: a "flipped" (natural) direction is the player's own setting, which
      // every other scroll view of the system follows too. Where the pointer was at the turn.
      input_.InjectWheel(point(e.wheel.mouseX, e.wheel.mouseY),
                         {e.wheel.preciseX, e.wheel.preciseY});
      return true;
    }
    case SDL_FINGERDOWN:
      // One finger plays: a second one while the first is down (a palm, a pinch) presses nothing,
      // and its moves and its lifting are not followed either.
      if (!OnScreen(e.tfinger.touchId) || !fingers_.empty()) return true;
      input_.InjectPointerDown(fraction(e.tfinger.x, e.tfinger.y),
                               PointerFor(e.tfinger.fingerId, true));
      return true;
    case SDL_FINGERMOTION: {
      int id = PointerFor(e.tfinger.fingerId, false);
      if (id > 0) input_.InjectPointerMove(fraction(e.tfinger.x, e.tfinger.y), id);
      return true;
    }
    case SDL_FINGERUP: {
      int id = PointerFor(e.tfinger.fingerId, false);
      if (id > 0) input_.InjectPointerUp(fraction(e.tfinger.x, e.tfinger.y), id);
      fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_TEXTINPUT:
      input_.InjectText(e.text.text);
      return true;
    case SDL_KEYDOWN:
      if (auto key = KeyOf(e.key)) input_.InjectKeyDown(*key);
      return true;
    case SDL_KEYUP:
      if (auto key = KeyOf(e.key)) input_.InjectKeyUp(*key);
      return true;
    default:
      return false;
  }
}

void SdlInputFeed::SyncTextInput() {
  bool wanted = input_.WantsTextInput();
  // The first call always reaches SDL, because `textInput_` starts as a guess and SDL may have
  // text input on already. After that only changes do.
  if (textInputKnown_ && wanted == textInput_) return;
  textInputKnown_ = true;
  textInput_ = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace tw
