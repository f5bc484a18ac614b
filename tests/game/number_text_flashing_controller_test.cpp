/*
 * Drives a flashing number display through frames of fixed length and compares its label's colour
 * and text with values worked out by hand. The shared fixture builds a runtime with one label and
 * one display and sets the flash period, and the frame counts in the tests follow from that
 * period. Tests first set the threshold, number or colours and then run frames, since the colour
 * changes only as frames pass. Two parameterised suites cover the sides of the threshold and the
 * target colours. The creation tests build their own runtimes, because there the result depends on
 * what the scene holds when the display is created.
 */
#include "game/number_text_flashing_controller.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

// Also the display's normal colour when none is configured, as the creation tests show, so a label
// in this colour is at rest.
constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Frames of 0.25 s (exact in binary) against a period of 1.5 s: frames 1-4 are the first half
// period (away from the flash colour), frames 5-8 the second (towards it), frame 9 turns again.
constexpr double kFrame = 0.25;
// Half a period is 0.75 s, or three frames. One frame turns and refills the timer and three more
// count it down to 0, which makes four frames for each half.
constexpr float kPeriod = 1.5f;

// A display with a period but no number or threshold yet; a test that needs these sets them
// itself.
struct DisplayTest : ::testing::Test {
  Runtime rt;
  Text* label = nullptr;
  NumberTextFlashingController* display = nullptr;

  void SetUp() override {
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("Display");
      label = &o.AddComponent<Text>();
      display = &o.AddComponent<NumberTextFlashingController>();
      // Handing the label over keeps the display's own colours. A label it had to find for itself
      // would lend it the label's colour instead.
      display->txtContent = label;
      display->period = kPeriod;
    });
    label->SetColor(kYellow);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.RunFrame(kFrame);
  }
  float Alpha() const { return label->color().a; }
};

// One number against one threshold; flashIfSmaller chooses which side of it flashes.
struct ThresholdCase {
  float threshold;
  bool flashIfSmaller;
  float number;
  bool flashes;
};

class ThresholdTest : public DisplayTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, FlashesOnlyOnTheFlashingSideAndNeverAtEquality) {
  const ThresholdCase& c = GetParam();
  display->SetNumberThresold(c.threshold);
  display->SetIsFlashIfSmaller(c.flashIfSmaller);
  display->SetNumber(c.number);
  // Frame 5 is the first one towards the flash colour. Before it a flashing label looks the same
  // as a resting one, and in it the alpha goes halfway from 1 to 0.
  Frames(5);
  if (c.flashes)
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  else
    EXPECT_EQ(label->color(), kYellow);
}

INSTANTIATE_TEST_SUITE_P(Sides, ThresholdTest,
                         ::testing::Values(
                             // The moves display of a 20-card pair board.
                             ThresholdCase{20, false, 20, false},
                             ThresholdCase{20, false, 21, true}, ThresholdCase{20, false, 3, false},
                             // A count-down below 5.
                             ThresholdCase{5, true, 4.99f, true}, ThresholdCase{5, true, 5, false},
                             ThresholdCase{5, true, 6, false}));

TEST_F(DisplayTest, FadeOutHalvesTheAlphaEachFrameTowardsZero) {
  // Unless told otherwise the display flashes below its threshold, so 1 against 10 flashes while
  // 10 or 20 would not.
  display->SetNumberThresold(10);
  display->SetNumber(1);
  label->SetColor({0.2f, 0.4f, 0.6f, 1});
  // The first half period moves away: alpha towards 1, where it already is.
  Frames(4);
  EXPECT_EQ(label->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.125f);
  EXPECT_EQ(label->color().r, 0.2f) << "fading leaves red, green and blue alone";
  EXPECT_EQ(label->color().b, 0.6f);
  // Frame 8 halves the alpha to 0.0625. Frame 9 turns and covers half the way back to 1: 0.0625 +
  // 0.9375 / 2 = 0.53125.
  Frames(2);
  EXPECT_FLOAT_EQ(Alpha(), 0.53125f) << "the next half period turns back towards 1";
}

// A half period ends in the frame after its timer reaches 0 or below; that frame only turns and
// refills the timer, dropping what the last subtraction overshot.
TEST_F(DisplayTest, TheHalfPeriodTurnsAFrameAfterRunningOutAndDropsTheOvershoot) {
  display->SetFlashPeriod(1);   // halves of 0.5 s against frames of 0.375 s
  display->SetFadingFactor(1);  // each frame lands on its target: alpha 1 away, 0 towards
  label->SetColor({1, 1, 1, 0.5f});
  // Timer after each frame: 0.5 (turned), 0.125, -0.25, 0.5 (turned), 0.125, -0.25, 0.5 (turned).
  // Keeping the overshoot would turn at frame 6; turning and counting in one frame, at frame 3.
  const float alphas[] = {1, 1, 1, 0, 0, 0, 1};
  // No number was set: the period alone makes the display flash.
  for (int i = 0; i < 7; ++i) {
    rt.RunFrame(0.375);
    EXPECT_EQ(Alpha(), alphas[i]) << "frame " << i + 1;
  }
}

