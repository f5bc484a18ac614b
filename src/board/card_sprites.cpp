/*
 * Turns a fixed list of short names into shared sprites, deriving each label and file path from
 * the name alone, so the list and the file names on disk must agree.
 */
#include "board/card_sprites.h"

#include <memory>

#include "platform/io/files.h"

namespace tw {

namespace {

// The order here is the order of the faces; each entry needs two files, as "star" leads to
// star.svg and star_matched.svg.
constexpr std::string_view kFaceNames[] = {"circle", "square",  "triangle", "diamond", "star",
                                           "heart",  "hexagon", "plus",     "moon",    "drop",
                                           "bolt",   "leaf",    "clover",   "arrow",   "crown"};

// The result is non-null even if the file does not exist, so a null test cannot reveal missing
// art.
SpritePtr CardSprite(std::string_view dataFolder, std::string_view name) {
  std::string file = PathCombine(dataFolder, "sprites/cards/" + std::string(name) + ".svg");
  return std::make_shared<const Sprite>(Sprite{"cards/" + std::string(name), std::move(file)});
}

}  // namespace

CardSprites MakeCardSprites(std::string_view dataFolder) {
  CardSprites sprites;
  sprites.back = CardSprite(dataFolder, "back");
  sprites.missedFrame = CardSprite(dataFolder, "missed_frame");
  for (std::string_view name : kFaceNames)
    sprites.faces.push_back({std::string(name), CardSprite(dataFolder, name),
                             CardSprite(dataFolder, std::string(name) + "_matched")});
  return sprites;
}

}  // namespace tw
