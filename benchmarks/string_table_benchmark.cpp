// Reading a string table against its size, up to the largest one read (kMaxLocalizationBytes): the
// whole load happens within one frame, so its time is that frame's stall. Items are small
// ({"key": "K123456", "value": "text"}, 36 bytes), as many as the size allows.
//
//   BM_StringTableParse/N    the text of N items read into items and faults
//   BM_StringTableLoadAtLimit  a table file of just under 4 MiB loaded by the localisation manager:
//                            read, parsed and made into the look-up table

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "localisation/localization_data.h"
#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"

namespace tw {
namespace {

// Up to `count` items, as many as stay within the size limit.
std::string TableText(std::size_t count) {
  std::string text = R"({"items": [)";
  for (std::size_t i = 0; i < count; ++i) {
    std::string item =
        std::string(i ? ", " : "") + R"({"key": "K)" + std::to_string(i) + R"(", "value": "text"})";
    if (text.size() + item.size() + 2 > kMaxLocalizationBytes) break;
    text += item;
  }
  return text + "]}";
}

constexpr std::size_t kAsManyAsFit = 1'000'000;

void BM_StringTableParse(benchmark::State& state) {
  const std::string text = TableText(std::size_t(state.range(0)));
  std::size_t items = 0;
  for (auto _ : state) {
    std::vector<std::string> faults;
    items = ParseLocalizationData(text, faults).items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = double(items);
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_StringTableParse)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(kAsManyAsFit)
    ->Unit(benchmark::kMillisecond);

void BM_StringTableLoadAtLimit(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarnwell-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string text = TableText(kAsManyAsFit);
  std::ofstream(folder / "Tarnwell_en.json", std::ios::binary) << text;
  Runtime runtime;
  runtime.Log().SetEcho(false);
  Application::Get(runtime).SetDataPath(folder.string());
  LocalizationManager* manager = nullptr;
  runtime.Build([&] {
    manager = &runtime.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  });
  for (auto _ : state) {
    manager->LoadLocalizedText("Tarnwell_en.json");
    if (!manager->GetIsReady()) state.SkipWithError("the table was not ready in the same call");
  }
  state.counters["bytes"] = double(text.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StringTableLoadAtLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
