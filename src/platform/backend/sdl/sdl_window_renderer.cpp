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

namespace {
// Past this share of the frame, one whole redraw is cheaper than the regions one by one.
constexpr float kWholeShare = 0.6f;

PixelRect Grown(const PixelRect& r) {
  return {r.x - 1, r.y - 1, r.width + 2, r.height + 2};
}
}  // namespace

void SdlWindowRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
  if (widthPixels < 1) widthPixels = 1;
  if (heightPixels < 1) heightPixels = 1;
  if (!frame_ || frameWidth_ != widthPixels || frameHeight_ != heightPixels) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               widthPixels, heightPixels);
    if (frame_)
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);  // it covers the window: a plain copy
    else
      std::fprintf(stderr, "tarnwell: cannot make a %dx%d frame: %s\n", widthPixels, heightPixels,
                   SDL_GetError());
    frameWidth_ = widthPixels;
    frameHeight_ = heightPixels;
    framed_ = false;
  }
  clear_ = clear;
  next_.clear();
  inFrame_ = true;
}

void SdlWindowRenderer::Draw(const DrawItem& item) {
  if (inFrame_) next_.push_back(Drawn(item, drawing_->DrawnBox(item)));
}

void SdlWindowRenderer::DrawItems(const std::optional<PixelRect>& region) {
  drawing_->SetRegion(region);
  // An opaque picture over the whole frame (the background) leaves nothing to clear.
  if (next_.empty() || !drawing_->CoversOpaque(next_.front().item, frameWidth_, frameHeight_))
    drawing_->Clear(clear_);
  for (const DrawnItem& drawn : next_)
    if (!region || Overlaps(Grown(drawn.extent), *region)) drawing_->Draw(drawn.item);
  drawing_->SetRegion(std::nullopt);
}

void SdlWindowRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  bool whole = !frame_ || !framed_ || !(clear_ == lastClear_);
  std::vector<PixelRect> regions;
  if (!whole) {
    regions = MergeRegions(ChangedRegions(last_, next_), frameWidth_, frameHeight_);
    if (regions.empty()) {
      // The same picture: the window keeps showing it.
      ++counts_.unchanged;
      last_.swap(next_);
      return;
    }
    whole = Area(regions) > kWholeShare * float(frameWidth_) * float(frameHeight_);
  }
  // Without a frame texture, draw straight into the window.
  SDL_SetRenderTarget(renderer_, frame_);
  if (whole) {
    ++counts_.whole;
    DrawItems(std::nullopt);
  } else {
    ++counts_.partial;
    for (const PixelRect& region : regions) DrawItems(region);
  }
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    framed_ = true;
  }
  Present();
  // Textures age by whole frames only: a partial one leaves most of them undrawn, yet shown.
  if (whole) drawing_->EndFrame();
  lastClear_ = clear_;
  last_.swap(next_);
}

void SdlWindowRenderer::Present() {
  if (frame_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  presented_ = true;
}

void SdlWindowRenderer::PresentAgain() {
  if (frame_ && framed_ && !inFrame_) Present();
}

bool SdlWindowRenderer::TakePresented() {
  bool presented = presented_;
  presented_ = false;
  return presented;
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
