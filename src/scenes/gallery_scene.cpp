/*
 * Builds a canvas with two panels of sample widgets and pictures, and keeps the live ones up to
 * date. BuildGalleryScene adds GalleryController before it calls BuildWidgets, which hands the
 * controller its labels and button and binds the widgets' events to its handlers. Those handlers
 * word their labels with the same small functions that GalleryTexts calls, so the font check sees
 * what the screen shows. Clicks and the timer in OnFrame both play the particle cue through
 * PlayBurstAt. GalleryShineSweep, attached by BuildPictures, holds the same material as one card's
 * image and moves the band by writing a single property as frames pass.
 */
#include "scenes/gallery_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/install_ui.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_building.h"
#include "scenes/two_panel_layout.h"

namespace tw {

namespace {

// ---- the texts, in one place so that the font check sees all of them ----
constexpr const char* kWidgetsTitle = "Widgets";
constexpr const char* kPicturesTitle = "Pictures";
constexpr const char* kStyleNames[] = {"Normal", "Bold", "Italic", "Bold and italic"};
constexpr const char* kButtonLabel = "Press me";
constexpr const char* kCoveredLabel = "Covered";
constexpr const char* kInputPlaceholder = "Type here…";
constexpr const char* kLanguageLines[] = {
    "English: find the matching pairs",
    "中文：翻开卡片，找出相同的一对",
    "日本語：カードをめくって、同じ絵を探そう",
};
// Used by index in BuildPictures: the first three name the cards and their captions, the fourth
// heads the grid and the fifth the scroll view. A change of order moves the captions.
constexpr const char* kCaptions[] = {"Image", "Rotated", "Shine", "Grid", "Scroll"};
constexpr int kScrollItems = 20;

// Only a count of exactly 1 takes the singular: 0 gives "Clicked 0 times", 1 gives "Clicked 1
// time".
std::string ClickText(int clicks) {
  return "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}
std::string ToggleText(bool on) {
  return on ? "Toggle is on" : "Toggle is off";
}
// An empty field is echoed as "(nothing)", so the label never ends at the colon.
std::string EchoText(const std::string& typed) {
  return "You typed: " + (typed.empty() ? std::string("(nothing)") : typed);
}
std::string ItemText(int i) {
  return "Item " + std::to_string(i);
}

using namespace palette;

// Two panels of this side, one above the other, take 1240 of the canvas's 1280 reference units.
constexpr float kPanelSide = 620;

SceneObject& GalleryPanel(SceneObject& canvas, const std::string& name, const std::string& title,
                          const SpriteFolder& sprite) {
  SceneObject& panel = canvas.AddChild(name);
  panel.Rect().SetSizeDelta({kPanelSide, kPanelSide});
  Panel(panel, title, 34, sprite("panel"));
  return panel;
}

void BuildWidgets(SceneObject& panel, GalleryController& controller, const SpriteFolder& sprite) {
  for (int i = 0; i < 4; ++i) {
    // Two columns of two rows: i = 3 lands in column 1, row 1, at x = 24 + 300 = 324 and y = 66 +
    // 42 = 108. The index is also cast to FontStyle, so kStyleNames must keep the order of that
    // enum.
    Place at{24 + float(i % 2) * 300, 66 + float(i / 2) * 42, 290, 40};
    Label(Node(panel, std::string("Style") + kStyleNames[i], at), kStyleNames[i], 28, kInk,
          FontStyle(i));
  }

  SceneObject& button = Node(panel, "Button", {24, 160, 240, 66});
  LabelledButton(button, kButtonLabel, 28, TW_BIND(&controller, GalleryController::OnButtonClicked),
                 kAccent, sprite("button"));
  // The controller plays the cue at this button, both on a click and on its timer.
  controller.button = &button;
  controller.clickLabel =
      &Label(Node(panel, "Clicks", {288, 160, 300, 66}), ClickText(0), 28, kMutedInk);

  SceneObject& toggle = Node(panel, "Toggle", {24, 244, 420, 52});
  Toggle& t = toggle.AddComponent<Toggle>();
  SceneObject& box = Node(toggle, "Box", {0, 0, 52, 52});
  t.targetGraphic = &Picture(box, sprite("frame"), kInk);
  t.graphic = &Picture(Filling(box, "Check"), sprite("check"), kGold);
  // The label starts with the text for on without asking the toggle, so the toggle's starting
  // state and this text have to agree.
  controller.toggleLabel =
      &Label(Node(toggle, "Label", {68, 0, 350, 52}), ToggleText(true), 28, kInk);
  // The label is part of the toggle: presses on it reach the toggle through its raycast.
  controller.toggleLabel->SetRaycastTarget(true);
  t.onValueChanged.AddPersistentListener(
      TW_BIND_VALUE(bool, &controller, GalleryController::OnToggleChanged));

  // Hit rules on view: a button under a cover takes no press, nor does a hidden one.
  SceneObject& covered = Node(panel, "CoveredButton", {450, 244, 146, 52});
  Picture(covered, sprite("button"), kMutedInk);
  // The covered and the hidden button call the same handler as the working one, so a press that
  // got through to either would show in the click count.
  covered.AddComponent<Button>().onClick.AddPersistentListener(
      TW_BIND(&controller, GalleryController::OnButtonClicked));
  Label(Filling(covered, "Label"), kCoveredLabel, 24, kFieldInk, FontStyle::Normal,
        TextAnchor::MiddleCenter);
  // The cover reaches 4 units past the button on every side, so no edge of the button is left open
  // to a press.
  Picture(Node(panel, "Cover", {446, 240, 154, 60}), sprite("frame"), {0.05f, 0.06f, 0.09f, 0.55f});
  SceneObject& hidden = Node(panel, "HiddenButton", {450, 244, 146, 52});
  Picture(hidden, sprite("button"), kAccent);
  hidden.AddComponent<Button>().onClick.AddPersistentListener(
      TW_BIND(&controller, GalleryController::OnButtonClicked));
  hidden.SetActive(false);

  SceneObject& field = Node(panel, "InputField", {24, 314, 572, 62});
  Picture(field, sprite("field"), kField);
  InputField& input = field.AddComponent<InputField>();
  SceneObject& shown = Node(field, "Text", {18, 0, 536, 62});
  input.textComponent = &Label(shown, "", 28, kFieldInk);
  input.placeholder = &Label(Node(field, "Placeholder", {18, 0, 536, 62}), kInputPlaceholder, 28,
                             {0.45f, 0.48f, 0.55f, 1}, FontStyle::Italic);
  input.onValueChanged.AddPersistentListener(
      TW_BIND_VALUE(std::string, &controller, GalleryController::OnInputChanged));
  // The echo starts from EchoText of an empty string, the same wording OnInputChanged gives when
  // the field is cleared.
  controller.inputEcho =
      &Label(Node(panel, "Echo", {24, 384, 572, 40}), EchoText(""), 24, kMutedInk);

  for (int i = 0; i < 3; ++i)
    Label(Node(panel, "Language" + std::to_string(i), {24, 440 + float(i) * 54, 572, 48}),
          kLanguageLines[i], 28, kInk);
}

void BuildPictures(SceneObject& panel, const SpriteFolder& sprite) {
  const char* faces[] = {"card_sun", "card_moon", "card_back"};
  for (int i = 0; i < 3; ++i) {
    float x = 24 + float(i) * 200;
    SceneObject& card = Node(panel, kCaptions[i], {x + 20, 70, 130, 182});
    Image& image = Picture(card, sprite(faces[i]));
    if (i == 1) {
      // Moves the pivot to the middle so that the card turns about its own centre. The new
      // position is that centre, worked out from the rectangle above: x + 20 + 130 / 2 = x + 85
      // across and 70 + 182 / 2 = 161 down.
      card.Rect().SetPivot({0.5f, 0.5f});
      card.Rect().SetAnchoredPosition({x + 85, -161});
      card.Rect().SetLocalEulerZ(18);
    }
    if (i == 2) {
      auto material = std::make_shared<Material>("Shine");
      material->SetFloat("_ShineLocation", 0);
      material->SetFloat("_ShineXStep", 10 * std::tan(30 * mathf::kDeg2Rad));
      material->SetFloat("_ShineYStep", 10);
      material->SetFloat("_ShineWidth", 0.3f);
      image.SetMaterial(material);
      // The sweep receives the very material given to the image, which is how its writes reach the
      // picture. This card has a material of its own, so no other image here changes with it.
      card.AddComponent<GalleryShineSweep>().material = material;
    }
    Label(Node(panel, std::string(kCaptions[i]) + "Caption", {x, 262, 170, 34}), kCaptions[i], 24,
          kMutedInk, FontStyle::Normal, TextAnchor::MiddleCenter);
  }

  Label(Node(panel, "GridCaption", {24, 304, 280, 34}), kCaptions[3], 24, kMutedInk);
  SceneObject& grid = Node(panel, "Grid", {24, 340, 280, 256});
  GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
  g.SetPadding({10, 10, 10, 10});
  g.SetSpacing({10, 10});
  // The cells fill the 280 x 256 node exactly: 3 * 80 + 2 * 10 between + 2 * 10 padding = 280
  // across, and 2 * 113 + 10 + 20 = 256 down. Another cell count or size needs a new node size.
  g.SetCellSize({80, 113});
  g.SetConstraint(GridConstraint::FixedColumnCount);
  g.SetConstraintCount(3);
  const char* cells[] = {"card_star", "card_back", "card_leaf",
                         "card_moon", "card_sun",  "card_star"};
  for (int i = 0; i < 6; ++i) Picture(grid.AddChild("Cell" + std::to_string(i)), sprite(cells[i]));

  Label(Node(panel, "ScrollCaption", {324, 304, 272, 34}), kCaptions[4], 24, kMutedInk);
  SceneObject& scroll = Node(panel, "ScrollView", {324, 340, 272, 256});
  Picture(scroll, sprite("well"), {0.08f, 0.10f, 0.15f, 1});
  ScrollRect& s = scroll.AddComponent<ScrollRect>();
  SceneObject& content = scroll.AddChild("Content");
  constexpr float kRow = 46;
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  // Both anchors are on the top edge, so the second number is the full height: 46 * 20 + 8 = 928
  // units, far more than the 256 of the view, which gives it something to scroll.
  content.Rect().SetSizeDelta({0, kRow * kScrollItems + 8});
  s.content = &content.Rect();
  for (int i = 1; i <= kScrollItems; ++i) {
    SceneObject& row = content.AddChild("Row" + std::to_string(i));
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetPivot({0.5f, 1});
    // Rows count from 1, so the first starts 8 units down and the twentieth at 8 + 46 * 19 = 882.
    // Each is 40 high, which leaves 6 units between neighbours and below the last.
    row.Rect().SetAnchoredPosition({0, -8 - kRow * float(i - 1)});
    row.Rect().SetSizeDelta({-16, kRow - 6});
    Color stripe = i % 2 ? Color{0.22f, 0.27f, 0.38f, 1} : Color{0.28f, 0.34f, 0.46f, 1};
    Picture(row, sprite("row"), stripe);
    Label(Node(row, "Label", {14, 0, 220, kRow - 6}), ItemText(i), 24, kInk);
  }
}

}  // namespace

void BuildGalleryScene(Runtime& runtime) {
  InstallUi(runtime).SetClearColor(kBackground);
  SpriteFolder sprite(runtime, "gallery");

  SceneObject& canvas = runtime.CreateObject("Canvas");
  Canvas& c = canvas.AddComponent<Canvas>();
  c.SetReferenceResolution({720, 1280});
  Picture(Filling(canvas, "Background"), nullptr, kBackground).SetRaycastTarget(false);

  // Has to exist before BuildWidgets runs, which binds the widgets' events to its address.
  GalleryController& controller = canvas.AddComponent<GalleryController>();
  controller.burstTemplate =
      &ParticleCue(runtime, "Burst", 28, 0.9f, 300, kGold, 24, 260, "star").Object();
  SceneObject& widgets = GalleryPanel(canvas, "WidgetsPanel", kWidgetsTitle, sprite);
  SceneObject& pictures = GalleryPanel(canvas, "PicturesPanel", kPicturesTitle, sprite);
  BuildWidgets(widgets, controller, sprite);
  BuildPictures(pictures, sprite);

  TwoPanelLayout& layout = canvas.AddComponent<TwoPanelLayout>();
  layout.firstPanel = &widgets;
  layout.secondPanel = &pictures;
  // OwnSize goes with the fixed side that GalleryPanel sets; the nodes inside stand at fixed
  // positions measured for that side.
  layout.panelFit = PanelFit::OwnSize;
}

// Texts with a changing part are listed by sample: both forms of the click count plus all ten
// digits, both toggle states, and the echo empty and filled. A new text on the screen must be
// added here too, or the font check misses it.
std::vector<std::string> GalleryTexts() {
  std::vector<std::string> texts{kWidgetsTitle,     kPicturesTitle,    kButtonLabel, kCoveredLabel,
                                 kInputPlaceholder, ClickText(0),      ClickText(1), "0123456789",
                                 ToggleText(true),  ToggleText(false), EchoText(""), EchoText("x")};
  for (const char* s : kStyleNames) texts.emplace_back(s);
  for (const char* s : kLanguageLines) texts.emplace_back(s);
  for (const char* s : kCaptions) texts.emplace_back(s);
  for (int i = 1; i <= kScrollItems; ++i) texts.push_back(ItemText(i));
  return texts;
}

// ---- GalleryController ----

void GalleryController::Fields(FieldVisitor& v) {
  v.Field("clickLabel", clickLabel);
  v.Field("toggleLabel", toggleLabel);
  v.Field("inputEcho", inputEcho);
  v.Field("button", button);
  v.Field("burstTemplate", burstTemplate);
  v.Field("burstInterval", burstInterval);
  v.Field("firstBurst", firstBurst);
  v.Field("clicks", clicks);
}

// A negative nextBurst_ means no play is planned yet, so the first frame sets it: with the
// defaults, a first frame at 10 s plans the cue for 10.4 s. An interval of zero or less stops the
// timer's plays, the first one included, but not those of clicks.
void GalleryController::OnFrame() {
  double now = GetRuntime().Time().RealtimeSinceStartup();
  if (nextBurst_ < 0) nextBurst_ = now + firstBurst;
  if (now < nextBurst_ || burstInterval <= 0) return;
  // Counted from now and not from the planned time, so a long stall is followed by one play rather
  // than a run of late ones.
  nextBurst_ = now + burstInterval;
  if (button) PlayBurstAt(*button);
}

// The count goes up even when no label or button is set. The click's cue leaves nextBurst_ alone,
// so the timer keeps its own pace.
void GalleryController::OnButtonClicked() {
  ++clicks;
  if (clickLabel) clickLabel->SetText(ClickText(clicks));
  if (button) PlayBurstAt(*button);
}

void GalleryController::OnToggleChanged(bool on) {
  if (toggleLabel) toggleLabel->SetText(ToggleText(on));
}

void GalleryController::OnInputChanged(std::string text) {
  if (inputEcho) inputEcho->SetText(EchoText(text));
}

// Plays a copy at the centre of the given object's canvas rectangle, so the template itself stays
// ready for the next play. Without a template nothing happens.
void GalleryController::PlayBurstAt(const SceneObject& where) {
  if (!burstTemplate) return;
  PlayCopyAt(GetRuntime(), *burstTemplate, &Object(), where.Rect().CanvasRect().Center());
}

// ---- GalleryShineSweep ----

void GalleryShineSweep::Fields(FieldVisitor& v) {
  v.Field("sweepSeconds", sweepSeconds);
  v.Field("pauseSeconds", pauseSeconds);
}

void GalleryShineSweep::OnFrame() {
  // Looked up on the first call only and then shared by every instance of the component.
  static const int location = Material::PropertyToID("_ShineLocation");
  if (!material || sweepSeconds <= 0) return;
  // A negative pause counts as none, which keeps the cycle at least as long as the sweep; the
  // check above has already ruled out a zero divisor.
  double cycle = sweepSeconds + std::max(0.0f, pauseSeconds);
  // With a sweep of 2 s and a pause of 1 s the cycle is 3 s: at 7 s the remainder is 1 and the
  // location 0.5, while at 8.5 s the remainder 2.5 gives 1.25, held at 1 until the next cycle
  // starts from 0.
  double t = std::fmod(GetRuntime().Time().RealtimeSinceStartup(), cycle) / sweepSeconds;
  material->SetFloat(location, float(std::min(t, 1.0)));
}

}  // namespace tw
