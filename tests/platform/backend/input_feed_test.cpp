// SDL's wheel as the engine takes it: the system's precise amounts, in the direction the system
// gives, at the pointer's place at the turn; and a touch screen's fingers, of which one plays.

#include "platform/backend/sdl/sdl_input_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

namespace tw {
namespace {

// A 400 x 400 view centred at (360, 640) over 2000 units of content, 40 units a line.
class WheelFeed : public test::UiFixture {
 protected:
  WheelFeed() : feed(GetInput()) {
    feed.SetPixelMapping(1, 720, 1280);
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      SceneObject& view = Box(canvas, "View", {360, 640}, {400, 400});
      scroll = &view.AddComponent<ScrollRect>();
      SceneObject& content = view.AddChild("Content");
      content.Rect().SetAnchors({0, 1}, {1, 1});
      content.Rect().SetPivot({0.5f, 1});
      content.Rect().SetSizeDelta({0, 2000});
      scroll->content = &content.Rect();
      scroll->lineHeight = 40;  // 120 units a notch
    });
    Frame();
  }
  // Units the content moved up since the last call.
  float Turn(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0,
             Vec2 at = {360, 640}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = int(preciseY);
    e.wheel.preciseY = preciseY;
    e.wheel.direction = direction;
    e.wheel.mouseX = int(at.x);
    e.wheel.mouseY = int(at.y);
    EXPECT_TRUE(feed.Feed(e));
    Frame();
    const float top = scroll->content->CanvasRect().y + scroll->content->CanvasRect().height;
    const float moved = top - lastTop;
    lastTop = top;
    return moved;
  }

  SdlInputFeed feed;
  ScrollRect* scroll = nullptr;
  float lastTop = 840;
};

TEST_F(WheelFeed, ANotchAndItsFractionsMoveTheListAsTheSystemSends) {
  EXPECT_NEAR(Turn(-1), 120, 0.01f);
  EXPECT_NEAR(Turn(-0.25f), 30, 0.01f) << "a touchpad's small step is followed, not dropped";
  EXPECT_NEAR(Turn(0.25f), -30, 0.01f);
  // A natural ("flipped") direction is the player's setting: the amounts are taken as they come.
  EXPECT_NEAR(Turn(-1, SDL_MOUSEWHEEL_FLIPPED), 120, 0.01f);
  // SDL's copy of a touch screen's scroll is no wheel of its own; the pointer's place counts.
  EXPECT_NEAR(Turn(-1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), 0, 0.01f);
  EXPECT_NEAR(Turn(-1, SDL_MOUSEWHEEL_NORMAL, 0, {60, 640}), 0, 0.01f) << "beside the view";
}

// Buttons A at (180, 640) and B at (540, 640), 200 x 100, on a 720 x 1280 screen.
class FingerFeed : public test::UiFixture {
 protected:
  FingerFeed() : feed(GetInput()) {
    // SDL asks its video driver about a touch device; the dummy one knows none, as a screen's.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    feed.SetPixelMapping(1, 720, 1280);
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      a = &ImageBox(canvas, "A", {180, 640}, {200, 100}).Object().AddComponent<Button>();
      b = &ImageBox(canvas, "B", {540, 640}, {200, 100}).Object().AddComponent<Button>();
    });
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    Frame();
  }
  ~FingerFeed() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  void Finger(Uint32 type, SDL_FingerID finger, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / 720;
    e.tfinger.y = at.y / 1280;
    EXPECT_TRUE(feed.Feed(e));
    Frame();
  }

  SdlInputFeed feed;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

TEST_F(FingerFeed, ASecondFingerWhileOneIsDownPressesNothing) {
  struct {
    const char* what;
    Vec2 second;
  } cases[] = {{"on another button", {540, 640}}, {"on the same button", {190, 650}}};
  for (const auto& c : cases) {
    clicksA = clicksB = 0;
    Finger(SDL_FINGERDOWN, 7, {180, 640});
    Finger(SDL_FINGERDOWN, 8, c.second);
    Finger(SDL_FINGERUP, 8, c.second);
    Finger(SDL_FINGERUP, 7, {180, 640});
    EXPECT_EQ(clicksA, 1) << c.what;
    EXPECT_EQ(clicksB, 0) << c.what;
  }
  // Once the first is up, the next finger plays.
  Finger(SDL_FINGERDOWN, 8, {540, 640});
  Finger(SDL_FINGERUP, 8, {540, 640});
  EXPECT_EQ(clicksB, 1);
}

}  // namespace
}  // namespace tw
