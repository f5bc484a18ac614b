/*
 * Edits a single line of text held as UTF-8 bytes, with caret_ and anchor_ as byte offsets into
 * it; they are equal when nothing is selected. Typing and deleting go through ReplaceSelection,
 * and it and the setters end in Apply, which enforces the limit, updates the label and notifies.
 * FocusState decides whether the field is focused, and keys, typed text and drawing are ignored
 * without that focus. OnFrame only drives the blinking, while Populate draws the selection and the
 * caret over the label's text.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/text/utf8.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {
constexpr double kBlinkPeriod = 1.06;  // seconds of real time: shown for half, hidden for half
constexpr Color kSelectionColor{0.65f, 0.8f, 1.0f, 0.55f};
}  // namespace

void InputField::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("text", text_);
  v.Field("characterLimit", characterLimit_);
  v.Field("onValueChanged", onValueChanged.Persistent());
  v.Field("onEndEdit", onEndEdit.Persistent());
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  // Fields fills text_ directly, without Apply, so the label and placeholder are brought in line
  // here.
  UpdateShownText();
}

void InputField::SetText(std::string text) {
  Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Apply(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
  limit = std::max(0, limit);
  if (limit == characterLimit_) return;
  characterLimit_ = limit;
  if (limit > 0 && utf8::CodePointCount(text_) > limit) Apply(text_, true);
}

// The cut comes before the comparison: with limit 3 and text "abc", setting "abcd" is cut back to
// "abc" and notifies nobody.
void InputField::Apply(std::string text, bool notify) {
  if (characterLimit_ > 0) text.resize(size_t(utf8::PrefixBytes(text, characterLimit_)));
  if (text == text_) return;
  text_ = std::move(text);
  int size = int(text_.size());
  // Shorter text can leave either offset past the end, where a later substr would throw.
  caret_ = std::min(caret_, size);
  anchor_ = std::min(anchor_, size);
  UpdateShownText();
  if (notify) {
    // Listeners are handed a copy because one of them may set the text again and so change text_
    // during the call.
    std::string value = text_;
    onValueChanged.Invoke(value);
  }
}

void InputField::UpdateShownText() {
  if (Text* t = textComponent.get()) t->SetText(text_);
  // The placeholder is hidden through its render colour's alpha, which leaves its designed colour
  // and its shown state alone.
  if (Graphic* p = placeholder.get()) p->SetRenderColor({1, 1, 1, text_.empty() ? 1.0f : 0.0f});
  // Restarting the blink makes the caret visible right after an edit or a move. Without a host
  // object the runtime is not asked for anything.
  caretBlinkStart_ = HostObject() ? GetRuntime().Time().RealtimeSinceStartup() : 0;
  if (HostObject())
    if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->MarkRedraw();
}

bool InputField::IsFocused() const {
  if (!HostObject()) return false;
  FocusState* focus = GetRuntime().GetService<FocusState>();
  return focus && focus->TextFocus() == this;
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (FocusState* focus = GetRuntime().GetService<FocusState>()) {
    // A click on a field that already has the focus leaves its caret and selection where they are.
    if (focus->TextFocus() == this) return;
    focus->SetTextFocus(this);
  }
  caret_ = anchor_ = int(text_.size());
  caretShown_ = true;
  UpdateShownText();
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = int(text_.size());
  UpdateShownText();
}

void InputField::OnPointerClick(const PointerEvent&) {
  ActivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!IsFocused() || !interactable_) return;
  // One line: control characters (a pasted line break, a tab) are dropped.
  std::string clean;
  // Bytes of multi-byte characters are 0x80 and above, which a signed char holds as negative
  // numbers; without the cast they would be dropped as control characters.
  for (char ch : utf8)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) clean.push_back(ch);
  if (!clean.empty()) ReplaceSelection(clean);
}

void InputField::ReplaceSelection(std::string_view with) {
  int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  std::string insert(with);
  if (characterLimit_ > 0) {
    // The selected characters are about to go, so they count as free room. With limit 5, text
    // "hello" and "ell" selected, room is 5 - 5 + 3 = 3: inserting "abcd" is cut to "abc", giving
    // "habco" with the caret at 4. Loaded text may exceed the limit, hence the floor of 0 below.
    int room = characterLimit_ - utf8::CodePointCount(text_) +
               utf8::CodePointCount(std::string_view(text_).substr(size_t(lo), size_t(hi - lo)));
    insert.resize(size_t(utf8::PrefixBytes(insert, std::max(0, room))));
  }
  std::string next = text_.substr(0, size_t(lo)) + insert + text_.substr(size_t(hi));
  // Set before Apply, so listeners of onValueChanged already see the new caret.
  caret_ = anchor_ = lo + int(insert.size());
  // Apply returns early on equal text, so the refresh has to happen here.
  if (next == text_) {
    UpdateShownText();  // the caret still moved
    return;
  }
  Apply(std::move(next), true);
}

// Returns true when the key was used up here. Without a selection, Backspace and Delete first
// select the neighbouring character by moving the anchor, then share the same removal: after a
// two-byte character at the start, the caret is at 2 and the anchor goes to 0.
bool InputField::OnKeyDown(Key key) {
  if (!IsFocused()) return false;
  bool selection = caret_ != anchor_;
  switch (key) {
    case Key::Backspace:
      if (!selection) anchor_ = utf8::PrevBoundary(text_, caret_);
      ReplaceSelection("");
      return true;
    case Key::Delete:
      if (!selection) anchor_ = utf8::NextBoundary(text_, caret_);
      ReplaceSelection("");
      return true;
    case Key::Left:
      // With a selection, Left and Right only collapse it to that side: for offsets 2 and 5, Left
      // goes to 2 and Right to 5.
      caret_ = anchor_ = selection ? std::min(caret_, anchor_) : utf8::PrevBoundary(text_, caret_);
      UpdateShownText();
      return true;
    case Key::Right:
      caret_ = anchor_ = selection ? std::max(caret_, anchor_) : utf8::NextBoundary(text_, caret_);
      UpdateShownText();
      return true;
    case Key::Home:
      caret_ = anchor_ = 0;
      UpdateShownText();
      return true;
    case Key::End:
      caret_ = anchor_ = int(text_.size());
      UpdateShownText();
      return true;
    case Key::SelectAll:
      SelectAll();
      return true;
    case Key::Enter:
      // Only gives up the text focus; onEndEdit is sent from OnFocusLost.
      if (FocusState* focus = GetRuntime().GetService<FocusState>()) focus->SetTextFocus(nullptr);
      return true;
    case Key::Space:
      return true;  // typed: the space itself arrives as text input
    default:
      // Up, Down and Tab move the focus on; Escape is the Cancel button.
      return false;
  }
}

void InputField::OnFocusLost() {
  // The selection is dropped but the caret keeps its place.
  anchor_ = caret_;
  caretShown_ = false;
  if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->MarkRedraw();
  std::string value = text_;
  onEndEdit.Invoke(value);
}

void InputField::OnFrame() {
  if (!IsFocused()) return;
  double phase =
      std::fmod(GetRuntime().Time().RealtimeSinceStartup() - caretBlinkStart_, kBlinkPeriod);
  bool shown = phase < kBlinkPeriod / 2;
  // A redraw is requested only when the caret flips, about every 0.53 seconds, not on each frame.
  if (shown == caretShown_) return;
  caretShown_ = shown;
  if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->MarkRedraw();
}

bool InputField::CaretVisible() const {
  return caretShown_ && IsFocused();
}

void InputField::Populate(DrawList& list) const {
  const Text* label = textComponent.get();
  if (!label || !IsFocused()) return;
  bool selection = caret_ != anchor_;
  // A selection is drawn through the hidden half of the blink too; only the caret bar waits for
  // its turn.
  if (!selection && !CaretVisible()) return;

  // Where the caret and the selection go, in the label's layout units, from its alignment.
  TextMeasurer& measurer = MeasurerOf(GetRuntime());
  auto width = [&](int bytes) {
    return measurer
        .Measure(text_.substr(0, size_t(bytes)), float(label->fontSize()), label->fontStyle(), 0)
        .x;
  };
  const RectTransform& rect = label->Object().Rect();
  Rect box = rect.CanvasRect();
  float full = width(int(text_.size()));
  int column = AnchorColumn(label->alignment()), row = AnchorRow(label->alignment());
  // Matches the label's alignment: in a box at x 10 and 200 wide, centred text 50 wide starts at
  // 10 + 75 = 85. Layout units are y up, so the top row subtracts the line height from the box's
  // upper edge.
  float left = column == 0   ? box.x
               : column == 1 ? box.x + (box.width - full) / 2
                             : box.x + box.width - full;
  float lineHeight = float(label->fontSize()) * 1.2f;
  float bottom = row == 0   ? box.y + box.height - lineHeight
                 : row == 1 ? box.y + (box.height - lineHeight) / 2
                            : box.y;

  auto add = [&](float x0, float x1, Color color) {
    DrawItem item = list.ItemFor(rect, DrawItem::Kind::Image);
    // Only the rectangle is replaced; the item keeps the label's rotation and clip, so the bars
    // turn with the text.
    item.rect = list.Mapping().ToPixels(Rect{x0, bottom, x1 - x0, lineHeight});
    item.color = color;
    list.Add(std::move(item));
  };
  if (selection) {
    add(left + width(std::min(caret_, anchor_)), left + width(std::max(caret_, anchor_)),
        kSelectionColor);
  }
  if (CaretVisible()) {
    float x = left + width(caret_);
    float caretWidth = 2.0f / list.Mapping().scale;  // two pixels
    add(x, x + caretWidth, label->color());
  }
}

}  // namespace tw
