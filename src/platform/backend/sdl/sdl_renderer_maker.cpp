#include "platform/backend/sdl/sdl_renderer_maker.h"

#include <SDL.h>

namespace tw {

bool MakesRendererAhead(const char* videoDriver) {
  return videoDriver &&
         (SDL_strcmp(videoDriver, "x11") == 0 || SDL_strcmp(videoDriver, "offscreen") == 0);
}

RendererMaker::RendererMaker(SDL_Window* window, bool ahead) : window_(window), ahead_(ahead) {
  if (ahead_) thread_ = std::thread([this] { Make(); });
}

RendererMaker::~RendererMaker() {
  if (thread_.joinable()) thread_.join();
  if (!taken_ && made_) SDL_DestroyRenderer(made_);
}

void RendererMaker::Make() {
  made_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!made_) made_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // SDL's errors are kept per thread: read here.
  if (!made_) error_ = std::string("cannot draw in the window: ") + SDL_GetError();
  // A GL context is current on one thread at a time; the renderer makes it current again
  // wherever it is next used.
  if (ahead_ && SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window_, nullptr);
}

SDL_Renderer* RendererMaker::Take(std::string& error) {
  if (taken_) return nullptr;
  if (ahead_)
    thread_.join();
  else
    Make();
  taken_ = true;
  if (!made_) error = error_;
  return made_;
}

}  // namespace tw
