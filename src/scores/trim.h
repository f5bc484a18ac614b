#pragma once
// ASCII white space off both ends, as the score boards and the number fields read their input.

#include <string_view>

namespace tw {

std::string_view TrimAsciiSpace(std::string_view text);

}  // namespace tw
