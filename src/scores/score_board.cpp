/*
 * Trims the name id when it is set and describes a board by its class name.
 */
#include "scores/score_board.h"

#include "scores/trim.h"

namespace tw {

void ScoreBoard::SetNameID(std::string_view value) {
  nameID = TrimAsciiSpace(value);
}

std::string ScoreBoard::ToString() const {
  return std::string(ClassName());
}

}  // namespace tw
