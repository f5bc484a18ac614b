#include "platform/backend/web/web_audio.h"

#include <emscripten/emscripten.h>

namespace tw {

namespace {

// clang-format off
EM_JS(void, ListenForTheFirstTouch, (), {
  var state = Module.tarnwellAudio = Module.tarnwellAudio || {held: false};
  function context() { return Module.SDL2 && Module.SDL2.audioContext; }
  // The events that count as the player's own act: a touch counts when it ends (touchstart does
  // not), a mouse when pressed. Capture: the canvas's handlers cancel the touch's defaults.
  function unlock() {
    var ctx = context();
    if (ctx && !state.held && ctx.state !== "running" && ctx.state !== "closed") ctx.resume();
  }
  ["touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function (name) {
    window.addEventListener(name, unlock, true);
  });
});

EM_JS(void, HoldAudioContext, (int held), {
  var state = Module.tarnwellAudio = Module.tarnwellAudio || {held: false};
  var ctx = Module.SDL2 && Module.SDL2.audioContext;
  state.held = !!held;
  if (!ctx || ctx.state === "closed") return;
  if (held) {
    state.wasRunning = ctx.state === "running";
    ctx.suspend();
  } else if (state.wasRunning) {
    ctx.resume();
  }
});
// clang-format on

}  // namespace

void UnlockAudioOnFirstTouch() {
  ListenForTheFirstTouch();
}

void HoldAudio(bool held) {
  HoldAudioContext(held ? 1 : 0);
}

}  // namespace tw
