#include "platform/text/read_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace tw {
namespace {

struct Case {
  const char* text;
  std::optional<double> value;
};

// Both readers, the one the build uses and the fallback for libraries without from_chars, read
// the same texts the same way.
TEST(ReadDouble, BothReadersAgree) {
  const Case cases[] = {
      {"0.5", 0.5},           {"-2", -2},
      {"1e3", 1000},          {"0.016666", 0.016666},
      {"", std::nullopt},     {" 1", std::nullopt},
      {"1 ", std::nullopt},   {"+1", std::nullopt},
      {"0x10", std::nullopt}, {"1.5s", std::nullopt},
      {"abc", std::nullopt},  {".", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDouble(c.text), c.value) << c.text;
    EXPECT_EQ(ReadDoubleByStrtod(c.text), c.value) << c.text;
  }
  for (const char* text : {"inf", "nan", "-inf"}) {
    EXPECT_EQ(ReadDouble(text).has_value(), ReadDoubleByStrtod(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace tw
