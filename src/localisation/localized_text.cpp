#include "localisation/localized_text.h"

#include "localisation/localization_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace tw {

void LocalizedText::OnStart() {
  Text* label = GetComponent<Text>();
  LocalizationManager* manager = LocalizationManager::instance.get();
  if (!label || !manager) return;
  // A key listed without a text has nothing better than the authored text, if there is one.
  if (manager->IsListedWithoutText(key)) {
    if (label->text().empty()) label->SetText(key);
    return;
  }
  label->SetText(manager->GetLocalizedValue(key));
}

}  // namespace tw
