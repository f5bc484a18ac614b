#pragma once
// InputField: an editable line of text shown through its Text child.
//
// A click gives it the keyboard focus; it then takes UTF-8 text input at its caret, Backspace and
// Delete remove whole characters, Left/Right/Home/End move the caret, SelectAll selects all (typed
// text then replaces it), Enter ends the editing. onValueChanged (a ValueEvent<std::string>) is
// notified with the new text on every change, also one made by code through SetText; setting the
// text it already has notifies nothing. onEndEdit is notified when the focus ends.
//
// The placeholder graphic is shown only while the text is empty. The caret is a thin bar drawn
// while focused, blinking on real time.

#include <string>

#include "platform/core/keys.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/value_event.h"

namespace tw {

class InputField final : public Selectable, public Drawable, public KeyboardTarget {
  TW_COMPONENT(InputField, Selectable)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnTextInput(std::string_view utf8) override;
  bool OnKeyDown(Key key) override;
  void OnFocusLost() override;
  void Populate(DrawList& list) const override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  // In characters (code points); 0 is no limit. Longer text is cut.
  void SetCharacterLimit(int limit);

  bool IsFocused() const;
  // Focuses the field as a click does.
  void ActivateInputField();
  void SelectAll();
  // The caret and the selection's other end, as byte offsets at character boundaries.
  int CaretPosition() const { return caret_; }
  int SelectionAnchor() const { return anchor_; }

  ValueEvent<std::string> onValueChanged;
  ValueEvent<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

 private:
  void Apply(std::string text, bool notify);
  void ReplaceSelection(std::string_view with);
  void UpdateShownText();
  bool CaretVisible() const;

  std::string text_;
  int characterLimit_ = 0;
  int caret_ = 0;
  int anchor_ = 0;
  double caretBlinkStart_ = 0;
  bool caretShown_ = false;
};

}  // namespace tw
