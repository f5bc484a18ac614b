// The UTF-8 reader on any bytes: its readers agree with one another, every boundary walked back
// is one walked forward, and well-formed text survives decoding and encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/utf8.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> forward{0};
  bool wellFormed = true;
  for (int at = 0; at < int(text.size());) {
    const tw::utf8::Character c = tw::utf8::At(text, std::size_t(at));
    Check(c.length >= 1 && c.length <= 4 && at + c.length <= int(text.size()));
    wellFormed = wellFormed && c.wellFormed;
    at += c.length;
    forward.push_back(at);
  }
  const std::u32string decoded = tw::utf8::DecodeAll(text);
  Check(decoded.size() + 1 == forward.size());
  Check(tw::utf8::CodePointCount(text) == int(decoded.size()));
  Check(tw::utf8::FindInvalid(text).has_value() == !wellFormed);
  for (std::size_t n = 1; n < forward.size(); ++n)
    Check(tw::utf8::PrevBoundary(text, forward[n]) == forward[n - 1]);
  std::string encoded;
  for (char32_t c : decoded) tw::utf8::Append(encoded, c);
  Check(!tw::utf8::FindInvalid(encoded));
  if (wellFormed) Check(encoded == text);
  return 0;
}
