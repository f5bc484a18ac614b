#pragma once
// The fewest significant digits that read back as the same value, in scientific form
// ("8.8e+00"): what std::to_chars makes, also where the standard library lacks it for floats.

#include <string>

namespace tw {

// Empty for a value that has no such form (infinity, NaN).
std::string ShortestScientific(float value);
std::string ShortestScientific(double value);

// The same by trying each precision of printf in turn: what the two above use where to_chars is
// missing.
std::string ShortestScientificByPrinting(float value);
std::string ShortestScientificByPrinting(double value);

}  // namespace tw
