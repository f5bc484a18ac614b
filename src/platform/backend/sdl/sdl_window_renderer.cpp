#include "platform/backend/sdl/sdl_window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>

#include "platform/backend/sdl/sdl_drawing.h"
#include "platform/backend/sdl/sdl_image_library.h"
#include "platform/render/draw_batching.h"

namespace tw {

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts,
                                     Batching batching)
    : renderer_(renderer),
      batching_(batching),
      drawing_(std::make_unique<SdlDrawing>(
          renderer, std::move(fonts),
          batching == Batching::ByState ? TextTextures::Shared : TextTextures::OwnEach)) {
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

// Texts by size and style, after everything else.
std::pair<long, int> TextOrder(const DrawItem& item) {
  if (item.kind != DrawItem::Kind::Text) return {-1, 0};
  return {std::lround(item.fontSize), int(item.fontStyle)};
}

// Past this share of the frame, one whole redraw is cheaper than the regions one by one.
constexpr float kWholeShare = 0.6f;

// The largest opaque areas an item is looked for under: a few big ones (backgrounds, panels) hide
// nearly everything that is hidden, and the cost stays linear in the items.
constexpr size_t kOccluders = 8;

PixelRect Grown(const PixelRect& r) {
  return {r.x - 1, r.y - 1, r.width + 2, r.height + 2};
}

float Area(const PixelRect& r) {
  return r.width * r.height;
}
}  // namespace

std::vector<bool> SdlWindowRenderer::HiddenItems(const std::vector<DrawnItem>& items,
                                                 bool& coversFrame) {
  std::vector<bool> hidden(items.size(), false);
  std::vector<PixelRect> above;  // opaque areas of items drawn later
  coversFrame = false;
  const PixelRect frame{0, 0, float(frameWidth_), float(frameHeight_)};
  for (size_t i = items.size(); i-- > 0;) {
    const PixelRect reach = Grown(items[i].extent);
    if (std::any_of(above.begin(), above.end(),
                    [&](const PixelRect& area) { return Inside(reach, area); })) {
      hidden[i] = true;
      ++counts_.hidden;
      continue;
    }
    std::optional<PixelRect> area = drawing_->OpaqueArea(items[i].item);
    if (!area) continue;
    coversFrame = coversFrame || Inside(frame, *area);
    if (above.size() < kOccluders) {
      above.push_back(*area);
    } else {
      auto smallest = std::min_element(above.begin(), above.end(),
                                       [](auto& a, auto& b) { return Area(a) < Area(b); });
      if (Area(*smallest) < Area(*area)) *smallest = *area;
    }
  }
  return hidden;
}

void SdlWindowRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
  if (widthPixels < 1) widthPixels = 1;
  if (heightPixels < 1) heightPixels = 1;
  if (frameWidth_ != widthPixels || frameHeight_ != heightPixels) {
    // The kept frame is made again when a frame needs it (MakeFrame).
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameFailed_ = false;
    kept_ = false;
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

void SdlWindowRenderer::DrawItems(const std::vector<DrawnItem>& items,
                                  const std::vector<PixelRect>& regions) {
  // What an opaque item drawn later hides is not drawn; one over the whole frame (the background)
  // leaves nothing to clear. Found once for all the regions.
  bool covered = false;
  const std::vector<bool> hidden = HiddenItems(items, covered);
  if (regions.empty()) DrawItems(items, hidden, covered, std::nullopt);
  for (const PixelRect& region : regions) DrawItems(items, hidden, covered, region);
}

void SdlWindowRenderer::DrawItems(const std::vector<DrawnItem>& items,
                                  const std::vector<bool>& hidden, bool covered,
                                  const std::optional<PixelRect>& region) {
  drawing_->SetRegion(region);
  size_t first = std::find(hidden.begin(), hidden.end(), false) - hidden.begin();
  if (first < items.size() && IsPlainBackground(items[first].item)) {
    // A plain colour over everything is a clear in that colour, the cheapest fill there is.
    drawing_->Clear(items[first].item.color);
    ++first;
  } else if (!covered) {
    drawing_->Clear(clear_);
  }
  std::vector<size_t> drawn;
  std::vector<PixelRect> extents;
  for (size_t i = first; i < items.size(); ++i)
    if (!hidden[i] && (!region || Overlaps(Grown(items[i].extent), *region))) {
      drawn.push_back(i);
      extents.push_back(Grown(items[i].extent));
    }
  // Finding an item's state makes its texture; texts are made size by size, because a font
  // resized empties its glyph cache.
  std::vector<size_t> making(drawn.size());
  std::iota(making.begin(), making.end(), size_t(0));
  std::stable_sort(making.begin(), making.end(), [&](size_t a, size_t b) {
    return TextOrder(items[drawn[a]].item) < TextOrder(items[drawn[b]].item);
  });
  std::vector<std::uintptr_t> states(drawn.size());
  for (size_t k : making) states[k] = drawing_->StateOf(items[drawn[k]].item);
  std::vector<size_t> order(drawn.size());
  std::iota(order.begin(), order.end(), size_t(0));
  if (batching_ == Batching::ByState) order = BatchedOrder(extents, states);
  for (size_t k = 0; k < order.size(); ++k) {
    if (k == 0 || states[order[k]] != states[order[k - 1]]) ++counts_.states;
    drawing_->Draw(items[drawn[order[k]]].item);
  }
  drawing_->SetRegion(std::nullopt);
}

bool SdlWindowRenderer::MakeFrame() {
  if (frame_ || frameFailed_) return frame_ != nullptr;
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             frameWidth_, frameHeight_);
  if (!frame_) {
    frameFailed_ = true;
    std::fprintf(stderr, "tarnwell: cannot make a %dx%d frame: %s\n", frameWidth_, frameHeight_,
                 SDL_GetError());
    return false;
  }
  // It covers the window pixel for pixel: a plain copy, no blending and no filtering.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  return true;
}

