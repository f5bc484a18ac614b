/*
 * Fills a page's three labels once, at the start hook, and leaves visibility and the time pause to
 * the base class. The saved scale lives in this menu and is passed by reference, so the base
 * helper writes it on show and reads it back on hide.
 */
#include "menus/menu_about.h"

#include <string_view>

#include "platform/text/utf8.h"

namespace tw {

namespace {

// White space as Unicode has it, so that full-width spaces in Chinese and Japanese pages count.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Decode moves `at` past the character it reads, so the loop needs no step; an empty string counts
// as blank.
bool IsBlank(std::string_view s) {
  for (int at = 0; at < int(s.size());)
    if (!IsWhiteSpace(utf8::Decode(s, at))) return false;
  return true;
}

void ShowUnlessBlank(const Ref<Text>& label, const std::string& value) {
  if (label && !IsBlank(value)) label->SetText(value);
}

}  // namespace

void MenuAbout::ShowMenu(bool tgt) {
  ShowMenuPausing(tgt, originalTimeScale);
}

void MenuAbout::Fields(FieldVisitor& v) {
  v.Field("title", title);
  v.Field("buttonText", buttonText);
  v.Field("multilineContent", multilineContent);
  v.Field("txtTitle", txtTitle);
  v.Field("txtContent", txtContent);
  v.Field("txtButton", txtButton);
  v.Field("originalTimeScale", originalTimeScale);
}

void MenuAbout::OnStart() {
  ShowUnlessBlank(txtTitle, title);
  ShowUnlessBlank(txtContent, multilineContent);
  ShowUnlessBlank(txtButton, buttonText);
}

}  // namespace tw
