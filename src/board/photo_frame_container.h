#pragma once
// PhotoFrameContainer: the card of the play scene. One image shows the card's back while closed,
// its face while open and its matched face once matched. A missing image or sprite only skips the
// picture change; the state change and the events happen all the same.

#include "board/match_element_container.h"
#include "platform/core/assets.h"

namespace tw {

class Image;

class PhotoFrameContainer final : public MatchElementContainer {
  TW_COMPONENT(PhotoFrameContainer, MatchElementContainer)
 public:
  // Opens before it returns, as the board requires.
  void OpenContainer() override;
  void CloseContainer() override;
  // Keeps the card open; shows the matched face, or the face when there is none.
  void SetMatched() override;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // Editor-set, none owned.
  Ref<Image> photo;
  SpritePtr closedImage;
  SpritePtr normalImage;
  SpritePtr matchedImage;

 private:
  void Show(const SpritePtr& sprite);
};

}  // namespace tw
