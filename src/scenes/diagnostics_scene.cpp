/*
 * Builds a canvas with two developer panels: one holds two score boards, the manager that is given
 * both, and a scrolling copy of the debug log; the other holds two input fields and two outputs
 * handed to a numeral converter. BuildDiagnosticsScene makes the panels, BuildScoreBoards and
 * BuildNumerals fill them, and TwoPanelLayout then gets both to place. The log reaches the screen
 * through DiagnosticsLogView, whose OnStart joins the runtime's log lines into one text, once.
 * FitContent then sets the scroll content's height from that text, and does so again on a resize,
 * because wrapping changes with the width.
 */
#include "scenes/diagnostics_scene.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/input/install_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_building.h"
#include "scenes/two_panel_layout.h"
#include "scores/debug_numerals.h"
#include "scores/score_board_manager.h"
#include "scores/score_tarnwell.h"

namespace tw {

namespace {

using namespace palette;

constexpr float kInset = 24;  // layout units between a panel's edge and its content

// ---- builder helpers ----

// A child spanning its parent's width less the insets, `top` units below the parent's top edge.
SceneObject& Band(SceneObject& parent, std::string name, float top, float height,
                  float left = kInset, float right = kInset) {
  SceneObject& o = parent.AddChild(std::move(name));
  RectTransform& r = o.Rect();
  // Both anchors lie on the parent's top edge, so the vertical offsets are distances down from it,
  // written as negatives: a top of 80 and a height of 32 give -112 for the lower edge and -80 for
  // the upper.
  r.SetAnchors({0, 1}, {1, 1});
  r.SetPivot({0.5f, 1});
  r.SetOffsetMin({left, -top - height});
  r.SetOffsetMax({-right, -top});
  return o;
}

// Sets no size on the panel, since the layout added in BuildDiagnosticsScene uses
// PanelFit::FillHalf. Content therefore has to hang from the panel's edges, as Band does, rather
// than count on a fixed width.
SceneObject& DiagnosticsPanel(SceneObject& canvas, const std::string& name,
                              const std::string& title) {
  SceneObject& panel = canvas.AddChild(name);
  Panel(panel, title, 32);
  return panel;
}

// A one-line field with its shown text and a placeholder; clicking it gives it the keyboard.
InputField& Field(SceneObject& o, const std::string& placeholder) {
  Picture(o, nullptr, kField);
  InputField& field = o.AddComponent<InputField>();
  SceneObject& shown = Anchor(o.AddChild("Text"), {0, 0}, {1, 1}, {16, 0}, {-16, 0});
  // The typed text and the placeholder get the same rectangle, 16 units in from either side, so
  // the hint stands where the typing will appear.
  field.textComponent = &Label(shown, "", 30, kFieldInk);
  SceneObject& hint = Anchor(o.AddChild("Placeholder"), {0, 0}, {1, 1}, {16, 0}, {-16, 0});
  field.placeholder = &Label(hint, placeholder, 30, kPlaceholderInk, FontStyle::Italic);
  return field;
}

void BuildScoreBoards(SceneObject& panel) {
  Label(Band(panel, "Note", 72, 84),
        "The test driver ranks, saves, clears, loads and erases results on the board by time "
        "(name id \"Tarnwell\"). Its lines, from the debug log:",
        22, kMutedInk, FontStyle::Normal, TextAnchor::UpperLeft);

  ScoreTarnwell& byTime = panel.AddChild("ScoreBoardByTime").AddComponent<ScoreTarnwell>();
  byTime.typeOfBoard = ScoreTarnwell::OrderType::ByTime;
  ScoreTarnwell& byMoves = panel.AddChild("ScoreBoardByMoves").AddComponent<ScoreTarnwell>();
  byMoves.typeOfBoard = ScoreTarnwell::OrderType::ByMoves;
  // Before the log view in the hierarchy, so that its start hook has written when the view reads.
  ScoreBoardManager& manager =
      panel.AddChild("ScoreBoardManager").AddComponent<ScoreBoardManager>();
  // The manager knows the boards only by these references, so the order type set on each board
  // above must match the slot it is put in.
  manager.scoreBoardByTime = &byTime;
  manager.scoreBoardByMoves = &byMoves;

  // The top inset of 164 clears the note, whose band ends at 72 + 84 = 156, and leaves a gap of 8
  // units.
  SceneObject& view =
      Anchor(panel.AddChild("LogView"), {0, 0}, {1, 1}, {kInset, kInset}, {-kInset, -164});
  Picture(view, nullptr, kWell);
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = view.AddChild("Content");
  // The content hangs from the view's top edge at the view's width and starts with no height;
  // DiagnosticsLogView gives it one once the text is known.
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 0});
  scroll.content = &content.Rect();
  // The 10 units left free above the lines are added back in FitContent, so the two numbers must
  // change together.
  SceneObject& lines = Anchor(content.AddChild("Lines"), {0, 0}, {1, 1}, {12, 0}, {-12, -10});
  DiagnosticsLogView& log = content.AddComponent<DiagnosticsLogView>();
  log.txtLines = &Label(lines, "", 18, kInk, FontStyle::Normal, TextAnchor::UpperLeft);
  log.content = &content.Rect();
}

