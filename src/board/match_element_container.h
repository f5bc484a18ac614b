#pragma once
// MatchElementContainer: one card of a board. It holds the card's match identity, its state and
// its link to the board, and passes taps to that board; the board alone decides when the card
// opens, closes or becomes matched. The base class's open and close do nothing: a playable card
// class must set `opened` before OpenContainer() returns, since the board evaluates a group only
// when every card of it reports IsOpened().

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class BoardManager;

class MatchElementContainer : public Component {
  TW_COMPONENT(MatchElementContainer, Component)
 public:
  const std::string& NameID() const { return nameID; }
  void SetNameID(std::string id) { nameID = std::move(id); }
  bool IsHideOnMatched() const { return hideOnMatched; }
  void SetHideOnMatched(bool hide) { hideOnMatched = hide; }
  bool IsMatched() const { return matched; }
  bool IsOpened() const { return opened; }

  // A missing board is ignored and keeps the previous link.
  void SetBoardManager(BoardManager* bm);
  // The tap: hands this card to its board; does nothing before the board has linked it.
  void SubscribeForMatching();

  virtual void OpenContainer() {}
  virtual void CloseContainer() {}
  // Marks the card matched and hides its object when `hideOnMatched` asks for it.
  virtual void SetMatched();

  void Fields(FieldVisitor& v) override;

  Event OpenCompleted;
  Event CloseCompleted;

 protected:
  std::string nameID;
  bool hideOnMatched = false;
  bool matched = false;
  bool opened = false;

 private:
  Ref<BoardManager> boardManager;
};

}  // namespace tw
