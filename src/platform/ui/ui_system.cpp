#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/render/material.h"
#include "platform/ui/approximate_text_measurer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_walk.h"
#include "platform/ui/drawable.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace tw {

namespace {
// Passes a frame's layout may take when resize hooks or scroll views change it again; anything
// still changing after that continues in the next frame rather than looping here.
constexpr int kMaxLayoutPasses = 4;
}  // namespace

UiSystem& UiSystem::Install(Runtime& runtime) {
  if (UiSystem* existing = runtime.GetService<UiSystem>()) return *existing;
  if (!runtime.GetService<Screen>()) runtime.SetService(std::make_unique<Screen>());
  UiSystem& ui = runtime.SetService(std::make_unique<UiSystem>(runtime));
  Runtime* rt = &runtime;
  runtime.SetFrameStep(FrameStep::Layout, [rt] {
    if (UiSystem* u = rt->GetService<UiSystem>()) u->RunLayoutStep();
    if (FocusState* focus = rt->GetService<FocusState>()) focus->LaidOut();
  });
  runtime.SetFrameStep(FrameStep::Draw, [rt] {
    if (UiSystem* u = rt->GetService<UiSystem>()) u->RunDrawStep();
  });
  return ui;
}

UiSystem* UiSystem::Of(const Runtime& runtime) {
  return runtime.GetService<UiSystem>();
}

UiSystem::UiSystem(Runtime& runtime)
    : runtime_(&runtime), fallbackMeasurer_(std::make_unique<ApproximateTextMeasurer>()) {}

TextMeasurer& UiSystem::Measurer() const {
  if (TextMeasurer* m = runtime_->GetService<TextMeasurer>()) return *m;
  return *fallbackMeasurer_;
}

TextMeasurer& MeasurerOf(const Runtime& runtime) {
  if (TextMeasurer* m = runtime.GetService<TextMeasurer>()) return *m;
  if (UiSystem* ui = UiSystem::Of(runtime)) return ui->Measurer();
  // Shared by every runtime without a measurer of its own: it has no state, so it shares nothing.
  static ApproximateTextMeasurer approximate;
  return approximate;
}

void UiSystem::SetClearColor(Color color) {
  // The draw list does not hold it: the draw step sees the change and hands over the same items.
  clearColor_ = color;
}

std::vector<SceneObject*> UiSystem::DrawOrderRoots() const {
  std::vector<SceneObject*> roots = runtime_->Roots();
  auto order = [](SceneObject* o) {
    Canvas* c = o->GetComponent<Canvas>();
    return c ? c->sortingOrder() : 0;
  };
  // A stable sort, so roots with equal sorting order keep the runtime's order. Roots without a
  // canvas count as 0.
  std::stable_sort(roots.begin(), roots.end(),
                   [&](SceneObject* a, SceneObject* b) { return order(a) < order(b); });
  return roots;
}

CanvasMapping UiSystem::MappingOfRoot(const SceneObject& root) const {
  CanvasMapping mapping;
  mapping.screenHeight = float(std::max(screenHeight_, 0));
  Canvas* canvas = root.GetComponent<Canvas>();
  mapping.scale = canvas ? canvas->PixelsPerUnit() : (density_ > 0 ? density_ : 1);
  return mapping;
}

// ---- layout ----

void UiSystem::EnsureLayout() {
  // A resize hook may ask for the layout while a pass is running; it then gets the rectangles as
  // they stand instead of starting a nested run.
  if (!inLayout_) RunLayoutStep();
}

void UiSystem::RunLayoutStep() {
  Screen* screen = runtime_->GetService<Screen>();
  int width = screen ? screen->Width() : 720, height = screen ? screen->Height() : 1280;
  float density = screen ? screen->PixelDensity() : 1;
  // The screen is compared on every run, so a resize or a density change needs no notification to
  // cause a new layout.
  if (width != screenWidth_ || height != screenHeight_ || density != density_) {
    screenWidth_ = width;
    screenHeight_ = height;
    density_ = density;
    runtime_->MarkLayoutDirty();
  }
  // Layout on demand (a hit test, the driver) runs resize hooks outside the frame's order too.
  Runtime::SwitchGuard guard(*runtime_);
  // A guard object, so that the flag is cleared however the function is left; if it stayed set,
  // EnsureLayout would do nothing from then on.
  struct InLayout {
    bool& flag;
    explicit InLayout(bool& f) : flag(f) { flag = true; }
    ~InLayout() { flag = false; }
  } inLayout(inLayout_);
  // The pass count is tested before TakeLayoutDirty: after the fourth pass the flag is not taken,
  // and a change still pending is picked up by the next run.
  for (int pass = 0; pass < kMaxLayoutPasses && runtime_->TakeLayoutDirty(); ++pass) LayoutPass();
}

