/*
 * Puts a yes/no question on screen and turns a button press into an event. The text and image
 * accessors go through four helpers that check the widget first, so a scene may leave out any of
 * them. The start hook connects the buttons to YesHandler and NoHandler. Each handler hides the
 * menu if its flag says so, then raises its event.
 */
#include "menus/menu_confirmation.h"

namespace tw {

namespace {

// Returns a copy, so the caller's string does not change when the label is rewritten later.
std::string TextOf(const Ref<Text>& label) {
  return label ? label->text() : std::string();
}

void SetTextOf(const Ref<Text>& label, const std::string& value) {
  if (label) label->SetText(value);
}

SpritePtr SpriteOf(const Ref<Image>& image) {
  return image ? image->sprite() : nullptr;
}

void SetSpriteOf(const Ref<Image>& image, SpritePtr value) {
  if (image) image->SetSprite(std::move(value));
}

}  // namespace

void MenuConfirmation::ShowMenu(bool tgt) {
  ShowMenuPausing(tgt, originalTimeScale);
}

std::string MenuConfirmation::TitleText() const {
  return TextOf(txtTitle);
}
void MenuConfirmation::SetTitleText(const std::string& value) {
  SetTextOf(txtTitle, value);
}
std::string MenuConfirmation::MessageText() const {
  return TextOf(txtMessage);
}
void MenuConfirmation::SetMessageText(const std::string& value) {
  SetTextOf(txtMessage, value);
}
SpritePtr MenuConfirmation::YesImage() const {
  return SpriteOf(imgYes);
}
void MenuConfirmation::SetYesImage(SpritePtr value) {
  SetSpriteOf(imgYes, std::move(value));
}
std::string MenuConfirmation::YesText() const {
  return TextOf(txtYes);
}
void MenuConfirmation::SetYesText(const std::string& value) {
  SetTextOf(txtYes, value);
}
SpritePtr MenuConfirmation::NoImage() const {
  return SpriteOf(imgNo);
}
void MenuConfirmation::SetNoImage(SpritePtr value) {
  SetSpriteOf(imgNo, std::move(value));
}
std::string MenuConfirmation::NoText() const {
  return TextOf(txtNo);
}
void MenuConfirmation::SetNoText(const std::string& value) {
  SetTextOf(txtNo, value);
}

void MenuConfirmation::Fields(FieldVisitor& v) {
  v.Field("txtTitle", txtTitle);
  v.Field("txtMessage", txtMessage);
  v.Field("btnYes", btnYes);
  v.Field("closeMenuOnYes", closeMenuOnYes);
  v.Field("imgYes", imgYes);
  v.Field("txtYes", txtYes);
  v.Field("Yes_Clicked", Yes_Clicked);
  v.Field("btnNo", btnNo);
  v.Field("closeMenuOnNo", closeMenuOnNo);
  v.Field("imgNo", imgNo);
  v.Field("txtNo", txtNo);
  v.Field("No_Clicked", No_Clicked);
  v.Field("originalTimeScale", originalTimeScale);
}

void MenuConfirmation::OnStart() {
  // The buttons answer this menu only; run-time listeners left from elsewhere go. The handlers
  // hold the menu by handle: a button may outlive it.
  Ref<MenuConfirmation> self(this);
  if (btnYes) {
    // Clearing first also means that a second run of this hook cannot leave two handlers, which
    // would raise Yes_Clicked twice for one press.
    btnYes->onClick.RemoveAllListeners();
    btnYes->onClick.AddListener([self] {
      if (self) self->YesHandler();
    });
  }
  if (btnNo) {
    btnNo->onClick.RemoveAllListeners();
    btnNo->onClick.AddListener([self] {
      if (self) self->NoHandler();
    });
  }
}

void MenuConfirmation::YesHandler() {
  // With the flag off, the menu and its time pause are still in place when the listeners start,
  // and hiding it is left to them.
  if (closeMenuOnYes) ShowMenu(false);
  // Last: a listener may destroy this menu.
  Yes_Clicked.Invoke();
}

void MenuConfirmation::NoHandler() {
  if (closeMenuOnNo) ShowMenu(false);
  // As in YesHandler, no member may be touched after this call, because a listener may have
  // destroyed the menu.
  No_Clicked.Invoke();
}

}  // namespace tw
