#pragma once
// Draws DrawItems on an SDL renderer: sprites, plain quads, text and the shine band, with colour
// and alpha modulation, rotation about the pivot and clip rectangles. The window and the off-screen
// renderers share it; they own the SDL renderer and decide where the frame goes.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_texture_cache.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;

namespace tw {

class SdlDrawing {
 public:
  SdlDrawing(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts,
             TextTextures texts = TextTextures::OwnEach);

  void Clear(Color color);
  void Draw(const DrawItem& item);
  // Limits what follows to `region` (whole pixels), on top of each item's own clip; nothing: the
  // whole target. Clear then fills only the region.
  void SetRegion(const std::optional<PixelRect>& region);
  // The rectangle `item` draws in before its rotation: its own for an image, the laid-out text's
  // box for a text (laid out now if it is not cached yet, but not rasterised).
  PixelRect DrawnBox(const DrawItem& item);
  // The whole pixels `item` paints opaquely (an opaque picture or quad at full alpha, upright and
  // unclipped); nothing when it lets what lies below show anywhere.
  std::optional<PixelRect> OpaqueArea(const DrawItem& item);
  // What drawing `item` sets up (texture and blending), as a number: items of the same one drawn
  // one after another change nothing (see draw_batching.h). Makes the item's texture if need be.
  std::uintptr_t StateOf(const DrawItem& item);
  // Ends the frame's drawing (drops textures unused for a while); does not present.
  void EndFrame();

  SDL_Renderer* Renderer() const { return renderer_; }
  const TextureCache& Textures() const { return textures_; }

 private:
  bool ApplyClip(const std::optional<PixelRect>& clip);
  // The cached texture of `item`'s text, wrapped and cut to its rectangle as the item asks.
  CachedTexture LaidOutText(const DrawItem& item);
  void DrawImage(const DrawItem& item);
  void DrawText(const DrawItem& item);
  void DrawQuad(const DrawItem& item);
  void DrawShine(const DrawItem& item);

  SDL_Renderer* renderer_;
  std::shared_ptr<FontLibrary> fonts_;
  TextureCache textures_;
  std::optional<PixelRect> clip_;
  std::optional<PixelRect> region_;
  bool clipSet_ = false;
};

}  // namespace tw
