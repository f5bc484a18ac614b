#pragma once
// Every key the game asks the string tables for, in one list. A scene label that names a new key,
// or a component that looks one up, adds it here; the tests then require it in every table.

#include <span>
#include <string_view>

namespace tw {

struct LocalizationKey {
  std::string_view key;
  // The placeholders its text must carry, separated by spaces ("{0} {1:D2}"); empty for none.
  std::string_view placeholders;
};

std::span<const LocalizationKey> KnownLocalizationKeys();

}  // namespace tw
