#include "platform/backend/sdl/sdl_window_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/backend/sdl/sdl_drawing.h"

namespace tw {

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), drawing_(std::make_unique<SdlDrawing>(renderer, std::move(fonts))) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  }
}

SdlWindowRenderer::~SdlWindowRenderer() {
  drawing_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
}

void SdlWindowRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
  if (widthPixels < 1) widthPixels = 1;
  if (heightPixels < 1) heightPixels = 1;
  if (!frame_ || frameWidth_ != widthPixels || frameHeight_ != heightPixels) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               widthPixels, heightPixels);
    if (!frame_)
      std::fprintf(stderr, "tarnwell: cannot make a %dx%d frame: %s\n", widthPixels, heightPixels,
                   SDL_GetError());
    frameWidth_ = widthPixels;
    frameHeight_ = heightPixels;
    framed_ = false;
  }
  // Without a frame texture, draw straight into the window.
  SDL_SetRenderTarget(renderer_, frame_);
  drawing_->Clear(clear);
  inFrame_ = true;
}

void SdlWindowRenderer::Draw(const DrawItem& item) {
  if (inFrame_) drawing_->Draw(item);
}

void SdlWindowRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    framed_ = true;
  }
  SDL_RenderPresent(renderer_);
  drawing_->EndFrame();
}

bool SdlWindowRenderer::SaveScreenshot(const std::string& path) {
  if (!framed_ || !frame_) {
    std::fprintf(stderr, "tarnwell: no finished frame to save as %s\n", path.c_str());
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = surface != nullptr;
  if (ok) {
    SDL_SetRenderTarget(renderer_, frame_);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok)
    std::fprintf(stderr, "tarnwell: cannot write screenshot %s: %s\n", path.c_str(),
                 SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace tw
