// The string-table parser on any bytes: never a crash, and a fault named for a table it refuses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/localization_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> faults;
  tw::LocalizationData table = tw::ParseLocalizationData(
      std::string_view(reinterpret_cast<const char*>(data), size), faults);
  // A text that is not even JSON always gets its reason.
  if (table.items.empty() && faults.empty() && size > 0 && data[0] != '{' && data[0] != ' ' &&
      data[0] != '\t' && data[0] != '\n' && data[0] != '\r' && data[0] != 0xEF)
    __builtin_trap();
  return 0;
}
