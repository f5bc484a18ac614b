// The draw step hands a frame to the renderer only when the picture may have changed.

#include <gtest/gtest.h>

#include <memory>

#include "platform/particles/particle_system.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace tw::test {
namespace {

// Starts each test from a scene that has been drawn once and is at rest, so later hand-overs come
// from what the test itself changes.
class DrawOnChange : public UiFixture {
 protected:
  void SetUp() override {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      back = &ImageBox(canvas, "Back", {360, 640}, {720, 1280});
      card = &ImageBox(canvas, "Card", {100, 100}, {80, 120});
      label = &Box(canvas, "Label", {360, 1200}, {400, 60}).AddComponent<Text>();
      label->SetText("Moves: 0");
    });
    Frame();
    // Taken after the first frame, this count includes the hand-over of the new scene.
    framesAtRest = renderer->frames;
  }
  // Frames handed over during `count` frames.
  int FramesDuring(int count) {
    // Measuring a difference keeps earlier hand-overs out of the result, so calls can follow one
    // another within a test.
    int before = renderer->frames;
    for (int i = 0; i < count; ++i) Frame();
    return renderer->frames - before;
  }

  Image* back = nullptr;
  Image* card = nullptr;
  Text* label = nullptr;
  int framesAtRest = 0;
};

// Ten idle frames add nothing to the single hand-over made by SetUp.
TEST_F(DrawOnChange, NothingIsHandedOverWhileNothingChanges) {
  EXPECT_EQ(framesAtRest, 1);
  EXPECT_EQ(FramesDuring(10), 0);
  EXPECT_EQ(ui.DrawnFrameCount(), 1u);
  EXPECT_EQ(ui.AnimatingCount(), 0);
  // The renderer still holds the picture it was given.
  EXPECT_EQ(renderer->items.size(), 3u);
}

// Cases share one scene and their order matters: the card must be hidden before showing it again
// is a change.
TEST_F(DrawOnChange, EachKindOfChangeHandsOverOneFrame) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a colour",
       [&] {
         card->SetColor({1, 0, 0, 1});
       }},
      {"a text", [&] { label->SetText("Moves: 1"); }},
      {"a move",
       [&] {
         card->Object().Rect().SetAnchoredPosition({200, 100});
       }},
      {"hidden", [&] { card->Object().SetActive(false); }},
      {"shown again", [&] { card->Object().SetActive(true); }},
      {"the screen's size", [&] { GetScreen().SetSize(1280, 720); }},
      {"the clear colour",
       [&] {
         ui.SetClearColor({0, 0, 0.5f, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Five frames are run, not one, to prove that a change is handed over once and the scene then
    // rests again.
    EXPECT_EQ(FramesDuring(5), 1);
  }
}

TEST_F(DrawOnChange, TheClearColourAloneHandsOverTheSameItemsOnTheNewColour) {
  // Comparing build counts separates handing over a frame from rebuilding its items: a new clear
  // colour needs the first without the second.
  const std::uint64_t builds = ui.DrawListBuildCount();
  ui.SetClearColor({0, 0, 0.5f, 1});
  EXPECT_EQ(FramesDuring(5), 1);
  EXPECT_TRUE(renderer->clear == (Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(renderer->items.size(), 3u);
  EXPECT_EQ(ui.DrawListBuildCount(), builds) << "no item changed";
  ui.SetClearColor({0, 0, 0.5f, 1});
  EXPECT_EQ(FramesDuring(5), 0) << "the same colour again is no change";
}

TEST_F(DrawOnChange, AMovingMaterialParameterHandsOverAFrameAndCountsAsAnimating) {
  auto material = std::make_shared<Material>("Shine");
  material->SetFloat("_ShineLocation", 0);
  card->SetMaterial(material);
  // Putting the material on is itself a change and costs one frame, so it is let settle before the
  // parameter moves.
  EXPECT_EQ(FramesDuring(3), 1);
  // The value is set on the shared material and not through the card, so the draw step has to
  // notice it by itself.
  material->SetFloat("_ShineLocation", 0.5f);
  Frame();
  EXPECT_EQ(ui.AnimatingCount(), 1);
  EXPECT_EQ(FramesDuring(3), 0);
  // Animating lasts only while the value keeps moving: the still frames just run bring the count
  // back to zero.
  EXPECT_EQ(ui.AnimatingCount(), 0);
  material->SetFloat("_ShineLocation", 0.5f);  // no change
  EXPECT_EQ(FramesDuring(2), 0);
}

TEST_F(DrawOnChange, ParticlesInFlightAnimateUntilTheyAreGone) {
  ParticleSystem* burst = nullptr;
  rt.Build([&] {
    burst = &Box(card->Object(), "Burst", {0, 0}, {10, 10}).AddComponent<ParticleSystem>();
    burst->count = 4;
    burst->lifetime = 0.1f;
  });
  // The new object is laid out and drawn before Play, so its arrival is not mistaken for particles
  // in flight.
  Frame();
  burst->Play();
  Frame();
  EXPECT_EQ(ui.AnimatingCount(), 1);
  EXPECT_GE(FramesDuring(3), 3);
  // These frames let the 0.1 lifetime run out; after that the burst must stop by itself and cost
  // no more hand-overs.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_EQ(ui.AnimatingCount(), 0);
  EXPECT_EQ(FramesDuring(5), 0);
}

}  // namespace
}  // namespace tw::test
