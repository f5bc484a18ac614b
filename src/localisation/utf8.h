#pragma once
// UTF-8 well-formedness, so that a damaged string table is named as such rather than as bad JSON.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tw {

// The byte offset of the first ill-formed sequence (overlong forms, surrogates and code points
// past U+10FFFF included), or nullopt when `text` is well-formed UTF-8.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

}  // namespace tw
