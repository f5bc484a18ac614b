/*
 * Keeps one process-wide mapping and swaps a matching address prefix for the folder, as plain text
 * with no separator added.
 */
#include "platform/backend/sdl/sdl_data_files.h"

#include <utility>

namespace tw {

namespace {

struct Mapping {
  std::string address;
  std::string folder;
};

Mapping& Installed() {
  static Mapping mapping;
  return mapping;
}

}  // namespace

void MapDataAddress(std::string address, std::string folder) {
  Installed() = {std::move(address), std::move(folder)};
}

std::string LocalDataFile(const std::string& file) {
  const Mapping& mapping = Installed();
  // An empty address means no mapping; as a prefix it would match every name.
  if (mapping.address.empty() || file.compare(0, mapping.address.size(), mapping.address) != 0)
    return file;
  return mapping.folder + file.substr(mapping.address.size());
}

}  // namespace tw
