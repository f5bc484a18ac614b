// One drawn frame of a scene in a real window, against the same draw calls made by hand.
//
//   BM_SceneFrameWhole       a pass of the window loop in which the whole picture changes (the
//                            clear colour alternates): events, the frame, every item drawn into
//                            the kept frame, copied to the window, presented
//   BM_SceneFrameHandWritten the SDL calls a hand-written program makes for the same items, with
//                            the same textures: clear, one call per item, present (kept:1 draws
//                            them into a texture first and copies that to the window, as the
//                            game's kept frame does for a partial frame)
//   BM_SceneFrameOneText     a pass in which one label changes: only its region is drawn again
//   BM_SceneFrameAtRest      a pass in which the player does nothing: only what the scene moves by
//                            itself is drawn ("drawn": the share of passes that handed a frame)
//   BM_SceneFirstFrame       the first pass of the scene in a window just opened, with fonts
//                            and textures not made yet: its layout, every text measured, laid
//                            out and rasterised, the frame drawn and presented, and the wait
//                            for the renderer where it is made on a thread (CPU: this thread's)
//
// The scene is TW_BENCH_SCENE (else BoardDemo); the window is 720 x 1280 where the display
// allows, without vsync so that a frame costs what it costs. Without a display SDL's off-screen
// driver stands in.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_fonts.h"
#include "platform/backend/sdl/sdl_texture_cache.h"
#include "platform/backend/sdl/sdl_window_loop.h"
#include "platform/backend/sdl/shine_band.h"
#include "platform/core/runtime.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

std::string SceneName(const Runtime& runtime) {
  const char* asked = std::getenv("TW_BENCH_SCENE");
  if (asked && runtime.HasScene(asked)) return asked;
  return "BoardDemo";
}

void UseBenchDrivers() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

const WindowOptions kBenchWindow{WindowSize{720, 1280}, "bench", ""};

struct WindowScene {
  WindowScene() {
    UseBenchDrivers();
    RegisterScenes(runtime);
    loop = std::make_unique<SdlWindowLoop>(runtime);
    std::string error;
    if (!loop->Open(kBenchWindow, error)) {
      this->error = error;
      return;
    }
    runtime.OpenScene(SceneName(runtime));
    // Let the scene settle: start-up routines, first layout, every texture made.
    for (int i = 0; i < 120; ++i) loop->Step(1.0 / 60);
    ui = UiSystem::Of(runtime);
  }
  Runtime runtime;
  std::unique_ptr<SdlWindowLoop> loop;
  UiSystem* ui = nullptr;
  std::string error;
};

WindowScene& Scene() {
  static WindowScene* scene = new WindowScene;  // one window for every benchmark of the run
  return *scene;
}

Uint8 Channel(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void BM_SceneFrameWhole(benchmark::State& state) {
  WindowScene& scene = Scene();
  if (!scene.ui) return state.SkipWithError(scene.error.c_str());
  const Color clear = scene.ui->clearColor();
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    scene.ui->SetClearColor(odd ? Color{clear.r, clear.g, clear.b + 0.01f, 1} : clear);
    scene.loop->Step(1.0 / 60);
  }
  scene.ui->SetClearColor(clear);
  scene.loop->Step(1.0 / 60);
}
BENCHMARK(BM_SceneFrameWhole)->Unit(benchmark::kMillisecond);

// One call of the hand-written program.
struct Call {
  enum class Kind { Quad, Texture, Shine } kind;
  SDL_Texture* texture = nullptr;
  std::optional<SDL_Rect> src;  // the picture's place in a shared texture
  SDL_FRect dst{};
  SDL_Color color{};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  double angle = 0;
  SDL_FPoint centre{};
  std::optional<SDL_Rect> clip;
  std::vector<SDL_Vertex> vertices;  // a turned quad or the shine band
};

float SlotStart(int slot, float start, float extent, float size) {
  if (slot == 1) return start + (extent - size) / 2;
  if (slot == 2) return start + extent - size;
  return start;
}

