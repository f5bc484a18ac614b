#pragma once
// Pictures named by an address under the data folder's URL, read from a local folder instead: a
// browser build reads its string tables from the site and ships its sprites preloaded. Without a
// mapping a picture's file is read as named.

#include <string>

namespace tw {

// From now on `address` + "x" reads as `folder` + "x".
void MapDataAddress(std::string address, std::string folder);
std::string LocalDataFile(const std::string& file);

}  // namespace tw
