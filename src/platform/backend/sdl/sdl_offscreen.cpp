/*
 * Draws frames into a surface in memory through SDL's software renderer and hands them out as
 * pixels or a PNG. BeginFrame makes the surface, renderer and drawing anew when the size changes,
 * Draw passes items on, and EndFrame completes the pixels that the readers then take. When no
 * renderer can be made there is no drawing, and the frame calls do nothing.
 */
#include "platform/backend/sdl/sdl_offscreen.h"

#include <SDL.h>

#include <cstdio>

#include "platform/backend/sdl/sdl_drawing.h"
#include "platform/backend/sdl/sdl_image_library.h"
#include "platform/backend/sdl/sdl_text_measurer.h"

namespace tw {

namespace {

// Gives an empty vector when the conversion fails, which ReadPng takes as failure. The format is
// packed, so red 0x12, green 0x34, blue 0x56 and alpha 0x78 read as 0x12345678 on any byte order.
std::vector<std::uint32_t> ToRgba(SDL_Surface* surface) {
  std::vector<std::uint32_t> out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  if (!rgba) return out;
  out.resize(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by `pitch`, in bytes, since a row may be padded; the output is packed, so at
    // width 3 row 2 starts at index 6.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, out.begin() + ptrdiff_t(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

SdlOffscreenRenderer::SdlOffscreenRenderer(std::shared_ptr<FontLibrary> fonts)
    : fonts_(std::move(fonts)) {}

SdlOffscreenRenderer::~SdlOffscreenRenderer() {
  // The order matters: the drawing uses the renderer, and the renderer draws into the surface.
  drawing_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlOffscreenRenderer::Resize(int width, int height) {
  drawing_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  // Cleared so that the check below does not take the destroyed renderer for a new one if the
  // surface cannot be made.
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    std::fprintf(stderr, "tarnwell: cannot draw off screen at %dx%d: %s\n", width, height,
                 SDL_GetError());
    return;
  }
  drawing_ = std::make_unique<SdlDrawing>(renderer_, fonts_);
}

void SdlOffscreenRenderer::BeginFrame(int widthPixels, int heightPixels, Color clear) {
  // A side below 1 is raised to 1, so 0x600 becomes 1x600.
  if (widthPixels < 1) widthPixels = 1;
  if (heightPixels < 1) heightPixels = 1;
  if (!surface_ || surface_->w != widthPixels || surface_->h != heightPixels)
    Resize(widthPixels, heightPixels);
  if (drawing_) drawing_->Clear(clear);
}

void SdlOffscreenRenderer::Draw(const DrawItem& item) {
  if (drawing_) drawing_->Draw(item);
}

void SdlOffscreenRenderer::EndFrame() {
  if (!drawing_) return;
  // SDL may queue drawing commands; flushing carries them out, so the surface holds the whole
  // frame before it is read.
  SDL_RenderFlush(renderer_);
  drawing_->EndFrame();
  framed_ = true;
}

bool SdlOffscreenRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  if (!framed_ || !surface_) {
    error = "no frame has been drawn yet";
    return false;
  }
  return SavePng(surface_, path, error);
}

int SdlOffscreenRenderer::Width() const {
  return surface_ ? surface_->w : 0;
}
int SdlOffscreenRenderer::Height() const {
  return surface_ ? surface_->h : 0;
}

std::vector<std::uint32_t> SdlOffscreenRenderer::Pixels() const {
  if (!framed_ || !surface_) return {};
  return ToRgba(surface_);
}

// The pointer is good only until a frame of another size replaces the drawing.
const TextureCache* SdlOffscreenRenderer::Textures() const {
  return drawing_ ? &drawing_->Textures() : nullptr;
}

SdlGraphics CreateOffscreenGraphics() {
  auto fonts = std::make_shared<FontLibrary>();
  SdlGraphics g;
  g.renderer = std::make_unique<SdlOffscreenRenderer>(fonts);
  g.measurer = std::make_unique<SdlTextMeasurer>(fonts);
  return g;
}

std::optional<PixelImage> ReadPng(const std::string& path) {
  SDL_Surface* loaded = LoadImage(path.c_str());
  if (!loaded) return std::nullopt;
  PixelImage image{loaded->w, loaded->h, ToRgba(loaded)};
  SDL_FreeSurface(loaded);
  if (image.pixels.empty()) return std::nullopt;
  return image;
}

}  // namespace tw
