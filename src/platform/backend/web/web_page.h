#pragma once
// The page around the canvas (packaging/web/index.html): what the game tells it, and what it
// learns from it. The page defines the `Module.tarnwellPage` hooks these call.

#include <functional>
#include <string>

#include "platform/device/application.h"

namespace tw {

// The address of the folder the page was loaded from, ending in '/': "http://127.0.0.1:8000/".
std::string PageFolderAddress();
// The first frame is on the canvas: `window.tarnwell.ready` resolves.
void TellFirstFrameDrawn();
// A line of the page outside the canvas, for what the player should know.
void ShowPageLine(const std::string& text);
// `window.tarnwell.request(line)` hands its line here, with the number its answer must carry.
void SetRequestHandler(std::function<void(int id, std::string line)> handler);
// Resolves the promise of request `id` with `answer`.
void AnswerRequest(int id, const std::string& answer);
// Links open in a new tab that cannot reach back into this page.
void UseNewTabLinkOpener(Application& application);

}  // namespace tw
