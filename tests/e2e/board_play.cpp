/*
 * Gathers the paths of every PhotoFrameContainer, groups them by nameID and taps one group after
 * another, so that cards sharing a name are opened back to back.
 */
#include "board_play.h"

namespace tw::e2e {

using nlohmann::json;

std::map<std::string, std::vector<std::string>> CardsByName(DriverClient& game) {
  std::map<std::string, std::vector<std::string>> byName;
  const json all = game.Send({{"op", "all"}, {"component", "PhotoFrameContainer"}});
  for (const json& p : all["paths"])
    byName[game.Inspect(p, "PhotoFrameContainer")["fields"]["nameID"].get<std::string>()].push_back(
        p);
  return byName;
}

::testing::AssertionResult TappedThrough(DriverClient& game, const std::string& path) {
  const json answer = game.Tap(path);
  // The hit may be an object inside the card, so only its leading part is compared; a null hit
  // fails here.
  if (!answer["ok"].is_boolean() || !answer["ok"].get<bool>() || !answer["hit"].is_string() ||
      answer["hit"].get<std::string>().substr(0, path.size()) != path)
    return ::testing::AssertionFailure() << path << ": " << answer;
  return ::testing::AssertionSuccess();
}

void PlayBoard(DriverClient& game) {
  for (const auto& [name, cards] : CardsByName(game))
    for (const std::string& card : cards) ASSERT_TRUE(TappedThrough(game, card));
  game.Step(15);
}

}  // namespace tw::e2e
