#include "menus/menu_about.h"

#include <string_view>

namespace tw {

namespace {

// One code point of UTF-8 at `at`, advancing past it; an ill-formed sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || at + size_t(extra) > s.size()) return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
  return cp;
}

// White space as Unicode has it, so that full-width spaces in Chinese and Japanese pages count.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsBlank(std::string_view s) {
  for (size_t at = 0; at < s.size();)
    if (!IsWhiteSpace(NextCodePoint(s, at))) return false;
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
