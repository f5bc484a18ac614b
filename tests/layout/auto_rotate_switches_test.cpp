// The four orientation switches: what each applies at start and at a change of class.

#include <gtest/gtest.h>

#include "layout/auto_rotate_dynamic_grid_layout_group.h"
#include "layout/auto_rotate_external_actions.h"
#include "layout/auto_rotate_set_rect_transform.h"
#include "layout/auto_rotate_set_text_font.h"
#include "layout_fixture.h"
#include "platform/driver/field_json.h"

namespace tw::layout_test {
namespace {

// Build covers what a switch applies when it starts, Turn what it applies on the tracker's event.
// Both end with a frame, so results can be read straight after them.
struct SwitchTest : LayoutFixture {
  // A tracker (made once) that has worked out the device's class, then `build` making the switch.
  template <class F>
  void Build(DO device, F build) {
    Hold(device);
    // Tests with several cases call Build repeatedly; a second tracker in the same runtime would
    // destroy itself as a duplicate.
    if (!GameOrientationManager::instance) rt.Build([&] { MakeTracker(); });
    // Without this frame the tracker would still say AutoRotation when the switch starts, and the
    // switch would apply nothing until an event came.
    Frame();
    rt.Build(build);
    Frame();
  }
  void Turn(DO device) {
    sensors.SetDeviceOrientation(device);
    Frame();
  }
};

// ---- rectangles ----

TEST_F(SwitchTest, RectangleTakesTheRecordOfEachClass) {
  AutoRotateSetRectTransform* s = nullptr;
  RectTransform* rect = nullptr;
  Build(DO::Portrait, [&] {
    SceneObject& o = rt.CreateObject("Panel");
    rect = &o.Rect();
    s = &o.AddComponent<AutoRotateSetRectTransform>();
    s->portraitRectXform.anchorMin = {0, 0.5f};
    s->portraitRectXform.offsetMin = {10, 20};
    s->portraitRectXform.offsetMax = {-10, -30};
    s->landscapeRectXform.anchorMax = {0.5f, 1};
    s->landscapeRectXform.pivot = {0, 1};
  });
  EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 0.5f}));
  // The portrait record leaves anchorMax and pivot unset, so the expected {1, 1} and the centred
  // pivot below are the record's defaults.
  EXPECT_EQ(rect->AnchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rect->OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rect->OffsetMax(), (Vec2{-10, -30}));
  EXPECT_EQ(rect->Pivot(), (Vec2{0.5f, 0.5f}));

  Turn(DO::LandscapeLeft);
  // The whole landscape record is applied: its default anchorMin replaces the 0.5 that portrait
  // had set, and nothing carries over.
  EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rect->AnchorMax(), (Vec2{0.5f, 1}));
  EXPECT_EQ(rect->Pivot(), (Vec2{0, 1}));
  // The size delta is offsetMax minus offsetMin, here zero minus zero.
  EXPECT_EQ(rect->SizeDelta(), (Vec2{0, 0})) << "zero offsets fill the anchors";
}