TEST_F(DisplayTest, UnderAFrozenTimeScaleTheDirectionHoldsWhileTheColourKeepsMoving) {
  display->SetNumberThresold(10);
  display->SetNumber(1);
  Frames(5);
  ASSERT_FLOAT_EQ(Alpha(), 0.5f);
  // The half period is counted in scaled time and stops, while the fade is a step for each frame
  // and goes on.
  rt.Time().SetTimeScale(0);
  // Twenty more halvings of 0.5 leave about 5e-7. Unfrozen, the direction would have turned in the
  // fourth of these frames.
  Frames(20);
  EXPECT_LT(Alpha(), 1e-5f) << "still heading for 0, well past where it would have turned";
  rt.Time().SetTimeScale(1);
  // Frame 5 had just refilled the timer to 0.75 s, so three frames bring it to 0 and the fourth
  // turns, going halfway from almost 0 to 1.
  Frames(3);
  EXPECT_LT(Alpha(), 1e-5f) << "the half period resumes with the time it had left";
  Frames(1);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-5f);
}

TEST_F(DisplayTest, ABlankedDisplayFlashesWheneverItHasAPeriod) {
  display->SetNumberThresold(10);
  display->SetNumber(20);  // not flashing
  display->ResetNumber();
  display->SetText("");
  Frames(5);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(display->Number(), 0.0f);

  display->SetFlashPeriod(0);
  // One frame is enough: the label goes straight back to its normal colour instead of fading there
  // from 0.5.
  Frames(1);
  EXPECT_EQ(label->color(), kYellow) << "no period, no flashing";
}

TEST_F(DisplayTest, PausedShowsTheNormalColourAndResumesWhereItStopped) {
  display->SetNumberThresold(10);
  display->SetNumber(1);
  Frames(5);
  ASSERT_FLOAT_EQ(Alpha(), 0.5f);
  display->SetIsPaused(true);
  // Paused frames do not count towards the half period. If they did, the frame after resuming
  // would be the twelfth, in a half heading for 1, and the alpha would stay at 1.
  Frames(6);
  EXPECT_EQ(label->color(), kYellow);
  display->SetIsPaused(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f) << "second frame of the towards half, from full alpha again";
}

TEST_F(DisplayTest, LeavingTheFlashingSideSnapsBackAtOnce) {
  display->SetNumberThresold(10);
  display->SetNumber(1);
  Frames(6);
  ASSERT_LT(Alpha(), 1.0f);
  // Equality is not on the flashing side. A fade would cover just half the way from the present
  // 0.25, so full yellow after one frame shows a jump.
  display->SetNumber(10);
  Frames(1);
  EXPECT_EQ(label->color(), kYellow);
}

// A fade type, the half period to look at and the colour its target gives.
struct CrossFadeCase {
  FlashType type;
  bool towards;
  Color expected;
};

class CrossFadeTest : public DisplayTest, public ::testing::WithParamInterface<CrossFadeCase> {};

