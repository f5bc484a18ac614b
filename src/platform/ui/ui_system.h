#pragma once
// UiSystem: the UI layer's service. Install() plugs its steps into a runtime's frame:
//
//   input   Input::RunFrameStep; its hit tests bring layout up to date so that taps hit what is
//   shown layout  only when something changed (a rectangle, visibility, the hierarchy, the screen
//   size):
//           every root top-down, grids placing their children on the way, then OnResize of the
//           shown components whose rectangle changed size and the ScrollRects' content placement;
//           repeated (a few passes at most) while those changed the layout again
//   focus   after layout: the keyboard focus catches up with what the frame changed
//           (FocusNavigator::Refresh, which works only on change)
//   draw    when a Renderer service is set: the shown objects' items, rebuilt only when something
//           changed, handed over only in a frame where the picture may have changed (a new draw
//           list, a material parameter, the screen's size or the clear colour); in the other
//           frames the renderer hears nothing and shows what it showed; the focus ring last,
//           around the control that holds the keyboard focus while the focus is shown
//
// Without a Renderer (headless tests) nothing is drawn but everything else holds. Without a
// TextMeasurer service text is measured by an approximation, so that tests do not depend on fonts.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/screen_space.h"

namespace tw {

class UiSystem final : public Service {
 public:
  // Installs the layout and draw steps and makes sure the Screen service exists. Installing twice
  // returns the system already there. InstallUi (input/) adds the input over it.
  static UiSystem& Install(Runtime& runtime);
  // The system of `runtime`, or nullptr when none is installed.
  static UiSystem* Of(const Runtime& runtime);

  explicit UiSystem(Runtime& runtime);

  // Lays out now when anything changed since the last layout. Callable from any hook: the resize
  // hooks it triggers then run inside the caller's hook; inside a layout it does nothing.
  void EnsureLayout();
  // Asks for a new draw list in this frame's draw step.
  void MarkRedraw() { redraw_ = true; }
  // The items of the current frame in drawing order, rebuilt when needed.
  const std::vector<DrawItem>& DrawItems();
  Color clearColor() const { return clearColor_; }
  void SetClearColor(Color color);

  TextMeasurer& Measurer() const;
  // Layout passes and draw-list builds so far: they happen on change only, never per frame.
  std::uint64_t LayoutPassCount() const { return layoutPasses_; }
  std::uint64_t DrawListBuildCount() const { return drawListBuilds_; }
  // Frames handed to the renderer so far: only those in which the picture may have changed.
  std::uint64_t DrawnFrameCount() const { return drawnFrames_; }

  // What moves by itself with time (particles in flight, a clock) says so in each frame it moves;
  // a moving material parameter counts too. A window runs frames at the display's rate while the
  // last frame had any, and may sleep until input comes while it had none.
  void NoteAnimating() { ++animatingNow_; }
  int AnimatingCount() const { return animating_; }

  // Roots in drawing order: by canvas sorting order, then root order.
  std::vector<SceneObject*> DrawOrderRoots() const;
  // The mapping the root `root` was laid out with.
  CanvasMapping MappingOfRoot(const SceneObject& root) const;

  // The ring around the focused control: its colour, and its width in layout units.
  Color focusRingColor{1, 0.76f, 0.12f, 1};
  float focusRingWidth = 5;

 private:
  void RunLayoutStep();
  void RunDrawStep();
  void LayoutPass();
  void RebuildDrawList();
  // Whether the picture may differ from the last frame handed to the renderer.
  bool PictureChanged();

  Runtime* runtime_;
  std::unique_ptr<TextMeasurer> fallbackMeasurer_;
  std::vector<DrawItem> items_;
  Color clearColor_{0, 0, 0, 1};
  int screenWidth_ = -1;
  int screenHeight_ = -1;
  float density_ = -1;
  std::uint64_t drawnStructure_ = ~0ull;
  std::uint64_t layoutPasses_ = 0;
  std::uint64_t drawListBuilds_ = 0;
  std::uint64_t drawnFrames_ = 0;
  // What the last frame handed over was drawn from.
  std::uint64_t drawnBuild_ = ~0ull;
  int drawnWidth_ = -1;
  int drawnHeight_ = -1;
  Color drawnClear_{};
  std::vector<std::pair<const Material*, std::uint64_t>> drawnMaterials_;
  int animatingNow_ = 0;
  int animating_ = 0;
  bool redraw_ = true;
  bool inLayout_ = false;
};

// The runtime's text measurer: the TextMeasurer service, else the UI layer's approximation.
TextMeasurer& MeasurerOf(const Runtime& runtime);

}  // namespace tw
