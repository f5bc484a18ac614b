// One frame of a card screen at phone resolution against a bare clear-and-present of the same
// size, both drawn off screen in the same run, and their ratio.
//
//   build-bench/benchmarks/tarnwell_bench   (scripts/bench runs it; see docs/benchmarks.md)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_offscreen.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/input/install_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tw {
namespace {

// Two benchmarks drive SDL's off-screen graphics at one size and clear colour: a full interface of
// cards and labels, and a bare clear and present. The reporter stores each result in seconds under
// its run name while printing the usual table. After all runs, main looks results up by name,
// including those of the scene and board benchmarks, and prints ratios and shares. A lookup that
// finds nothing gives 0, and the summary needing it is left out, so a filtered run still ends
// normally.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr Color kClear{0.11f, 0.13f, 0.19f, 1};

// Each call makes a new Sprite object, so the 30 cards hold 30 sprites that name only five picture
// files.
SpritePtr CardSprite(Runtime& runtime, const char* name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->file = Application::Get(runtime).DataPath() + "/sprites/gallery/" + name + ".svg";
  return sprite;
}

// A board of 30 cards (5 x 6) and 10 labels on a 1080 x 1920 canvas.
void BuildCardScreen(Runtime& runtime) {
  SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>().SetReferenceResolution({float(kWidth), float(kHeight)});
  const char* faces[] = {"card_back", "card_sun", "card_moon", "card_star", "card_leaf"};
  for (int i = 0; i < 30; ++i) {
    SceneObject& card = canvas.AddChild("Card" + std::to_string(i));
    RectTransform& r = card.Rect();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    // Anchor and pivot are both the top-left corner, so y goes down as it gets more negative. Card
    // 7 is column 2, row 1: x = 40 + 410 = 450, y = -420 - 250 = -670. The last row ends at 420 +
    // 1250 + 236 = 1906, inside the 1920 canvas.
    r.SetAnchoredPosition({40 + float(i % 5) * 205, -420 - float(i / 5) * 250});
    r.SetSizeDelta({180, 236});
    card.AddComponent<Image>().SetSprite(CardSprite(runtime, faces[i % 5]));
  }
  const char* labels[] = {"Level IV - 02", "Time 01:23",   "Moves 17", "Best 00:58",
                          "分数 1200",     "スコア 1200",  "Pause",    "High scores",
                          "Shuffle in 5",  "Tap two cards"};
  for (int i = 0; i < 10; ++i) {
    SceneObject& label = canvas.AddChild("Label" + std::to_string(i));
    RectTransform& r = label.Rect();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    // Two columns of five. Label 9 sits at x = 560, y = -320 and ends at 384, above the first card
    // row at 420.
    r.SetAnchoredPosition({40 + float(i % 2) * 520, -40 - float(i / 2) * 70});
    r.SetSizeDelta({500, 64});
    Text& t = label.AddComponent<Text>();
    t.SetText(labels[i]);
    t.SetFontSize(44);
  }
}

struct CardScreen {
  CardScreen() {
    HeadlessOptions options;
    options.width = kWidth;
    options.height = kHeight;
    backend = std::make_unique<HeadlessBackend>(runtime, options);
    // The graphics come as two parts with different owners: the measurer moves to the backend, the
    // renderer to the runtime's services. Both are in place before the screen is built and
    // stepped.
    SdlGraphics graphics = CreateOffscreenGraphics();
    backend->SetTextMeasurer(std::move(graphics.measurer));
    runtime.SetService<Renderer>(std::move(graphics.renderer));
    InstallUi(runtime).SetClearColor(kClear);
    runtime.Build([&] { BuildCardScreen(runtime); });
    backend->Step(2);  // rasterise once, as a running game would have
  }
  // Declared before the backend, which is constructed with a reference to it; members are
  // destroyed in reverse order, so the runtime outlives the backend.
  Runtime runtime;
  std::unique_ptr<HeadlessBackend> backend;
};

void BM_CardScreenFrame(benchmark::State& state) {
  // Built outside the timed loop, so set-up and the two warm-up steps do not count.
  CardScreen screen;
  UiSystem& ui = *UiSystem::Of(screen.runtime);
  for (auto _ : state) {
    // The whole frame's work every time: layout and a new draw list, not only the cached path.
    screen.runtime.MarkLayoutDirty();
    ui.MarkRedraw();
    screen.backend->Step(1);
  }
}
BENCHMARK(BM_CardScreenFrame)->Unit(benchmark::kMillisecond);

void BM_ClearAndPresent(benchmark::State& state) {
  SdlGraphics graphics = CreateOffscreenGraphics();
  Renderer& renderer = *graphics.renderer;
  for (auto _ : state) {
    renderer.BeginFrame(kWidth, kHeight, kClear);
    renderer.EndFrame();
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

// Prints as the console does and keeps each benchmark's time per iteration (the median of its
// repetitions when there are several) for the summaries.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The adjusted time is in the benchmark's own unit; dividing by that unit's multiplier gives
      // seconds, so 2.5 ms becomes 2.5 / 1000 = 0.0025. Results in microseconds and milliseconds
      // can then be compared directly.
      double s = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.str()] = s;
      else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        lasts[run.run_name.str()] = s;
    }
  }
  // Prefers the median and falls back to the last plain run, since a benchmark run once has no
  // aggregates. 0 means not measured.
  double Seconds(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    if (auto it = lasts.find(name); it != lasts.end()) return it->second;
    return 0;
  }
  std::map<std::string, double> medians;
  std::map<std::string, double> lasts;
};

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken the library's own flags out of argv, so whatever remains is
  // unknown and ends the program before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tw::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto find = [&](const std::string& name) { return reporter.Seconds(name); };
  // Names must match the registered ones exactly, arguments included: "/kept:0" is the variant
  // without the intermediate texture. Requiring both times above 0 also keeps the division valid.
  if (double ours = find("BM_SceneFrameWhole"), hand = find("BM_SceneFrameHandWritten/kept:0");
      ours > 0 && hand > 0) {
    std::printf(
        "\na drawn frame of the scene: ours %.3f ms, the same calls by hand %.3f ms, "
        "ratio %.2f\n",
        ours * 1e3, hand * 1e3, ours / hand);
    if (double one = find("BM_SceneFrameOneText"); one > 0)
      std::printf("one label changed: %.3f ms (%.2f of the hand-written whole frame)\n", one * 1e3,
                  one / hand);
    if (double rest = find("BM_SceneFrameAtRest"); rest > 0)
      std::printf("at rest: %.1f us a pass\n", rest * 1e6);
  }
  for (const char* name : {"BM_BoardFrameAtRest", "BM_BoardLayout"}) {
    // Starts again for each benchmark name, so growth is never worked out between two different
    // benchmarks.
    double previous = 0;
    for (int cards : {30, 300, 3000}) {
      double t = find(std::string(name) + "/" + std::to_string(cards));
      if (t <= 0) continue;
      // The share is t divided by 1/60 s, as a percentage: 1 ms gives 0.001 * 60 * 100 = 6%.
      std::printf("%s %4d cards: %8.1f us, %.3f us a card, %.2f%% of a 60 Hz frame", name, cards,
                  t * 1e6, t * 1e6 / cards, t * 60 * 100);
      if (previous > 0) std::printf(", x%.1f for x10 cards", t / previous);
      std::printf("\n");
      previous = t;
    }
  }
  if (double frame = find("BM_CardScreenFrame"), clear = find("BM_ClearAndPresent");
      frame > 0 && clear > 0) {
    std::printf("\ncard screen frame (30 cards, 10 labels, %dx%d): %.3f ms\n", tw::kWidth,
                tw::kHeight, frame * 1e3);
    std::printf("bare clear and present (%dx%d):                %.3f ms\n", tw::kWidth, tw::kHeight,
                clear * 1e3);
    std::printf("ratio frame / clear-and-present: %.2f\n", frame / clear);
  }
  return 0;
}