// With the factor past 1 (used as 1) each frame lands on its target exactly.
TEST_P(CrossFadeTest, EachTypeHeadsForItsTarget) {
  const CrossFadeCase& c = GetParam();
  display->SetCrossFadeType(c.type);
  display->SetFadingFactor(1.7f);
  display->SetNormalColor({0, 0, 1, 1});
  // Normal, auxiliary and flash colour are all different, so the result shows which of them a type
  // heads for.
  display->SetAuxillaryFlashColor({0, 1, 0, 1});
  display->SetBasicFlashColor(kRed);
  // Matches none of the targets, so channels that a type leaves alone stay recognisable. The
  // unknown type 7 keeps the whole colour.
  label->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  // Frame 1 lies in the half away from the flash colour and frame 5 is the first one towards it.
  Frames(c.towards ? 5 : 1);
  EXPECT_EQ(label->color(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CrossFadeTest,
    ::testing::Values(CrossFadeCase{FlashType::FadeOut, false, {0.5f, 0.5f, 0.5f, 1}},
                      CrossFadeCase{FlashType::FadeOut, true, {0.5f, 0.5f, 0.5f, 0}},
                      CrossFadeCase{FlashType::CrossFadeToFlashColor1, false, {0, 1, 0, 1}},
                      CrossFadeCase{FlashType::CrossFadeToFlashColor1, true, kRed},
                      CrossFadeCase{FlashType::CrossFadeBetweenFlashColors, false, {0, 0, 1, 1}},
                      CrossFadeCase{FlashType::CrossFadeBetweenFlashColors, true, kRed},
                      CrossFadeCase{FlashType(7), true, {0.5f, 0.5f, 0.5f, 0.5f}}));

TEST_F(DisplayTest, AFactorBelowZeroHoldsTheColour) {
  // Acts as a factor of 0. Five frames reach into both halves, so the colour is seen to hold in
  // either direction.
  display->SetFadingFactor(-3);
  label->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  Frames(5);
  EXPECT_EQ(label->color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(DisplayTest, NormalColourAsAuxiliaryCopiesOnlyWhenTurnedOn) {
  display->SetNormalColor({0, 0, 1, 1});
  display->SetAuxillaryFlashColor({0, 1, 0, 1});
  // Turning the option off copies nothing, and turning it on below overwrites the auxiliary colour
  // with the normal one.
  display->SetIsNormalColorAsAuxillary(false);
  EXPECT_EQ(display->AuxillaryFlashColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(display->NormalColor(), (Color{0, 0, 1, 1}));
  display->SetIsNormalColorAsAuxillary(true);
  EXPECT_EQ(display->AuxillaryFlashColor(), (Color{0, 0, 1, 1}));
}

TEST_F(DisplayTest, TheDefaultFormatShowsTwoDecimalsAndSetTextKeepsTheNumber) {
  display->SetNumber(2.5f);
  EXPECT_EQ(label->text(), "2.50");
  display->SetText("--");
  EXPECT_EQ(label->text(), "--");
  EXPECT_EQ(display->Number(), 2.5f);
  display->ResetNumber();
  EXPECT_EQ(label->text(), "--") << "resetting the number leaves the text";

  // Without a number of decimals in the format, 21 appears as "21" and not as "21.00".
  display->SetFormatString("{0}");
  display->SetNumber(21);
  EXPECT_EQ(label->text(), "21");
}

TEST(DisplayCreation, ALabelFoundOnItsObjectLendsItsColour) {
  Runtime rt;
  Text* label = nullptr;
  NumberTextFlashingController* display = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Display");
    label = &o.AddComponent<Text>();
    // The display has no label assigned, so it takes the one on its own object and copies this
    // colour as both normal and auxiliary.
    label->SetColor({0.1f, 0.2f, 0.3f, 1});
    display = &o.AddComponent<NumberTextFlashingController>();
  });
  EXPECT_EQ(display->txtContent.get(), label);
  EXPECT_EQ(display->NormalColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(display->AuxillaryFlashColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST(DisplayCreation, ALabelFoundOnItsObjectLeavesASeparateAuxiliaryColour) {
  Runtime rt;
  NumberTextFlashingController* display = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Display");
    o.AddComponent<Text>().SetColor({0.1f, 0.2f, 0.3f, 1});
    display = &o.AddComponent<NumberTextFlashingController>();
    // Set while the scene is being built, in time for the display's creation to see it. The
    // auxiliary colour then stays white and just the normal one is taken from the label.
    display->isNormalColorAsAuxillary = false;
  });
  EXPECT_EQ(display->NormalColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(display->AuxillaryFlashColor(), (Color{1, 1, 1, 1}));
}

TEST(DisplayCreation, ALabelSetByTheSceneKeepsTheConfiguredColours) {
  Runtime rt;
  NumberTextFlashingController* display = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Display");
    // The label sits on a child and is assigned by hand, so its colour is not copied and the
    // configured yellow and white remain.
    Text& label = o.AddChild("Label").AddComponent<Text>();
    label.SetColor({0.1f, 0.2f, 0.3f, 1});
    display = &o.AddComponent<NumberTextFlashingController>();
    display->txtContent = &label;
  });
  EXPECT_EQ(display->NormalColor(), kYellow);
  EXPECT_EQ(display->AuxillaryFlashColor(), (Color{1, 1, 1, 1}));
}

TEST(DisplayCreation, WithoutAnyLabelTheNumberIsStillKept) {
  Runtime rt;
  NumberTextFlashingController* display = nullptr;
  rt.Build(
      [&] { display = &rt.CreateObject("Display").AddComponent<NumberTextFlashingController>(); });
  display->SetNumber(3);
  display->SetText("x");
  // With a period the frame below goes through the flashing path, which has to cope with a missing
  // label.
  display->period = 1;
  rt.RunFrame(0.25);
  EXPECT_FALSE(display->txtContent);
  EXPECT_EQ(display->Number(), 3.0f);
}

}  // namespace
}  // namespace tw
