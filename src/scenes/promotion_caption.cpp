#include "scenes/promotion_caption.h"

#include <cctype>

#include "localisation/localized_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

namespace {

std::string KeyStem(const std::string& pictures) {
  std::string key = "PROMOTION_";
  for (char c : pictures) key += c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

void PromotionCaption::Fields(FieldVisitor& v) {
  v.Field("picture", picture);
  v.Field("txtName", txtName);
  v.Field("txtLine", txtLine);
  v.Field("entries", entries);
}

std::string PromotionCaption::NameKey(const std::string& pictures) {
  return KeyStem(pictures) + "_NAME";
}

std::string PromotionCaption::LineKey(const std::string& pictures) {
  return KeyStem(pictures) + "_LINE";
}

void PromotionCaption::Follow() {
  if (!picture) return;
  const SpritePtr& sprite = picture->sprite();
  if (sprite.get() == shown_) return;
  shown_ = sprite.get();
  const std::string stem = sprite ? sprite->name.substr(0, sprite->name.find('_')) : "";
  std::string name, line;  // a picture of none of the games: no caption
  for (const Entry& e : entries)
    if (e.pictures == stem) {
      name = LocalizedOr(NameKey(stem), e.name);
      line = LocalizedOr(LineKey(stem), e.line);
    }
  if (txtName) txtName->SetText(name);
  if (txtLine) txtLine->SetText(line);
}

}  // namespace tw