namespace {

struct LayoutWalk {
  // References rather than plain pointers, because a hook run after the walk may destroy objects
  // collected here.
  std::vector<Ref<SceneObject>> resized;
  std::vector<Ref<ScrollRect>> scrolls;

  void Visit(SceneObject& o, const Rect& parentLocal, Vec2 parentPivot, float parentRotation) {
    RectTransform& r = o.Rect();
    if (r.Layout(parentLocal, parentPivot, parentRotation) && o.IsShown()) resized.emplace_back(&o);
    for (auto& c : o.Components()) {
      // The grid arranges its children before the loop below visits them, so their new places are
      // laid out in this same pass.
      if (auto* grid = dynamic_cast<GridLayoutGroup*>(c.get())) grid->Arrange();
      if (auto* scroll = dynamic_cast<ScrollRect*>(c.get()); scroll && o.IsShown())
        scrolls.emplace_back(scroll);
    }
    for (auto& child : o.Children())
      Visit(*child, r.LocalRect(), r.CanvasPivot(), r.CanvasRotation());
  }
};

}  // namespace

void UiSystem::LayoutPass() {
  ++layoutPasses_;
  redraw_ = true;
  LayoutWalk walk;
  for (SceneObject* root : runtime_->Roots()) {
    float scale = density_;
    if (Canvas* canvas = root->GetComponent<Canvas>()) {
      root->Rect().Stretch();
      scale = canvas->ComputePixelsPerUnit(screenWidth_, screenHeight_, density_);
      canvas->SetPixelsPerUnit(scale);
    }
    // The screen in the root's own units: 1080 pixels at a scale of 2 make 540 units.
    Rect screen{0, 0, float(screenWidth_) / scale, float(screenHeight_) / scale};
    walk.Visit(*root, screen, {0, 0}, 0);
  }
  // What the grids changed lay below them and was laid out in this same pass.
  runtime_->TakeLayoutDirty();
  // Scroll views come after the dirty flag is cleared, so a move they make can still ask for
  // another pass.
  for (Ref<ScrollRect>& scroll : walk.scrolls)
    if (scroll) scroll->AfterLayout();
  for (Ref<SceneObject>& object : walk.resized) {
    if (!object || !object->IsShown()) continue;
    // A copy of the component list, since a hook may add or remove components while it is being
    // walked. The object is checked again before each call for the same reason.
    std::vector<Ref<Component>> components;
    for (auto& c : object->Components()) components.emplace_back(c.get());
    for (Ref<Component>& c : components)
      if (c && c->HasCreated() && object && object->IsShown() && !object->IsPendingDestroy())
        runtime_->CallHook(*c, "OnResize", [&] { c->OnResize(); });
  }
}

// ---- drawing ----

const std::vector<DrawItem>& UiSystem::DrawItems() {
  EnsureLayout();
  if (redraw_ || drawnStructure_ != runtime_->StructureVersion()) RebuildDrawList();
  return items_;
}

