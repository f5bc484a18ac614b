/*
 * Chooses a format string, fills in the arguments and writes the result to the label at start.
 * Composing changes no state and needs no label.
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

// While a table is still loading it holds no keys, so the result then comes from `englishFormat`.
std::string LocalizedFormat::Compose() const {
  std::string format = englishFormat;
  if (LocalizationManager* manager = LocalizationManager::instance.get();
      manager && manager->ContainLocalizedValue(key))
    format = manager->GetLocalizedValue(key);
  std::vector<FormatArg> args(arguments.begin(), arguments.end());
  return Format(format, args);
}

void LocalizedFormat::OnStart() {
  if (Text* label = GetComponent<Text>()) label->SetText(Compose());
}

}  // namespace tw
