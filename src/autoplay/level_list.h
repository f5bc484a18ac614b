#pragma once
// The levels the built-in player is asked to play, as the command line names them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Every level of the game, in the order of the level selection.
std::vector<int> AllLevels();

// "all", or level numbers separated by commas ("101,203,603"), in the order to play them; a
// level may come more than once. Nothing, with `error` set, for anything else.
std::optional<std::vector<int>> ParseLevelList(std::string_view text, std::string& error);

}  // namespace tw
