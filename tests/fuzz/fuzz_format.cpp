// The format-string function on any format text: it must never read past its arguments, loop or
// trip a sanitizer, whatever the placeholders ask for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/text/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes choose the arguments' values, the rest is the format.
  std::int64_t bits = 0;
  std::size_t used = size < sizeof bits ? size : sizeof bits;
  std::memcpy(&bits, data, used);
  double asDouble = 0;
  float asFloat = 0;
  std::memcpy(&asDouble, &bits, sizeof asDouble);
  std::memcpy(&asFloat, &bits, sizeof asFloat);
  std::string_view format(reinterpret_cast<const char*>(data) + used, size - used);
  const std::vector<tw::FormatArg> args = {static_cast<int>(bits),
                                           static_cast<long long>(bits),
                                           asFloat,
                                           asDouble,
                                           std::string(format.substr(0, 16)),
                                           "text"};
  for (std::size_t count = 0; count <= args.size(); count += 3)
    (void)tw::Format(format, std::span<const tw::FormatArg>(args.data(), count));
  (void)tw::PlainNumber(asDouble);
  (void)tw::PlainNumber(asFloat);
  return 0;
}
