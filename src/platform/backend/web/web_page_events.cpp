/*
 * Turns browser events into calls of C++ handlers, and reads the page's visibility and orientation
 * on request. Each registration stores its handler and, the first time only, installs a JavaScript
 * listener. That listener calls an exported `tarnwell_` function, which looks up the handler held
 * at that moment. A later handler therefore needs no second listener, and an empty one silences
 * the event while the listener stays.
 */
#include "platform/backend/web/web_page_events.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace tw {

namespace {

// clang-format off
EM_JS(void, GuardHistory, (), {
  var mark = {tarnwell: "game"};
  // A reload finds its entry in place.
  if (!(history.state && history.state.tarnwell === "game")) history.pushState(mark, "");
  window.addEventListener("popstate", function (event) {
    // A move that lands on the marked entry is still within the game, so it is no back.
    if (event.state && event.state.tarnwell === "game") return;
    // The back has landed on the entry before the mark; pushing replaces the entry ahead, so the
    // history does not grow with each back.
    history.pushState(mark, "");
    _tarnwell_browser_back();
  });
});

EM_JS(void, WatchVisibility, (), {
  document.addEventListener("visibilitychange", function () {
    _tarnwell_page_visibility(document.visibilityState === "hidden" ? 1 : 0);
  });
});

EM_JS(int, PageHiddenNow, (), {
  return document.visibilityState === "hidden" ? 1 : 0;
});

EM_JS(void, WatchCanvas, (), {
  if (typeof ResizeObserver === "undefined" || !Module.canvas) return;
  new ResizeObserver(function () { _tarnwell_canvas_resized(); }).observe(Module.canvas);
});

// 0 to 3 in the order of the table below; -1 without the interface or with a type it does not
// know.
EM_JS(int, ScreenOrientationIndex, (), {
  var o = window.screen && window.screen.orientation;
  if (!o || typeof o.type !== "string") return -1;
  return ["portrait-primary", "portrait-secondary", "landscape-primary",
          "landscape-secondary"].indexOf(o.type);
});
// clang-format on

constexpr DeviceOrientation kByIndex[] = {
    DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown,
    DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight};

struct Handlers {
  std::function<void()> back;
  std::function<void(bool)> visibility;
  std::function<void()> resized;
  bool historyGuarded = false;
  bool visibilityWatched = false;
  bool canvasWatched = false;
};

Handlers& Page() {
  static Handlers handlers;
  return handlers;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_browser_back() {
  if (Page().back) Page().back();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_page_visibility(int hidden) {
  if (Page().visibility) Page().visibility(hidden != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_canvas_resized() {
  if (Page().resized) Page().resized();
}

void OnBrowserBack(std::function<void()> handler) {
  Page().back = std::move(handler);
  // The exchange yields the old flag: false at the first call, which installs the listener, true
  // at each later one, which skips it.
  if (!std::exchange(Page().historyGuarded, true)) GuardHistory();
}

void OnPageVisibility(std::function<void(bool hidden)> handler) {
  Page().visibility = std::move(handler);
  if (!std::exchange(Page().visibilityWatched, true)) WatchVisibility();
}

// The listener reports changes only, so a page already hidden when it is installed has to be
// asked.
bool IsPageHidden() {
  return PageHiddenNow() != 0;
}

void OnCanvasResized(std::function<void()> handler) {
  Page().resized = std::move(handler);
  if (!std::exchange(Page().canvasWatched, true)) WatchCanvas();
}

std::optional<DeviceOrientation> BrowserOrientation() {
  const int index = ScreenOrientationIndex();
  // The index follows the script's list, whose order kByIndex must match: "landscape-primary" is
  // 2, LandscapeLeft.
  if (index < 0 || index > 3) return std::nullopt;
  return kByIndex[index];
}

}  // namespace tw
