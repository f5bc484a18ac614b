#pragma once
// The soak's verdict on memory: does the resident memory keep growing from round to round?

#include <cstddef>
#include <string>
#include <vector>

namespace tw {

// `roundEnds`: resident bytes at the end of each round, in order. The first round fills the
// caches and is left out; the rest is cut in three. Memory keeps growing when the middle third's
// median lies above the first third's and the last third's above the middle's, each by more than
// `noiseBytes`: one step up (an allocator taking a new arena) followed by a plateau lifts only one
// of the two. Fewer than seven rounds say nothing. Returns what grew, or "" when nothing did.
std::string MemoryGrowth(const std::vector<std::size_t>& roundEnds, std::size_t noiseBytes);

}  // namespace tw
