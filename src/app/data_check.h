#pragma once
// Start-up check of the read-only data folder against the files the game ships with, so that a
// wrong --data folder is named at once instead of showing a game with invisible cards.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Every file under data/ when the game was built, as paths relative to it ('/'-separated).
std::span<const std::string_view> ShippedDataFiles();

struct DataCheck {
  std::vector<std::string> missing;  // in the order of `expected`
  size_t present = 0;
};
DataCheck CheckDataFolder(const std::filesystem::path& folder,
                          std::span<const std::string_view> expected);

// The missing files for one line: a folder wholly missing as "sprites/cards/ (34 files)", at
// most a few names, then how many more.
std::string DescribeMissing(const std::vector<std::string>& missing,
                            std::span<const std::string_view> expected);

}  // namespace tw