void BuildNumerals(SceneObject& panel) {
  // Each field takes the whole width, so that the longest numeral below 4000 (MMMDCCCLXXXVIII)
  // fits; its conversion stands on the line below it.
  constexpr float kCaptionWidth = 190;
  debugNumerals& numerals = panel.AddComponent<debugNumerals>();

  Label(Band(panel, "NumberCaption", 80, 32), "Number", 24, kMutedInk);
  numerals.arabicsInput = &Field(Band(panel, "arabicsInput", 116, 64), "1994");
  Label(Node(panel, "RomansOutputCaption", {kInset, 188, kCaptionWidth, 40}), "as a numeral:", 24,
        kMutedInk);
  // The output starts at 24 + 190 = 214 units, just where its caption ends, and shares the
  // caption's top and height so that both read as one line.
  numerals.romansOutput = &Label(Band(panel, "romansOutput", 188, 40, kInset + kCaptionWidth), "",
                                 28, kAnswer, FontStyle::Bold);

  Label(Band(panel, "NumeralCaption", 252, 32), "Numeral", 24, kMutedInk);
  // The two placeholders are the same value in both notations: MCMXCIV is 1000 + 900 + 90 + 4 =
  // 1994.
  numerals.romansInput = &Field(Band(panel, "romansInput", 288, 64), "MCMXCIV");
  Label(Node(panel, "ArabicsOutputCaption", {kInset, 360, kCaptionWidth, 40}), "as a number:", 24,
        kMutedInk);
  numerals.arabicsOutput = &Label(Band(panel, "arabicsOutput", 360, 40, kInset + kCaptionWidth), "",
                                  28, kAnswer, FontStyle::Bold);

  Label(Band(panel, "Hint", 432, 96),
        "Click a field and type: each field rewrites the other. A number of 4000 or more makes a "
        "numeral with the thousands in parentheses, which reads back as -1.",
        22, kMutedInk, FontStyle::Normal, TextAnchor::UpperLeft);
}

}  // namespace

void BuildDiagnosticsScene(Runtime& runtime) {
  InstallUi(runtime).SetClearColor(kBackground);

  SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().SetReferenceResolution({720, 1280});
  Picture(Filling(canvas, "Background"), nullptr, kBackground).SetRaycastTarget(false);

  SceneObject& scores = DiagnosticsPanel(canvas, "ScoreBoardsPanel", "Score boards");
  BuildScoreBoards(scores);
  SceneObject& numerals = DiagnosticsPanel(canvas, "NumeralsPanel", "Roman numerals");
  BuildNumerals(numerals);

  TwoPanelLayout& layout = canvas.AddComponent<TwoPanelLayout>();
  layout.firstPanel = &scores;
  layout.secondPanel = &numerals;
  layout.panelFit = PanelFit::FillHalf;  // each about 690 x 600 units
  layout.margin = 16;
}

// ---- DiagnosticsLogView ----

void DiagnosticsLogView::Fields(FieldVisitor& v) {
  v.Field("txtLines", txtLines);
  v.Field("content", content);
  v.Field("padding", padding);
}

void DiagnosticsLogView::OnStart() {
  if (!txtLines) return;
  std::string text;
  // The log is copied here once, so lines written later do not appear in the view.
  for (const std::string& line : GetRuntime().Log().Lines()) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  txtLines->SetText(text);
  FitContent();
}

// Also called from OnResize, so either reference may still be unset; it then leaves the content as
// it is.
void DiagnosticsLogView::FitContent() {
  if (!txtLines || !content) return;
  // The lines wrap at the content's width, so their height follows it.
  float height = txtLines->PreferredSize().y + padding + 10;
  // With a text 400 units high and the default padding, the content becomes 400 + 12 + 10 = 422
  // units.
  content->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

}  // namespace tw
