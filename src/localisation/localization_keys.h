#pragma once
// Every key the game asks the string tables for, in one list. A scene label that names a new key,
// or a component that looks one up, adds it here; the tests then require it in every table.

#include <cstddef>
#include <span>
#include <string_view>

namespace tw {

// How a text is shown: as it stands, or as a composite format string filled in by its user.
enum class TextUse { Verbatim, Format };

struct LocalizationKey {
  std::string_view key;
  // The placeholders its text must carry, separated by spaces ("{0} {1:D2}"); empty for none.
  std::string_view placeholders;
  TextUse use = TextUse::Verbatim;
};

std::span<const LocalizationKey> KnownLocalizationKeys();

// The number of arguments a format text is filled with: one past the highest index among its
// placeholders.
std::size_t ArgumentCount(const LocalizationKey& key);

}  // namespace tw
