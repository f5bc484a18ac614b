#pragma once
// CardFeedback: how a card feels in play, drawn only. The card turns over when it opens or
// closes (its picture narrows to an edge and widens again with the other side), a matched card
// pops and settles, a group that did not match shakes and has its frames marked until its cards
// turn back (the faces keep their own colours, so that they can be told apart and remembered),
// and a shuffled card glides from its old place to its new one.
//
// All of it is the picture's draw transform: the card's state, its sprite, its rectangle and its
// hit area stay exactly as the board sets them at every frame. The first half of a turn draws the
// side the card leaves from a copy of its sprite; the card already shows the new side.
//
// It reacts to changes and works per frame only while something moves: the card's open and close
// events, the board's match events (the board is the nearest above the card unless set), and the
// card's moves under another parent, which is how a shuffle re-lays the cards. It runs on real
// time, so that a card finishes its turn under a pausing menu.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/image.h"

namespace tw {

class BoardManager;
class MatchElementContainer;

class CardFeedback final : public Component {
  TW_COMPONENT(CardFeedback, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;
  void OnParentChanged() override;
  void OnTeardown() override;

  bool IsAnimating() const;

  // Editor-set; the references are found at creation when missing.
  Ref<MatchElementContainer> card;  // the card on this object
  Ref<Image> picture;               // the card's photo, else the image on this object
  Ref<BoardManager> board;          // the nearest board above the card
  float flipSeconds = 0.18f;
  float settleSeconds = 0.35f;
  float settleScale = 1.1f;  // the matched card's pop at its peak
  float mismatchSeconds = 0.3f;
  float shakeWidthRatio = 0.05f;  // of the picture's width, at its strongest
  int shakeCycles = 2;            // over the whole mismatch cue
  SpritePtr mismatchFrame;        // drawn over the card's edge while its missed group is face up
  float glideSeconds = 0.4f;

 private:
  void Turn();
  void Matched();
  void NotMatched();
  void Apply();
  Vec2 PictureCentre() const;
  double Now() const;

  SpritePtr shownSprite_;  // the side the card showed before its last change
  SpritePtr leaving_;      // drawn in the first half of the turn
  double flipStart_ = -1;  // real time; -1: no turn
  bool settled_ = false;   // matched cards stay matched: one pop each
  bool settlePending_ = false;
  double settleStart_ = -1;
  double mismatchStart_ = -1;
  bool mismatchMarked_ = false;  // from the miss until the card is closed
  double glideStart_ = -1;
  Vec2 glideFrom_;  // offset of the old place from the new one, layout units
  Vec2 glideOffset_;
  std::uint64_t startFrame_ = 0;
  bool movePending_ = false;
  Vec2 moveFrom_;
  Ref<MatchElementContainer> listenedCard_;
  Event::ListenerId openedId_ = 0, closedId_ = 0, matchedId_ = 0, notMatchedId_ = 0;
};

// Gives the card object its feedback (once; a second call returns the first).
CardFeedback& AttachCardFeedback(SceneObject& cardObject);

}  // namespace tw