// The calls for the scene's items, with textures made once, as a program that knows its frame
// would make them.
std::vector<Call> HandWrittenCalls(const std::vector<DrawItem>& items, TextureCache& textures) {
  std::vector<Call> calls;
  for (const DrawItem& item : items) {
    if (item.rect.width <= 0 || item.rect.height <= 0 || item.color.a <= 0) continue;
    Call call{};
    call.color = {Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                  Channel(item.color.a)};
    if (item.clip)
      call.clip = SDL_Rect{int(item.clip->x), int(item.clip->y), int(std::ceil(item.clip->width)),
                           int(std::ceil(item.clip->height))};
    call.dst = {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
    call.angle = -double(item.rotation);
    call.centre = {item.pivotX - item.rect.x, item.pivotY - item.rect.y};
    call.blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (item.kind == DrawItem::Kind::Text) {
      int wrap = item.wrap ? int(std::floor(item.rect.width)) : 0;
      int maxHeight = item.truncate ? std::max(1, int(std::floor(item.rect.height))) : 0;
      CachedTexture text = textures.Text(item, wrap, maxHeight);
      if (!text.texture) continue;
      call.kind = Call::Kind::Texture;
      call.texture = text.texture;
      call.src = SDL_Rect{text.x, text.y, text.width, text.height};
      float x =
          SlotStart(AnchorColumn(item.alignment), item.rect.x, item.rect.width, float(text.width));
      float y =
          SlotStart(AnchorRow(item.alignment), item.rect.y, item.rect.height, float(text.height));
      call.dst = {std::round(x), std::round(y), float(text.width), float(text.height)};
      call.centre = {item.pivotX - x, item.pivotY - y};
      calls.push_back(call);
      continue;
    }
    if (item.sprite && !item.sprite->file.empty()) {
      int w = int(std::lround(item.rasterWidth > 0 ? item.rasterWidth : item.rect.width));
      int h = int(std::lround(item.rasterHeight > 0 ? item.rasterHeight : item.rect.height));
      call.kind = Call::Kind::Texture;
      call.texture = textures.Sprite(*item.sprite, w, h);
      if (!call.texture) continue;
      calls.push_back(call);
      if (item.material)
        if (std::optional<ShineParams> shine = ShineParamsOf(*item.material)) {
          Call band = call;
          band.kind = Call::Kind::Shine;
          band.texture = textures.SpriteMask(*item.sprite, w, h);
          band.blend = SDL_BLENDMODE_ADD;
          for (const ShineVertex& v : ShineBandTriangles(*shine))
            band.vertices.push_back(
                {{item.rect.x + v.u * item.rect.width, item.rect.y + v.v * item.rect.height},
                 {255, 255, 255, Channel(v.strength * 0.8f * item.color.a)},
                 {v.u, v.v}});
          calls.push_back(band);
        }
      continue;
    }
    call.kind = Call::Kind::Quad;
    calls.push_back(call);
  }
  return calls;
}

void BM_SceneFrameHandWritten(benchmark::State& state) {
  WindowScene& scene = Scene();
  if (!scene.ui) return state.SkipWithError(scene.error.c_str());
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  if (!renderer) return state.SkipWithError("no window renderer");
  FontLibrary fonts;
  TextureCache textures(renderer, fonts, TextTextures::Shared);
  const std::vector<Call> calls = HandWrittenCalls(scene.ui->DrawItems(), textures);
  const Color clear = scene.ui->clearColor();
  SDL_Texture* target = nullptr;
  if (state.range(0)) {
    target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  }
  SDL_SetRenderTarget(renderer, nullptr);
  for (auto _ : state) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    if (target) SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer);
    for (const Call& c : calls) {
      SDL_RenderSetClipRect(renderer, c.clip ? &*c.clip : nullptr);
      switch (c.kind) {
        case Call::Kind::Quad:
          SDL_SetRenderDrawBlendMode(renderer, c.blend);
          SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderFillRectF(renderer, &c.dst);
          break;
        case Call::Kind::Texture:
          SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
          SDL_SetTextureAlphaMod(c.texture, c.color.a);
          SDL_SetTextureBlendMode(c.texture, c.blend);
          if (c.angle == 0)
            SDL_RenderCopyF(renderer, c.texture, c.src ? &*c.src : nullptr, &c.dst);
          else
            SDL_RenderCopyExF(renderer, c.texture, c.src ? &*c.src : nullptr, &c.dst, c.angle,
                              &c.centre, SDL_FLIP_NONE);
          break;
        case Call::Kind::Shine:
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
          SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), int(c.vertices.size()),
                             nullptr, 0);
          break;
      }
    }
    if (target) {
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_RenderCopy(renderer, target, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
  }
  if (target) SDL_DestroyTexture(target);
  state.counters["calls"] = double(calls.size());
  // The game's frame is on screen again for what follows.
  scene.ui->SetClearColor({clear.r, clear.g, clear.b + 0.01f, 1});
  scene.loop->Step(1.0 / 60);
  scene.ui->SetClearColor(clear);
  scene.loop->Step(1.0 / 60);
}
BENCHMARK(BM_SceneFrameHandWritten)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SceneFrameOneText(benchmark::State& state) {
  WindowScene& scene = Scene();
  if (!scene.ui) return state.SkipWithError(scene.error.c_str());
  Text* label = nullptr;
  for (Text* text : scene.runtime.FindAll<Text>())
    if (text->Object().IsShown() && !text->text().empty()) {
      label = text;
      break;
    }
  if (!label) return state.SkipWithError("the scene shows no text");
  const std::string original = label->text();
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    label->SetText(odd ? original + " ." : original);
    scene.loop->Step(1.0 / 60);
  }
  label->SetText(original);
  scene.loop->Step(1.0 / 60);
}
BENCHMARK(BM_SceneFrameOneText)->Unit(benchmark::kMillisecond);

void BM_SceneFrameAtRest(benchmark::State& state) {
  WindowScene& scene = Scene();
  if (!scene.ui) return state.SkipWithError(scene.error.c_str());
  const std::uint64_t handed = scene.ui->DrawnFrameCount();
  for (auto _ : state) scene.loop->Step(1.0 / 60);
  // The share of passes in which the scene changed its picture by itself (a clock, a timer).
  state.counters["drawn"] = double(scene.ui->DrawnFrameCount() - handed) /
                            double(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_SceneFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_SceneFirstFrame(benchmark::State& state) {
  UseBenchDrivers();
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>();
    RegisterScenes(*runtime);
    auto loop = std::make_unique<SdlWindowLoop>(*runtime);
    std::string error;
    if (!loop->Open(kBenchWindow, error)) {
      state.ResumeTiming();
      return state.SkipWithError(error.c_str());
    }
    runtime->OpenScene(SceneName(*runtime));
    state.ResumeTiming();
    loop->Step(1.0 / 60);
    state.PauseTiming();
    loop.reset();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
