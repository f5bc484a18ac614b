#pragma once
// The card art of data/sprites/cards/: one back and fifteen faces, each face with its matched
// form, and the frame that marks a card of a group that did not match. A face's name is also the
// `nameID` of the cards that show it. No two faces share a colour family, so that a face is known
// by its colour as well as by its shape.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"

namespace tw {

struct CardFace {
  std::string name;
  SpritePtr normal;
  SpritePtr matched;
};

struct CardSprites {
  SpritePtr back;
  SpritePtr missedFrame;        // drawn over the card's edge, clear of its face
  std::vector<CardFace> faces;  // fifteen, in a fixed order
};

// Names the sprite files under `dataFolder` (the application's read-only data folder); the
// back-end reads them when it first draws them.
CardSprites MakeCardSprites(std::string_view dataFolder);

}  // namespace tw
