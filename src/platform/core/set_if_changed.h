#pragma once
// The first step of a setter that causes work: store the value, and say whether it changed, so
// that the work (a layout, a redraw) is skipped when it did not.

#include <utility>

namespace tw {

template <class T, class V>
bool SetIfChanged(T& field, V&& value) {
  if (field == value) return false;
  field = std::forward<V>(value);
  return true;
}

}  // namespace tw
