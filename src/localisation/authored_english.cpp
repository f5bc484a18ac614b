#include "localisation/authored_english.h"

#include <map>
#include <vector>

#include "localisation/localization_data.h"

namespace tw {

const std::string& AuthoredEnglish(std::string_view key) {
  // Read once; the table's own tests hold it to the schema.
  static const std::map<std::string, std::string, std::less<>> table = [] {
    std::map<std::string, std::string, std::less<>> entries;
    std::vector<std::string> faults;
    for (auto& item : ParseLocalizationData(ShippedEnglishTable(), faults).items)
      entries[item.key] = item.value.value_or("");
    return entries;
  }();
  static const std::string none;
  auto it = table.find(key);
  return it == table.end() ? none : it->second;
}

}  // namespace tw
