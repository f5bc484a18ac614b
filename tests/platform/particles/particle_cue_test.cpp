/*
 * Plays copies of a particle template with PlayCopyAt and checks where they appear, what they draw
 * and when they go. The fixture builds a canvas, a board and a "Burst" template; each Frame()
 * moves the scene on, and renderer->items then holds what was drawn. Copies are watched through a
 * Ref, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "platform/ui/ui_fixture.h"

namespace tw {
namespace {

class ParticleCue : public test::UiFixture {
 protected:
  ParticleCue() {
    rt.Build([&] {
      SceneObject& canvas = MakeCanvas();
      board = &Box(canvas, "Board", {360, 640}, {400, 400});
      templ = &rt.CreateTemplate("Burst");
      ParticleSystem& ps = templ->AddComponent<ParticleSystem>();
      ps.count = 8;
      ps.lifetime = 0.5f;
      ps.gravity = 100;
    });
    Frame();
  }
  SceneObject* board = nullptr;
  SceneObject* templ = nullptr;
};

TEST_F(ParticleCue, ACopyPlaysWhereAskedAndRetiresItself) {
  ParticleSystem* cue = PlayCopyAt(rt, *templ, board, {300, 700});
  ASSERT_NE(cue, nullptr);
  // The cue dies with its object, so after the loop below only this Ref may still be asked.
  Ref<SceneObject> copy = &cue->Object();
  EXPECT_EQ(copy->Parent(), board);
  EXPECT_EQ(cue->AliveCount(), 8);
  Frame();
  EXPECT_NEAR(copy->Rect().CanvasPivot().x, 300, 1e-3f);
  EXPECT_NEAR(copy->Rect().CanvasPivot().y, 700, 1e-3f);
  EXPECT_EQ(renderer->items.size(), 8u) << "one quad per particle";

  for (int i = 0; i < 40 && copy; ++i) Frame();
  EXPECT_FALSE(copy) << "the copy is gone once its particles are";
  EXPECT_EQ(board->ChildCount(), 0);
  EXPECT_TRUE(renderer->items.empty());
  EXPECT_EQ(templ->GetComponent<ParticleSystem>()->AliveCount(), 0) << "the template never plays";
}

TEST_F(ParticleCue, CopiesAreLaidOutInTheirTurnedParentsSpace) {
  // The point given to PlayCopyAt is in canvas space. Under a turned parent it must be converted,
  // or the copy would land turned about the board.
  board->Rect().SetLocalEulerZ(90);
  Frame();
  ParticleSystem* cue = PlayCopyAt(rt, *templ, board, {400, 600});
  Frame();
  EXPECT_NEAR(cue->Object().Rect().CanvasPivot().x, 400, 1e-3f);
  EXPECT_NEAR(cue->Object().Rect().CanvasPivot().y, 600, 1e-3f);
}

TEST_F(ParticleCue, FrozenTimeHoldsTheParticles) {
  ParticleSystem* cue = PlayCopyAt(rt, *templ, nullptr, {100, 100});
  Ref<SceneObject> copy = &cue->Object();
  rt.Time().SetTimeScale(0);
  // Forty frames are enough to retire a copy once time runs, so eight particles alive after sixty
  // show that the time scale holds them.
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_TRUE(copy);
  EXPECT_EQ(cue->AliveCount(), 8);
  rt.Time().SetTimeScale(1);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(copy);
}

TEST_F(ParticleCue, AnUnscaledCueAgesUnderFrozenTime) {
  // Set on the template before the copy is made, since the copy takes its settings from there.
  templ->GetComponent<ParticleSystem>()->unscaledTime = true;
  ParticleSystem* cue = PlayCopyAt(rt, *templ, nullptr, {100, 100});
  Ref<SceneObject> copy = &cue->Object();
  rt.Time().SetTimeScale(0);
  for (int i = 0; i < 40 && copy; ++i) Frame();
  EXPECT_FALSE(copy) << "half a second of real time has retired it";
}

TEST_F(ParticleCue, LightsAreDrawnFromTheirSpriteAddedToWhatIsBelowAndFadeOutSoftly) {
  ParticleSystem& ps = *templ->GetComponent<ParticleSystem>();
  ps.sprite = std::make_shared<const Sprite>(Sprite{"particles/glow", ""});
  ps.additive = true;
  ps.color = {1, 0.8f, 0.2f, 1};
  PlayCopyAt(rt, *templ, board, {300, 700});
  std::vector<float> alphas;
  // Stops just short of the end of the 0.5 s life, so all eight particles are still drawn in each
  // frame looked at.
  for (int i = 0; i < 29; ++i) {
    Frame();
    ASSERT_EQ(renderer->items.size(), 8u);
    for (const DrawItem& item : renderer->items) {
      EXPECT_EQ(item.sprite, ps.sprite);
      EXPECT_TRUE(item.additive);
      EXPECT_EQ(item.color.g, 0.8f);
    }
    alphas.push_back(renderer->items.front().color.a);
  }
  // Bright for most of its life, then a soft tail: past half its life it is down to a quarter.
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]);
  // A straight fade would stand near 0.5 here; a quarter fits the square of the remaining life,
  // 0.5 * 0.5.
  EXPECT_NEAR(alphas[14], 0.25f, 0.03f);
  EXPECT_LT(alphas.back(), 0.01f);
}

TEST_F(ParticleCue, ATemplateWithoutParticlesCopiesNothing) {
  SceneObject& plain = rt.CreateTemplate("Plain");
  EXPECT_EQ(PlayCopyAt(rt, plain, board, {0, 0}), nullptr);
  EXPECT_EQ(board->ChildCount(), 0);
}

}  // namespace
}  // namespace tw
