/*
 * Carries text between the C++ game and the JavaScript page around its canvas. Outgoing calls look
 * up their hook on `Module.tarnwellPage` at the moment of the call and do nothing where it is
 * absent. Incoming lines enter through the exported `tarnwell_request`, reach the one stored
 * handler, and are answered by AnswerRequest under the number they came with.
 */
#include "platform/backend/web/web_page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

namespace tw {

namespace {

// clang-format off
EM_JS(char*, PageFolderText, (), {
  var here = new URL(".", window.location.href).href;
  var size = lengthBytesUTF8(here) + 1;
  var text = _malloc(size);
  stringToUTF8(here, text, size);
  return text;
});

EM_JS(void, CallPageHook, (const char* name, const char* text), {
  var page = Module["tarnwellPage"];
  var hook = page && page[UTF8ToString(name)];
  if (hook) hook(text ? UTF8ToString(text) : undefined);
});

EM_JS(void, OpenTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, ResolveRequest, (int id, const char* answer), {
  var page = Module["tarnwellPage"];
  if (page && page.answer) page.answer(id, UTF8ToString(answer));
});
// clang-format on

std::function<void(int, std::string)>& Handler() {
  // Made at the first call, so it exists whichever side, page or game, comes first.
  static std::function<void(int, std::string)> handler;
  return handler;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_request(int id, const char* line) {
  if (Handler()) Handler()(id, line ? line : "");
}

void SetRequestHandler(std::function<void(int id, std::string line)> handler) {
  Handler() = std::move(handler);
}

void AnswerRequest(int id, const std::string& answer) {
  ResolveRequest(id, answer.c_str());
}

std::string PageFolderAddress() {
  // The script allocated this buffer with `_malloc`: it is ours to free, once the string has
  // copied it.
  char* text = PageFolderText();
  std::string address = text ? text : "";
  std::free(text);
  return address;
}

void TellFirstFrameDrawn() {
  CallPageHook("firstFrame", nullptr);
}

void ShowPageLine(const std::string& text) {
  CallPageHook("line", text.c_str());
}

void UseNewTabLinkOpener(Application& application) {
  application.SetLinkOpener([](const std::string& url) { OpenTab(url.c_str()); });
}

}  // namespace tw
