#pragma once
// Makes a window's SDL renderer. Making one loads and starts the GL driver, which takes longer
// than building the first scene does; where the video driver allows it, the renderer is made on a
// thread meanwhile, and its GL context is let go there so that the taking thread can use it.
//
//   RendererMaker maker(window, MakesRendererAhead(SDL_GetCurrentVideoDriver()));
//   ...                                          // no SDL video call on this thread until Take
//   SDL_Renderer* renderer = maker.Take(error);  // waits; nullptr with the reason in `error`

#include <string>
#include <thread>

struct SDL_Renderer;
struct SDL_Window;

namespace tw {

// Whether the named video driver's renderer can be made on another thread and then used on this
// one (X11 and the off-screen driver can; others keep to one thread).
bool MakesRendererAhead(const char* videoDriver);

class RendererMaker {
 public:
  // Starts making it: on a thread of its own when `ahead`, else at Take.
  RendererMaker(SDL_Window* window, bool ahead);
  // Waits for the thread; a renderer nobody took is destroyed.
  ~RendererMaker();
  RendererMaker(const RendererMaker&) = delete;
  RendererMaker& operator=(const RendererMaker&) = delete;

  // The renderer, once made (accelerated with vsync where there is one, else software); nullptr
  // with the reason in `error`. Once only.
  SDL_Renderer* Take(std::string& error);

 private:
  void Make();

  SDL_Window* window_;
  const bool ahead_;
  std::thread thread_;
  SDL_Renderer* made_ = nullptr;
  std::string error_;
  bool taken_ = false;
};

}  // namespace tw
