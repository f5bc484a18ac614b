#pragma once
// Playing the current board through the driver, as a player who knows where every card is.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_client.h"

namespace tw::e2e {

// The paths of the current board's cards by identity.
std::map<std::string, std::vector<std::string>> CardsByName(DriverClient& game);

// A tap on `path` that `path` itself, or something inside it, took.
::testing::AssertionResult TappedThrough(DriverClient& game, const std::string& path);

// Taps each group of cards in turn, then runs the frames the board takes to finish.
void PlayBoard(DriverClient& game);

}  // namespace tw::e2e
