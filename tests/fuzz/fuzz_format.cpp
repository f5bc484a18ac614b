// The format-string function on any format text: it must never read past its arguments, loop or
// trip a sanitizer, whatever the placeholders ask for. Naming its faults: a text with none named
// asks for no argument it was not given, and a message cut short never splits a character.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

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
  const std::vector<std::string> faults = tw::FormatFaults(format, 2);
  // With no fault named for two arguments, no placeholder asks for a third.
  if (faults.empty() && tw::Format(format, 7, 8) != tw::Format(format, 7, 8, 9)) __builtin_trap();
  if (!tw::utf8::FindInvalid(format))
    for (const std::string& fault : faults)
      if (tw::utf8::FindInvalid(fault)) __builtin_trap();
  (void)tw::PlainNumber(asDouble);
  (void)tw::PlainNumber(asFloat);
  return 0;
}
