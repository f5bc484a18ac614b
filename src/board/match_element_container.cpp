#include "board/match_element_container.h"

#include "board/board_manager.h"
#include "platform/core/scene_object.h"

namespace tw {

void MatchElementContainer::SetBoardManager(BoardManager* bm) {
  if (bm) boardManager = bm;
}

void MatchElementContainer::SubscribeForMatching() {
  // The board may destroy things in response; nothing of this card is touched afterwards.
  if (BoardManager* board = boardManager.get()) board->TryMatching(this);
}

void MatchElementContainer::SetMatched() {
  matched = true;
  if (hideOnMatched) Object().SetActive(false);
}

void MatchElementContainer::Fields(FieldVisitor& v) {
  v.Field("nameID", nameID);
  v.Field("hideOnMatched", hideOnMatched);
  v.Field("matched", matched);
  v.Field("opened", opened);
  v.Field("OpenCompleted", OpenCompleted);
  v.Field("CloseCompleted", CloseCompleted);
  v.Field("boardManager", boardManager);
}

}  // namespace tw
