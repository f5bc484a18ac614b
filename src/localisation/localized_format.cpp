/*
 * Composes a label's text once at start: the format is looked up by key, with English as the
 * fallback, then filled with the arguments.
 */
#include "localisation/localized_format.h"

#include "localisation/localization_manager.h"
#include "platform/core/scene_object.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace tw {

void LocalizedFormat::Fields(FieldVisitor& v) {
  v.Field("key", key);
  v.Field("englishFormat", englishFormat);
  v.Field("arguments", arguments);
}

std::string LocalizedOr(const std::string& key, std::string english) {
  LocalizationManager* manager = LocalizationManager::instance.get();
  // The key is tested first because GetLocalizedValue returns the key itself when the table has no
  // text.
  return manager && manager->ContainLocalizedValue(key) ? manager->GetLocalizedValue(key)
                                                        : std::move(english);
}

std::string LocalizedFormat::Compose() const {
  std::vector<FormatArg> args(arguments.begin(), arguments.end());
  return Format(LocalizedOr(key, englishFormat), args);
}

void LocalizedFormat::OnStart() {
  // An object without a Text composes nothing.
  if (Text* label = GetComponent<Text>()) label->SetText(Compose());
}

}  // namespace tw
