#pragma once
// The string-table file format: one JSON object whose member "items" is an array of
// {"key": ..., "value": ...} objects, in UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct LocalizationItem {
  std::string key;
  // None when the element gives no text: "value" missing, null or not a string.
  std::optional<std::string> value;
};

struct LocalizationData {
  std::vector<LocalizationItem> items;
};

// A larger table is refused unread: parsing it would hold up a frame for seconds.
inline constexpr std::size_t kMaxLocalizationBytes = std::size_t{4} << 20;

// Reads the text of a string-table file in time linear in its size, and never throws. A fault that
// spoils the whole file (not UTF-8, not JSON, no "items" array) gives no items; of a repeated
// "items" the last is read; an element that is not an object or has no "key" string is left out;
// one without a "value" string is kept without its text; a member repeated inside one element
// keeps its first value. A text over kMaxLocalizationBytes gives no items. Each fault is appended
// to `faults` as a short phrase for a log line.
LocalizationData ParseLocalizationData(std::string_view text, std::vector<std::string>& faults);

}  // namespace tw