bool SdlWindowRenderer::IsPlainBackground(const DrawItem& item) {
  if (item.sprite && !item.sprite->file.empty()) return false;
  std::optional<PixelRect> area = drawing_->OpaqueArea(item);
  return area && Inside({0, 0, float(frameWidth_), float(frameHeight_)}, *area);
}

bool SdlWindowRenderer::FillsWindow() const {
  int w = 0, h = 0;
  return SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w == frameWidth_ && h == frameHeight_;
}

void SdlWindowRenderer::KeepFrame(const std::vector<DrawnItem>& items) {
  SDL_SetRenderTarget(renderer_, frame_);
  DrawItems(items, {});
  SDL_SetRenderTarget(renderer_, nullptr);
  kept_ = true;
}

void SdlWindowRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  bool whole = !framed_ || !(clear_ == lastClear_);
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
  if ((whole && FillsWindow()) || !MakeFrame()) {
    // Straight into the window, as a program that draws every frame whole would: the kept frame
    // is brought up to date only when a partial frame or a screenshot needs it.
    ++counts_.whole;
    SDL_SetRenderTarget(renderer_, nullptr);
    DrawItems(next_, {});
    kept_ = false;
    SDL_RenderPresent(renderer_);
    drawing_->EndFrame();
  } else if (whole || !kept_) {
    ++counts_.whole;
    KeepFrame(next_);
    PresentKept();
    drawing_->EndFrame();
  } else {
    // Textures age by whole frames only: a partial one leaves most of them undrawn, yet shown.
    ++counts_.partial;
    SDL_SetRenderTarget(renderer_, frame_);
    DrawItems(next_, regions);
    SDL_SetRenderTarget(renderer_, nullptr);
    PresentKept();
  }
  presented_ = true;
  framed_ = true;
  lastClear_ = clear_;
  last_.swap(next_);
}

void SdlWindowRenderer::PresentKept() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindowRenderer::PresentAgain() {
  if (!framed_ || inFrame_) return;
  if (!kept_ && !FillsWindow() && MakeFrame()) KeepFrame(last_);
  if (frame_ && kept_) {
    PresentKept();
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
    DrawItems(last_, {});
    SDL_RenderPresent(renderer_);
  }
  presented_ = true;
}

bool SdlWindowRenderer::TakePresented() {
  bool presented = presented_;
  presented_ = false;
  return presented;
}

bool SdlWindowRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  if (!framed_ || !MakeFrame()) {
    error = "no finished frame to save";
    return false;
  }
  if (!kept_) KeepFrame(last_);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = surface != nullptr;
  if (ok) {
    SDL_SetRenderTarget(renderer_, frame_);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                              surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  if (!ok)
    error = std::string("cannot read the frame back: ") + SDL_GetError();
  else
    ok = SavePng(surface, path, error);
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace tw
