#pragma once
// One description of a board and one builder for it: the play scene's three templates, BoardDemo
// and the board tests all build their boards here, so that the board's two dozen fields are set
// in one place.
//
// A built board: the board object with its music source and BoardManager, an "Instructions" label
// along its top and a "Cards" container group below it (a grid fitted to its rectangle) holding
// one PhotoFrameContainer per card, each with an image and a button bound to SubscribeForMatching.

#include <string>
#include <vector>

#include "board/board_sounds.h"
#include "board/card_sprites.h"
#include "platform/core/assets.h"
#include "platform/core/math.h"

namespace tw {

class BoardManager;
class ParticleSystem;
class PhotoFrameContainer;
class Runtime;
class SceneObject;
class Text;

// The particle templates a board starts at the tapped card, a match, a miss, a shuffle and a
// close-all; any may be missing.
struct BoardCues {
  ParticleSystem* addCandidate = nullptr;
  ParticleSystem* matching = nullptr;
  ParticleSystem* nonMatching = nullptr;
  ParticleSystem* shuffle = nullptr;
  ParticleSystem* closeAll = nullptr;
};

// How long a group that did not match stays face up and still, its faces readable, before it
// turns back. A board's closing delay is this plus the turn of the group's last card.
constexpr float kMissHoldSeconds = 1.0f;

struct BoardDescription {
  // ---- the cards ----
  int columns = 4;    // across while the board stands upright
  int groupSize = 2;  // cards that make a match
  // One face per card, in the order the cards are made (DealFaces makes the usual list).
  std::vector<CardFace> cards;
  SpritePtr back;
  bool hideOnMatched = false;
  bool cardFeedback = false;      // cards turn, pop, shake and glide (CardFeedback)
  float cardFlipSeconds = 0.18f;  // with the feedback: how long a card takes to turn over
  float cardGlideSeconds = 0.4f;  // with the feedback: how long a shuffled card glides
  SpritePtr missedFrame;          // with the feedback: marks the cards of a miss
  // ---- timers and delays ----
  std::string boardName;
  float trialLimit = 5;
  float shufflePeriod = 60;
  float delaySoundEffect = 0.1f;
  float delayCheckCompletion = 0.15f;
  float delayClosingCandidates = 0.25f;
  // Above 0: how long a shuffle (after the first) shows the shuffling message.
  float shufflingMessageSeconds = 0;
  // ---- sounds (music on the board's own source; none without a music clip) and cues ----
  BoardSounds sounds;
  BoardCues cues;
  // ---- layout ----
  float cardAspect = 0.8f;  // the card art is 200 x 250
  float cardSpacing = 12;
  Vec2 cellSize{0, 0};  // a fixed card size; zero: the cards are fitted to the board's rectangle
  // Above 0: the cards fill a grid of `columns` across in the portrait class and of this many
  // across in the landscape class, switched with the orientation; each card stretched over its
  // cell, its picture keeping `cardAspect`. The landscape board is the upright one turned when
  // this is its number of rows. 0: the cards keep `cardAspect` through CardGridFit.
  int landscapeColumns = 0;
  float instructionsHeight = 56;  // layout units of the label along the top; 0: no room taken
  int instructionsFontSize = 32;
  Color instructionsColor{0.96f, 0.93f, 0.85f, 1};
};

struct BuiltBoard {
  BoardManager* board = nullptr;
  SceneObject* cardGroup = nullptr;
  Text* instructions = nullptr;
  std::vector<PhotoFrameContainer*> cards;
};

// Builds the board of `description` on `object` (a template or an object of the scene), which
// the board fills.
BuiltBoard BuildBoard(SceneObject& object, const BoardDescription& description);

// `count` cards of `groupSize` equal faces each, taking the faces in order.
std::vector<CardFace> DealFaces(const std::vector<CardFace>& faces, int count, int groupSize);

// The game's particle cues, as templates of `runtime`: the tap, a match, a shuffle and a close-all.
BoardCues MakeBoardCues(Runtime& runtime);

}  // namespace tw
