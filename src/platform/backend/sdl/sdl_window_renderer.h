#pragma once
// Drawing into a window. Each frame is drawn into a texture of the frame's size and then copied to
// the window, so that the last finished frame can always be read back for a screenshot and a
// frame of another size than the window (a test's screen size) still fills it.

#include <memory>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

class SdlDrawing;

class SdlWindowRenderer final : public Renderer {
 public:
  // Takes ownership of `renderer`, which must outlive nothing but this.
  SdlWindowRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
  ~SdlWindowRenderer() override;

  void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
  void Draw(const DrawItem& item) override;
  // Copies the frame to the window and presents it.
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  // Whether presenting waits for the display's refresh.
  bool HasVsync() const { return vsync_; }
  bool IsAccelerated() const { return accelerated_; }

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawing> drawing_;
  SDL_Texture* frame_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool framed_ = false;
  bool inFrame_ = false;
  bool vsync_ = false;
  bool accelerated_ = false;
};

}  // namespace tw
