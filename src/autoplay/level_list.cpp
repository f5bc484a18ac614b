/*
 * Turns the text of a level choice into level numbers, accepting only numbers found in the
 * matcher's level table.
 */
#include "autoplay/level_list.h"

#include <algorithm>
#include <charconv>

#include "game/matcher_manager.h"

namespace tw {

std::vector<int> AllLevels() {
  std::vector<int> levels;
  for (const LevelRow& row : MatcherManager::LevelTable()) levels.push_back(row.level);
  return levels;
}

std::optional<std::vector<int>> ParseLevelList(std::string_view text, std::string& error) {
  if (text == "all") return AllLevels();
  const std::vector<int> known = AllLevels();
  std::vector<int> levels;
  size_t start = 0;
  // The <= gives an empty last item its turn: for "101," start reaches 4, the text's size, and the
  // empty item is refused. Empty text is refused the same way. After the final item start is size
  // + 1, which ends the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view item = text.substr(start, comma - start);
    int level = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), level);
    // from_chars stops at the first character it cannot use, so the check on end is what refuses
    // "101x".
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() ||
        std::find(known.begin(), known.end(), level) == known.end()) {
      error = "no level '" + std::string(item) +
              "': levels are 101 to 603 (stage 1 to 6, variant 01 to 03), or all";
      return std::nullopt;
    }
    levels.push_back(level);
    start = comma + 1;
  }
  return levels;
}

}  // namespace tw
