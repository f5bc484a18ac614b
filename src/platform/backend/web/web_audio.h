#pragma once
// Sound in a browser tab. Browsers start a page's audio suspended and let the page start it only
// inside the handler of the player's own touch, click or key: from the first of them on the audio
// runs, except while it is held (the page hidden), when it is suspended. What is heard is then the
// game's to say (its global audio pause, its music).

namespace tw {

void UnlockAudioOnFirstTouch();
void HoldAudio(bool held);

}  // namespace tw
