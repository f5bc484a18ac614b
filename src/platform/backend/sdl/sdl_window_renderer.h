#pragma once
// Drawing into a window. The frame is kept in a texture of the frame's size, copied to the window
// to present it, so that the last finished frame can always be read back for a screenshot and a
// frame of another size than the window (a test's screen size) still fills it.
//
// A frame is drawn again only where it differs from the last one (see frame_changes.h): the
// changed regions of the kept frame are cleared and the items touching them drawn again, clipped
// to them; a frame that changes nothing is not presented at all. A new size, a new clear colour or
// changes over most of the frame draw it whole, straight into the window when it fills it (the
// kept frame then catches up when a partial frame or a screenshot needs it).

#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/render/frame_changes.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

class SdlDrawing;

class SdlWindowRenderer final : public Renderer {
 public:
  // How items are handed to the GL driver: in their own order with a texture each, or with texts
  // sharing textures and items of one state drawn together where no pixel can tell
  // (sdl_texture_atlas.h, draw_batching.h). The same picture either way.
  enum class Batching { ItemByItem, ByState };

  // Takes ownership of `renderer`, which must outlive nothing but this.
  SdlWindowRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts,
                    Batching batching = Batching::ByState);
  ~SdlWindowRenderer() override;

  void BeginFrame(int widthPixels, int heightPixels, Color clear) override;
  void Draw(const DrawItem& item) override;
  // Copies the frame to the window and presents it.
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;

  // Presents the kept frame again (the window was uncovered).
  void PresentAgain();
  // Whether a frame was presented since the last call: a loop that does not wait for the
  // display's refresh while nothing is presented must keep its own pace.
  bool TakePresented();
  // How the frames so far were drawn: whole, in changed regions only, or not at all.
  struct Counts {
    int whole = 0;
    int partial = 0;
    int unchanged = 0;
    int hidden = 0;  // items left undrawn, wholly under an opaque item drawn after them
    int states = 0;  // runs of items drawn with one texture and blending
  };
  const Counts& FrameCounts() const { return counts_; }

  // Whether presenting waits for the display's refresh.
  bool HasVsync() const { return vsync_; }
  bool IsAccelerated() const { return accelerated_; }

 private:
  // Draws those of `items` that touch one of `regions` (all of them without any) where the target
  // is, each region on its own.
  void DrawItems(const std::vector<DrawnItem>& items, const std::vector<PixelRect>& regions);
  // One region's drawing (the whole target without one), given what `HiddenItems` found.
  void DrawItems(const std::vector<DrawnItem>& items, const std::vector<bool>& hidden, bool covered,
                 const std::optional<PixelRect>& region);
  // Which of `items` lie wholly under an opaque item drawn after them; `coversFrame` tells
  // whether one such item covers the whole frame.
  std::vector<bool> HiddenItems(const std::vector<DrawnItem>& items, bool& coversFrame);
  // Whether `item` is a plain opaque quad over the whole frame.
  bool IsPlainBackground(const DrawItem& item);
  // Draws `items` whole into the kept frame.
  void KeepFrame(const std::vector<DrawnItem>& items);
  // Makes the kept frame at the frame's size if there is none; false when it cannot be made.
  bool MakeFrame();
  // Copies the kept frame to the window and presents it.
  void PresentKept();
  // Whether the frame is as large as the window's pixels, so that it can be drawn straight in.
  bool FillsWindow() const;

  SDL_Renderer* renderer_;
  Batching batching_;
  std::unique_ptr<SdlDrawing> drawing_;
  std::vector<DrawnItem> last_;  // what the kept frame shows
  std::vector<DrawnItem> next_;  // the frame being handed over
  Color clear_{};
  Color lastClear_{};
  Counts counts_;
  bool presented_ = false;
  bool kept_ = false;             // the kept frame shows last_ (else only the window does)
  SDL_Texture* frame_ = nullptr;  // made when first needed: a frame drawn whole needs none
  bool frameFailed_ = false;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool framed_ = false;
  bool inFrame_ = false;
  bool vsync_ = false;
  bool accelerated_ = false;
};

}  // namespace tw
