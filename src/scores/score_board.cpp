#include "scores/score_board.h"

namespace tw {

namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

void ScoreBoard::SetNameID(std::string_view value) {
  while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
  nameID = value;
}

std::string ScoreBoard::ToString() const {
  return std::string(ClassName());
}

}  // namespace tw