namespace {

// Four bars `gap` outside the rectangle of `item`, turned with it.
void AddRing(DrawList& list, DrawItem item, float width, float gap, Color color) {
  PixelRect r = item.rect;
  const float out = gap + width;
  r = {r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
  item.kind = DrawItem::Kind::Image;
  item.sprite = nullptr;
  item.material = nullptr;
  item.color = color;
  for (PixelRect bar :
       {PixelRect{r.x, r.y, r.width, width}, PixelRect{r.x, r.y + r.height - width, r.width, width},
        PixelRect{r.x, r.y + width, width, r.height - 2 * width},
        PixelRect{r.x + r.width - width, r.y + width, width, r.height - 2 * width}}) {
    item.rect = bar;
    list.Add(item);
  }
}

}  // namespace

void UiSystem::RebuildDrawList() {
  ++drawListBuilds_;
  DrawList list;
  FocusState* focusState = runtime_->GetService<FocusState>();
  Selectable* focus = focusState ? focusState->ShownKeyboardFocus() : nullptr;
  std::optional<DrawItem> ring;
  float ringWidth = 0, ringGap = 0;
  // Of the objects whose children are being drawn.
  std::vector<std::pair<const SceneObject*, const OverlayDrawable*>> overlays;
  WalkDrawOrder(
      *this,
      [&](SceneObject& object, const WalkStop& at) {
        list.SetMapping(at.mapping);
        list.SetClip(at.clip);
        for (auto& c : object.Components()) {
          if (auto* drawable = dynamic_cast<const Drawable*>(c.get())) drawable->Populate(list);
          if (auto* over = dynamic_cast<const OverlayDrawable*>(c.get()))
            overlays.emplace_back(&object, over);
        }
        if (focus && &focus->Object() == &object) {
          ring = list.ItemFor(object.Rect(), DrawItem::Kind::Image);
          ringWidth = std::max(2.0f, std::round(focusRingWidth * at.mapping.scale));
          ringGap = ringWidth;
          // A picture kept to its shape in a stretched cell (a card) is ringed where it is
          // drawn, close, so that the ring stays clear of its neighbours.
          const Image* image = object.GetComponent<Image>();
          if (image && image->preserveAspect() > 0) {
            ring->rect = image->PictureRect(ring->rect);
            ringGap = 0;
          }
        }
      },
      [&](SceneObject& object, const WalkStop& at) {
        // Over the children, in the order their components come.
        size_t first = overlays.size();
        while (first > 0 && overlays[first - 1].first == &object) --first;
        if (first == overlays.size()) return;
        list.SetMapping(at.mapping);
        list.SetClip(at.clip);
        for (size_t i = first; i < overlays.size(); ++i) overlays[i].second->PopulateOver(list);
        overlays.resize(first);
      });
  // Last, so that nothing hides it: the focused control itself is never covered.
  if (ring) AddRing(list, *ring, ringWidth, ringGap, focusRingColor);
  items_ = list.TakeItems();
  redraw_ = false;
  drawnStructure_ = runtime_->StructureVersion();
}

bool UiSystem::PictureChanged() {
  // Compares with what the previous call recorded, and the end of the function records the present
  // state. A second call in the same frame would therefore normally return false, so the caller
  // must draw when it gets true.
  bool changed = drawnBuild_ != drawListBuilds_ || drawnWidth_ != screenWidth_ ||
                 drawnHeight_ != screenHeight_ || !(drawnClear_ == clearColor_);
  if (drawnBuild_ != drawListBuilds_) {
    // One entry per drawn item, not per material: two items sharing an animated material add 2 to
    // animatingNow_.
    drawnMaterials_.clear();
    for (const DrawItem& item : items_)
      if (item.material) drawnMaterials_.emplace_back(item.material, item.material->Version());
  } else {
    // Materials are read when drawing, so a moving shine band builds no new list.
    for (auto& [material, version] : drawnMaterials_)
      if (material->Version() != version) {
        version = material->Version();
        changed = true;
        ++animatingNow_;
      }
  }
  drawnBuild_ = drawListBuilds_;
  drawnWidth_ = screenWidth_;
  drawnHeight_ = screenHeight_;
  drawnClear_ = clearColor_;
  return changed;
}

void UiSystem::RunDrawStep() {
  Renderer* renderer = runtime_->GetService<Renderer>();
  if (renderer) {
    // Fetched before the screen size is read, because this call may run the layout, which updates
    // that size.
    const std::vector<DrawItem>& items = DrawItems();
    if (PictureChanged()) {
      ++drawnFrames_;
      renderer->BeginFrame(screenWidth_, screenHeight_, clearColor_);
      for (const DrawItem& item : items) renderer->Draw(item);
      renderer->EndFrame();
    }
  }
  // The finished count is handed over once per step and the running one starts again from zero.
  animating_ = animatingNow_;
  animatingNow_ = 0;
}

}  // namespace tw
