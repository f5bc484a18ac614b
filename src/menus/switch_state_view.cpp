/*
 * Turns a live reading of either switch into what the control shows, at start and on each late
 * frame.
 */
#include "menus/switch_state_view.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace tw {

void SwitchStateView::Fields(FieldVisitor& v) {
  v.Enum("source", source, {"Sound", "Music"});
  v.Field("matcherManager", matcherManager);
  v.Field("onState", onState);
  v.Field("offState", offState);
  v.Field("background", background);
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
  v.Field("shownOn", shownOn);
}

bool SwitchStateView::ReadState() const {
  if (source == SwitchSource::Sound) return !AudioSystem::Get(GetRuntime()).IsPaused();
  // Without a game controller the music reads as off.
  return matcherManager && matcherManager->IsMusicOn();
}

void SwitchStateView::Refresh() {
  const bool on = ReadState();
  // shownOn starts false, so without shownOnce a first reading of off would return here and leave
  // the control unset.
  if (shownOnce && on == shownOn) return;
  shownOnce = true;
  shownOn = on;
  if (onState) onState->SetActive(on);
  if (offState) offState->SetActive(!on);
  if (background) background->SetColor(on ? onColor : offColor);
}

}  // namespace tw
