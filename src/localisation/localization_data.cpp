#include "localisation/localization_data.h"

#include <set>

#include "platform/io/json.h"
#include "platform/text/utf8.h"

namespace tw {
namespace {

// A member named twice in one element of "items".
struct RepeatedMember {
  std::size_t element;
  std::string member;
};

// Parses like ParseJson, and notes members repeated inside an element of the top "items" array,
// keeping their first value as a repeated key keeps its first text.
std::optional<nlohmann::json> ParseNotingRepeats(std::string_view text, std::string& error,
                                                 std::vector<RepeatedMember>& repeats) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<std::set<std::string>> open;  // member names of each object being read
  std::string topMember;
  std::size_t elements = 0;
  auto noteRepeats = [&](int depth, Event event, nlohmann::json& parsed) {
    // Depth 1: members of the document; 2: elements of its arrays; 3: members of those.
    const bool inItems = topMember == "items";
    if (depth == 2 && inItems &&
        (event == Event::object_start || event == Event::array_start || event == Event::value))
      ++elements;
    if (event == Event::object_start) open.emplace_back();
    if (event == Event::object_end && !open.empty()) open.pop_back();
    if (event != Event::key) return true;
    const std::string& name = parsed.get_ref<const std::string&>();
    if (depth == 1) {
      topMember = name;
      // Of a repeated "items" the last is read: count its elements afresh.
      if (name == "items") {
        elements = 0;
        repeats.clear();
      }
    }
    if (open.empty() || open.back().insert(name).second) return true;
    if (depth == 3 && inItems) repeats.push_back({elements - 1, name});
    return depth != 3 || !inItems;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), noteRepeats);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace

LocalizationData ParseLocalizationData(std::string_view text, std::vector<std::string>& faults) {
  LocalizationData data;
  if (text.size() > kMaxLocalizationBytes) {
    faults.push_back("larger than 4 MB (" + std::to_string(text.size()) + " bytes), not read");
    return data;
  }
  if (auto bad = utf8::FindInvalid(text)) {
    faults.push_back("not valid UTF-8 (byte " + std::to_string(*bad) + ")");
    return data;
  }
  std::string error;
  std::vector<RepeatedMember> repeats;
  std::optional<nlohmann::json> document = ParseNotingRepeats(text, error, repeats);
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
  for (const RepeatedMember& r : repeats) {
    if (r.element >= items->size()) continue;
    const std::string key = JsonString((*items)[r.element], "key");
    faults.push_back("items[" + std::to_string(r.element) + "]" +
                     (key.empty() ? "" : " (\"" + key + "\")") + " repeats \"" + r.member +
                     "\", the first kept");
  }
  return data;
}

}  // namespace tw
