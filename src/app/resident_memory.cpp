#include "app/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace tw {

std::size_t ResidentBytes() {
  // Linux: the second number of /proc/self/statm is the resident set in pages.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? resident * std::size_t(pageSize) : 0;
}

}  // namespace tw
