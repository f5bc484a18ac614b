#include "platform/render/material.h"

#include <atomic>
#include <vector>

namespace tw {

namespace {
std::vector<std::string>& PropertyNames() {
  // One table for the process, shared by every runtime, and sound so: an identifier stands for a
  // name and for nothing of a runtime, and a name has the same identifier in every runtime.
  // Identifiers are never stored or shown, so their order of first use does not matter. No lock:
  // names are interned on the game's thread.
  static std::vector<std::string> names;
  return names;
}
}  // namespace

int Material::PropertyToID(std::string_view name) {
  auto& names = PropertyNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i) + 1;
  names.emplace_back(name);
  return int(names.size());
}

std::uint64_t Material::NextVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::string_view Material::PropertyName(int id) {
  auto& names = PropertyNames();
  return id >= 1 && size_t(id) <= names.size() ? std::string_view(names[size_t(id) - 1])
                                               : std::string_view{};
}

}  // namespace tw
