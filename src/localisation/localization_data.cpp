#include "localisation/localization_data.h"

#include "localisation/utf8.h"
#include "platform/io/json.h"

namespace tw {

LocalizationData ParseLocalizationData(std::string_view text, std::vector<std::string>& faults) {
  LocalizationData data;
  if (auto bad = FindInvalidUtf8(text)) {
    faults.push_back("not valid UTF-8 (byte " + std::to_string(*bad) + ")");
    return data;
  }
  std::string error;
  std::optional<nlohmann::json> document = ParseJson(text, &error);
  if (!document) {
    // The reader's own prefix ("[json.exception.parse_error.101] ") says nothing to a reader.
    if (error.starts_with("[json.") && error.find("] ") != std::string::npos)
      error.erase(0, error.find("] ") + 2);
    faults.push_back("not valid JSON (" + error + ")");
    return data;
  }
  const nlohmann::json* items = FindMember(*document, "items");
  if (!items || !items->is_array()) {
    faults.push_back("no \"items\" array");
    return data;
  }
  for (std::size_t i = 0; i < items->size(); ++i) {
    const nlohmann::json& element = (*items)[i];
    const std::string where = "items[" + std::to_string(i) + "]";
    const nlohmann::json* key = FindMember(element, "key");
    if (!key || !key->is_string()) {
      faults.push_back(where +
                       (element.is_object() ? " has no \"key\" string" : " is not an object"));
      continue;
    }
    LocalizationItem item{key->get<std::string>(), std::nullopt};
    const nlohmann::json* value = FindMember(element, "value");
    if (value && value->is_string())
      item.value = value->get<std::string>();
    else
      faults.push_back(where + " (\"" + item.key + "\") has no \"value\" string");
    data.items.push_back(std::move(item));
  }
  return data;
}

}  // namespace tw
