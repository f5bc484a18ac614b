#pragma once
// The play scene's level buttons as the driver names them.

#include <string>

namespace tw::e2e {

// The button of `level` (101 and on), in its stage's row of the level selection.
inline std::string LevelButton(int level) {
  return "Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage" +
         std::to_string(level / 100) + "/btnLevel" + std::to_string(level);
}

}  // namespace tw::e2e
