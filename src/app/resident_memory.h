#pragma once
// How much memory the process holds in RAM, for the soak's growth check.

#include <cstddef>

namespace tw {

// Resident bytes of this process now; 0 where the system does not say.
std::size_t ResidentBytes();

}  // namespace tw