TEST_F(SwitchTest, ThreeDimensionalPositionIsWrittenLastAndWins) {
  struct Case {
    const char* name;
    bool setOffset;
    Vec2 expected;
  };
  // Offsets come after the position: with the flag set, the record's zero offsets decide it.
  const Case cases[] = {{"position alone", false, {30, 40}}, {"all flags", true, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = nullptr;
    // Each pass builds a new object under the tracker of the first pass; the switches of earlier
    // passes stay in the runtime on their own objects.
    Build(DO::LandscapeLeft, [&] {
      SceneObject& o = rt.CreateObject(c.name);
      rect = &o.Rect();
      auto& s = o.AddComponent<AutoRotateSetRectTransform>();
      // With the flag off, the two position writes decide: {10, 20} first, then {30, 40} from the
      // 3D field, which stays. With it on, the zero offsets written afterwards pull the position
      // back to {0, 0}.
      s.setOffset = c.setOffset;
      s.landscapeRectXform.anchoredPosition = {10, 20};
      s.landscapeRectXform.anchoredPosition3D = {30, 40, 0};
    });
    EXPECT_EQ(rect->AnchoredPosition(), c.expected);
  }
}

TEST_F(SwitchTest, OffsetsAreAppliedAfterTheAnchorsTheyAreMeasuredFrom) {
  RectTransform* rect = nullptr;
  Build(DO::LandscapeLeft, [&] {
    SceneObject& o = rt.CreateObject("Panel");
    rect = &o.Rect();
    // Starts from anchors that meet in one point, so a stretched result can come only from the
    // record.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& s = o.AddComponent<AutoRotateSetRectTransform>();
    s.landscapeRectXform.anchorMin = {0, 0};
    s.landscapeRectXform.anchorMax = {1, 1};
    s.landscapeRectXform.offsetMin = {5, 5};
    s.landscapeRectXform.offsetMax = {-5, -5};
  });
  // Size delta is -5 - 5 = -10 on both axes. With the centred pivot the position is offsetMin plus
  // half of that, 5 - 5 = 0.
  EXPECT_EQ(rect->SizeDelta(), (Vec2{-10, -10}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(SwitchTest, SwitchesWithAllFlagsOffChangeNothing) {
  RectTransform* rect = nullptr;
  Text* label = nullptr;
  Build(DO::LandscapeLeft, [&] {
    SceneObject& o = rt.CreateObject("Panel");
    rect = &o.Rect();
    label = &o.AddComponent<Text>();
    auto& r = o.AddComponent<AutoRotateSetRectTransform>();
    r.setPosition = r.setOffset = r.setAnchor = r.setPivot = false;
    // These values differ from the object's own, so a write that ignored its flag would show in
    // the checks below.
    r.portraitRectXform.anchoredPosition3D = {1, 2, 3};
    r.portraitRectXform.pivot = {0, 0};
    auto& t = o.AddComponent<AutoRotateSetTextFont>();
    t.setSize = t.setStyle = t.setColor = false;
  });
  const Vec2 position = rect->AnchoredPosition(), size = rect->SizeDelta();
  const Color color = label->color();
  // Going to portrait and back gives both records a chance to be applied.
  Turn(DO::Portrait);
  Turn(DO::LandscapeLeft);
  EXPECT_EQ(rect->AnchoredPosition(), position);
  EXPECT_EQ(rect->SizeDelta(), size);
  EXPECT_EQ(rect->Pivot(), (Vec2{0.5f, 0.5f}));
  // The font records are left at their default size of 24, so 14 shows that the label kept its
  // own.
  EXPECT_EQ(label->fontSize(), 14);
  EXPECT_EQ(label->fontStyle(), FontStyle::Normal);
  EXPECT_EQ(label->color(), color);
}

// ---- text ----

TEST_F(SwitchTest, TextTakesSizeStyleAndColourOfEachClass) {
  Text* label = nullptr;
  Build(DO::Portrait, [&] {
    SceneObject& o = rt.CreateObject("Title");
    label = &o.AddComponent<Text>();
    auto& t = o.AddComponent<AutoRotateSetTextFont>();
    t.portraitFontSettings = {48, FontStyle::Bold, {1, 0, 0, 1}};
    // Blue at half opacity differs from the portrait record's red and is not expected to reach the
    // label, because the colour flag is off.
    t.landscapeFontSettings = {32, FontStyle::Italic, {0, 0, 1, 0.5f}};
    t.setColor = false;
  });
  EXPECT_EQ(label->fontSize(), 48);
  EXPECT_EQ(label->fontStyle(), FontStyle::Bold);
  const Color authored = label->color();
  Turn(DO::LandscapeRight);
  EXPECT_EQ(label->fontSize(), 32);
  EXPECT_EQ(label->fontStyle(), FontStyle::Italic);
  EXPECT_EQ(label->color(), authored) << "colour flag off";
}

TEST_F(SwitchTest, TextSwitchWithoutALabelDoesNothing) {
  AutoRotateSetTextFont* t = nullptr;
  // The object has no Text, so both the start and the two change events must cope with a missing
  // label.
  Build(DO::Portrait, [&] { t = &rt.CreateObject("Empty").AddComponent<AutoRotateSetTextFont>(); });
  Turn(DO::LandscapeLeft);
  Turn(DO::Portrait);
  // The reference to the label is found on the object itself; as none was there, it is written out
  // as null.
  EXPECT_EQ(FieldsToJson(*t)["textObject"], nullptr);
}

TEST_F(SwitchTest, RecordDefaultsAreThoseOfTheSettingsRecords) {
  AutoRotateSetTextFont* t = nullptr;
  AutoRotateDynamicGridLayoutGroup* g = nullptr;
  // Built in portrait on purpose: if starting updated the orientation field, it would read
  // Portrait instead of its LandscapeLeft default.
  Build(DO::Portrait, [&] {
    SceneObject& o = rt.CreateObject("Defaults");
    t = &o.AddComponent<AutoRotateSetTextFont>();
    g = &o.AddComponent<AutoRotateDynamicGridLayoutGroup>();
  });
  nlohmann::json text = FieldsToJson(*t);
  EXPECT_EQ(
      text["portraitFontSettings"],
      (nlohmann::json{{"fontSize", 24}, {"fontStyle", "Normal"}, {"fontColor", {0, 0, 0, 1}}}));
  EXPECT_EQ(text["orientation"], "LandscapeLeft") << "set only by a change event";
  nlohmann::json grid = FieldsToJson(*g);
  // Both start records of the grid settings share these defaults, so the reverse choice changes
  // nothing until a scene sets it.
  const nlohmann::json start = {{"startAxis", "Horizontal"}, {"startCorner", "UpperLeft"}};
  EXPECT_EQ(
      grid["landscapeDynamicGridLayoutGroupSettings"],
      (nlohmann::json{
          {"nCol", 2}, {"nRow", 3}, {"normalTypeStart", start}, {"reverseTypeStart", start}}));
  EXPECT_EQ(grid["considerReverse"], false);
  EXPECT_EQ(grid["setColRow"], true);
}

// ---- grids ----

struct GridSwitchTest : SwitchTest {
  // These point at the grid of the latest BuildGrid call; earlier grids stay in the runtime but
  // are no longer checked.
  GridLayoutGroup* grid = nullptr;
  DynamicGridLayoutController* fit = nullptr;
  AutoRotateDynamicGridLayoutGroup* s = nullptr;

  void BuildGrid(DO device, bool considerReverse) {
    Build(device, [&] {
      SceneObject& o = rt.CreateObject("Cards");
      grid = &o.AddComponent<GridLayoutGroup>();
      fit = &o.AddComponent<DynamicGridLayoutController>();
      s = &o.AddComponent<AutoRotateDynamicGridLayoutGroup>();
      s->considerReverse = considerReverse;
      // The counts are mirrored, 4 by 5 against 5 by 4, so either number tells which record was
      // applied.
      s->portraitDynamicGridLayoutGroupSettings.nCol = 4;
      s->portraitDynamicGridLayoutGroupSettings.nRow = 5;
      s->landscapeDynamicGridLayoutGroupSettings.nCol = 5;
      s->landscapeDynamicGridLayoutGroupSettings.nRow = 4;
      // The normal and reverse starts differ in both axis and corner, so a mix of the two cannot
      // pass. The portrait starts keep their defaults, Horizontal and UpperLeft.
      s->landscapeDynamicGridLayoutGroupSettings.normalTypeStart = {Axis::Vertical,
                                                                    GridCorner::UpperLeft};
      s->landscapeDynamicGridLayoutGroupSettings.reverseTypeStart = {Axis::Horizontal,
                                                                     GridCorner::LowerRight};
    });
  }
};

TEST_F(GridSwitchTest, StartChoiceFollowsTheDetailedOrientationOnlyWhenAsked) {
  struct Case {
    bool considerReverse;
    DO turnTo;
    Axis axis;
    GridCorner corner;
  };
  // LandscapeRight takes the reverse start when the flag is on and the normal start when it is
  // off. LandscapeLeft takes the normal start even with the flag on.
  const Case cases[] = {
      {true, DO::LandscapeRight, Axis::Horizontal, GridCorner::LowerRight},
      {true, DO::LandscapeLeft, Axis::Vertical, GridCorner::UpperLeft},
      {false, DO::LandscapeRight, Axis::Vertical, GridCorner::UpperLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DeviceOrientationName(c.turnTo)) +
                 (c.considerReverse ? " reverse considered" : ""));
    // Going back to portrait makes the following turn a change of class; without one the tracker
    // raises no event and the switch would not react.
    BuildGrid(DO::Portrait, c.considerReverse);
    ASSERT_EQ(fit->nCol, 4);
    Turn(c.turnTo);
    EXPECT_EQ(grid->startAxis(), c.axis);
    EXPECT_EQ(grid->startCorner(), c.corner);
    EXPECT_EQ(fit->nCol, 5);
    EXPECT_EQ(fit->nRow, 4);
  }
}

TEST_F(GridSwitchTest, TurnWithinTheLandscapeClassKeepsTheStartChosenBefore) {
  BuildGrid(DO::Portrait, true);
  Turn(DO::LandscapeLeft);
  // Both sides belong to the landscape class, so no event is raised and the reverse start,
  // Horizontal from LowerRight, is not applied although the flag is on.
  Turn(DO::LandscapeRight);
  EXPECT_EQ(grid->startAxis(), Axis::Vertical);
  EXPECT_EQ(grid->startCorner(), GridCorner::UpperLeft);
}

TEST_F(GridSwitchTest, CountsAreSetThroughTheControllerWhichRefitsTheCells) {
  BuildGrid(DO::Portrait, false);
  // The rectangle is known once laid out; give it one by hand and refit through the switch.
  grid->Object().Rect().SetSizeDelta({600, 400});
  grid->Object().Rect().Layout({0, 0, 1000, 1000}, {0, 0}, 0);
  Turn(DO::LandscapeLeft);
  EXPECT_EQ(grid->cellSize(), (Vec2{120, 100}));  // 600 / 5 by 400 / 4
  // The flag covers the counts alone: the portrait record asks for 4 columns, but the 5 from
  // landscape stay.
  s->setColRow = false;
  Turn(DO::Portrait);
  EXPECT_EQ(fit->nCol, 5) << "counts left alone";
  EXPECT_EQ(grid->startAxis(), Axis::Horizontal) << "the portrait record's start is still applied";
}

TEST_F(GridSwitchTest, GridSwitchWithoutAControllerDoesNothing) {
  GridLayoutGroup* lone = nullptr;
  Build(DO::Portrait, [&] {
    SceneObject& o = rt.CreateObject("Cards");
    lone = &o.AddComponent<GridLayoutGroup>();
    auto& sw = o.AddComponent<AutoRotateDynamicGridLayoutGroup>();
    // The record asks for Vertical, so the Horizontal expected below shows that without a
    // controller even the start axis is left alone.
    sw.portraitDynamicGridLayoutGroupSettings.normalTypeStart.startAxis = Axis::Vertical;
  });
  EXPECT_EQ(lone->startAxis(), Axis::Horizontal);
}

// ---- external actions ----

class Listener final : public Component {
  TW_COMPONENT(Listener, Component)
 public:
  void Portrait() { heard.push_back("portrait"); }
  void Landscape() { heard.push_back("landscape"); }
  std::vector<std::string> heard;
};

TEST_F(SwitchTest, ExternalActionsInvokeTheMatchingSceneEventAtStartAndOnEachChange) {
  Listener* listener = nullptr;
  Build(DO::Portrait, [&] {
    SceneObject& o = rt.CreateObject("Hooks");
    listener = &o.AddComponent<Listener>();
    auto& e = o.AddComponent<AutoRotateExternalActions>();
    // The listeners are added inside the build, before the switch starts, so the invocation at
    // start is heard as well.
    e.PortraitOrientation.AddPersistentListener(Bind(listener, "Portrait", &Listener::Portrait));
    e.LandscapeOrientation.AddPersistentListener(Bind(listener, "Landscape", &Listener::Landscape));
  });
  EXPECT_EQ(listener->heard, std::vector<std::string>{"portrait"});
  Turn(DO::LandscapeLeft);
  // Stays within landscape and adds no entry: one start and three turns give three entries.
  Turn(DO::LandscapeRight);
  Turn(DO::PortraitUpsideDown);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"portrait", "landscape", "portrait"}));
}

TEST_F(SwitchTest, SwitchStartedBeforeTheTrackerWorkedAnythingOutWaitsForTheEvent) {
  // Tracker and switch start in the same frame, the switch first: the tracker still says
  // AutoRotation then.
  Hold(DO::Portrait);
  Listener* listener = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("Hooks");
    listener = &o.AddComponent<Listener>();
    auto& e = o.AddComponent<AutoRotateExternalActions>();
    e.PortraitOrientation.AddPersistentListener(Bind(listener, "Portrait", &Listener::Portrait));
    e.LandscapeOrientation.AddPersistentListener(Bind(listener, "Landscape", &Listener::Landscape));
  });
  // No frame runs between the two builds, so the tracker already exists when the switch starts and
  // can be subscribed to.
  rt.Build([&] { MakeTracker(); });
  // This one frame starts both components and then lets the tracker work out portrait, which
  // raises the event. An invocation at start as well would give two entries.
  Frame();
  EXPECT_EQ(listener->heard, std::vector<std::string>{"portrait"}) << "once, from the event";
}

}  // namespace
}  // namespace tw::layout_test
