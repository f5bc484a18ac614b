#include "platform/render/material.h"

#include <vector>

namespace tw {

namespace {
std::vector<std::string>& PropertyNames() {
  static std::vector<std::string> names;  // interned for the life of the process, like shader ids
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

std::string_view Material::PropertyName(int id) {
  auto& names = PropertyNames();
  return id >= 1 && size_t(id) <= names.size() ? std::string_view(names[size_t(id) - 1])
                                               : std::string_view{};
}

}  // namespace tw
