// The play scene's own cost per frame against the size of its board: a board of 30, 300 and 3000
// cards built as the board templates build theirs (BoardManager, cards with a button, their
// container and their turn-and-pop feedback, in a grid), on a 720 x 1280 screen.
//
//   BM_BoardFrameAtRest  a frame in which nothing changes: the hooks, the routines, no layout
//   BM_BoardLayout       a frame that lays out every rectangle again and builds a new draw list

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/board_manager.h"
#include "board/card_sprites.h"
#include "board/photo_frame_container.h"
#include "effects/card_feedback.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_building.h"

namespace tw {
namespace {

void BuildBoard(Runtime& runtime, int cards) {
  const CardSprites art = MakeCardSprites(Application::Get(runtime).DataPath());
  SceneObject& root = runtime.CreateObject("Canvas");
  root.AddComponent<Canvas>().SetReferenceResolution({720, 1280});
  SceneObject& boardObject = Filling(root, "Board");
  BoardManager& board = boardObject.AddComponent<BoardManager>();
  SceneObject& container = Filling(boardObject, "Cards");
  GridLayoutGroup& grid = container.AddComponent<GridLayoutGroup>();
  // As many columns as keep the cards near their shape on the screen.
  const int columns = std::max(1, int(std::lround(std::sqrt(cards * 720.0 / 1280.0))));
  const int rows = (cards + columns - 1) / columns;
  grid.SetCellSize({700.0f / float(columns) - 4, 1260.0f / float(rows) - 4});
  grid.SetSpacing({4, 4});
  for (int i = 0; i < cards; ++i) {
    const CardFace& face = art.faces[size_t(i / 2) % art.faces.size()];
    SceneObject& object = container.AddChild("Card" + std::to_string(i));
    Image& image = Picture(object, art.back);
    Button& button = object.AddComponent<Button>();
    PhotoFrameContainer& card = object.AddComponent<PhotoFrameContainer>();
    card.SetNameID(face.name + std::to_string(i / 30));
    card.photo = &image;
    card.closedImage = art.back;
    card.normalImage = face.normal;
    card.matchedImage = face.matched;
    auto* tapped = static_cast<MatchElementContainer*>(&card);
    button.onClick.AddPersistentListener(
        Bind(tapped, "SubscribeForMatching", &MatchElementContainer::SubscribeForMatching));
    board.matchElementContainers.emplace_back(&card);
    AttachCardFeedback(object);
  }
  board.SetBoardName("Bench");
  board.SetTrialDurationLimit(60);
  board.SetShufflingPeriod(600);
  board.matchingItemsNeeded = 2;
  board.containerGroup = &container;
}

struct Board {
  explicit Board(int cards) {
    HeadlessOptions options;
    options.width = 720;
    options.height = 1280;
    backend = std::make_unique<HeadlessBackend>(runtime, options);
    runtime.Build([&] { BuildBoard(runtime, cards); });
    backend->Step(2);
  }
  Runtime runtime;
  std::unique_ptr<HeadlessBackend> backend;
};

void BM_BoardFrameAtRest(benchmark::State& state) {
  Board board(int(state.range(0)));
  for (auto _ : state) board.backend->Step(1);
  state.counters["cards"] = double(state.range(0));
}
BENCHMARK(BM_BoardFrameAtRest)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_BoardLayout(benchmark::State& state) {
  Board board(int(state.range(0)));
  UiSystem& ui = *UiSystem::Of(board.runtime);
  for (auto _ : state) {
    board.runtime.MarkLayoutDirty();
    ui.MarkRedraw();
    board.backend->Step(1);
    benchmark::DoNotOptimize(ui.DrawItems().size());
  }
  state.counters["cards"] = double(state.range(0));
}
BENCHMARK(BM_BoardLayout)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw
