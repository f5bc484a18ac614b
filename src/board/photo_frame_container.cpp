/*
 * Swaps the sprite of one image as the card opens, closes or is matched; opening and closing raise
 * their event last.
 */
#include "board/photo_frame_container.h"

#include "platform/ui/image.h"

namespace tw {

void PhotoFrameContainer::OnStart() {
  Show(closedImage);
}

void PhotoFrameContainer::OpenContainer() {
  // CardFeedback's listener reads the new sprite from the image, so the picture must change before
  // the event.
  Show(normalImage);
  opened = true;
  OpenCompleted.Invoke();
}

void PhotoFrameContainer::CloseContainer() {
  Show(closedImage);
  opened = false;
  CloseCompleted.Invoke();
}

void PhotoFrameContainer::SetMatched() {
  MatchElementContainer::SetMatched();
  Show(matchedImage);
}

void PhotoFrameContainer::Show(const SpritePtr& sprite) {
  if (photo && sprite) photo->SetSprite(sprite);
}

void PhotoFrameContainer::Fields(FieldVisitor& v) {
  MatchElementContainer::Fields(v);
  v.Field("photo", photo);
  v.Field("closedImage", closedImage);
  v.Field("normalImage", normalImage);
  v.Field("matchedImage", matchedImage);
}

}  // namespace tw
