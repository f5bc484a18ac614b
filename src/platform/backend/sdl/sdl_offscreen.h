#pragma once
// Drawing into memory with SDL's software renderer: needs no display, so headless runs, tests
// and benchmarks can take screenshots. This header includes no SDL header.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_texture_cache.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace tw {

class SdlDrawing;

class SdlOffscreenRenderer final : public Renderer {
 public:
  explicit SdlOffscreenRenderer(std::shared_ptr<FontLibrary> fonts);
  ~SdlOffscreenRenderer() override;

  // A frame of another size than the last one starts a new surface (and new textures).
  void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
  void Draw(const DrawItem& item) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;

  int Width() const;
  int Height() const;
  // The last finished frame, 0xRRGGBBAA per pixel, rows from the top; empty before the first.
  std::vector<std::uint32_t> Pixels() const;
  // What is cached for the current surface; nullptr before the first frame.
  const TextureCache* Textures() const;

 private:
  void Resize(int width, int height);

  std::shared_ptr<FontLibrary> fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawing> drawing_;
  bool framed_ = false;
};

// A renderer and a text measurer that share one font library.
struct SdlGraphics {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<TextMeasurer> measurer;
};
SdlGraphics CreateOffscreenGraphics();

// A PNG read back as 0xRRGGBBAA pixels, rows from the top; nothing when it cannot be read.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
std::optional<PixelImage> ReadPng(const std::string& path);

}  // namespace tw
