// The driver's request reader on any line: every field read as each kind the driver reads, so
// that no value reaches a conversion that is undefined, no value outside its range is taken and
// no error message holds a control character that would cut it short or break its line.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/driver/request_fields.h"

namespace {

template <typename F>
void Try(F&& read) {
  try {
    read();
  } catch (const tw::RequestError& e) {
    for (const char* c = e.what(); *c; ++c)
      if (static_cast<unsigned char>(*c) < 0x20) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json request;
  try {
    request = tw::ParseRequestLine(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tw::RequestError&) {
    return 0;
  }
  for (auto it = request.begin(); it != request.end(); ++it) {
    const std::string name = it.key();
    const nlohmann::json& value = it.value();
    const char* field = name.c_str();
    Try([&] { (void)tw::RequireString(request, field); });
    Try([&] {
      long long frames = tw::RequireInteger(request, field, 0, tw::kMaxStepFrames);
      if (frames < 0 || frames > tw::kMaxStepFrames) __builtin_trap();
    });
    Try([&] {
      long long side = tw::RequireInteger(request, field, 1, 16384);
      if (side < 1 || side > 16384) __builtin_trap();
    });
    Try([&] {
      std::string path = tw::RequireFilePath(request, field);
      if (path.find('\0') != std::string::npos) __builtin_trap();
    });
    Try([&] { (void)tw::OneOf(request, {"get", "set", field}, "prefs"); });
    Try([&] {
      long long i = tw::RequireInteger(request, field, INT_MIN, INT_MAX);
      if (i < INT_MIN || i > INT_MAX) __builtin_trap();
    });
    Try([&] {
      double seconds = tw::RequireNumber(request, field, 0, tw::kMaxWaitSeconds);
      if (!(seconds >= 0 && seconds <= tw::kMaxWaitSeconds)) __builtin_trap();
    });
    Try([&] { (void)tw::RequireFloat(request, field); });
    Try([&] { (void)tw::ReadBool(value, field); });
    if (value.is_array())
      for (const auto& element : value) Try([&] { (void)tw::ReadFloat(element, name); });
  }
  return 0;
}
