/*
 * Polls the controller late in each frame and, when the current board is completed, starts a
 * routine that plays copies of one particle template at fixed spots in a rectangle.
 * `celebratedBoard` links the two: it is set before the routine starts, so later frames with the
 * same board start nothing.
 */
#include "game/board_celebration.h"

#include <array>

#include "game/matcher_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/particles/particle_system.h"

namespace tw {

namespace {

// Where the bursts land, as fractions of the area: the middle first, then around it.
constexpr std::array<Vec2, 7> kSpots{{{0.5f, 0.5f},
                                      {0.22f, 0.3f},
                                      {0.78f, 0.7f},
                                      {0.75f, 0.25f},
                                      {0.25f, 0.75f},
                                      {0.5f, 0.12f},
                                      {0.5f, 0.88f}}};

}  // namespace

void BoardCelebration::Fields(FieldVisitor& v) {
  v.Field("matcherManager", matcherManager);
  v.Field("burst", burst);
  v.Field("area", area);
  v.Field("layer", layer);
  v.Field("bursts", bursts);
  v.Field("interval", interval);
  v.Field("celebratedBoard", celebratedBoard);
  v.Field("burstsPlayed", burstsPlayed);
}

void BoardCelebration::OnLateFrame() {
  if (!matcherManager || !matcherManager->IsCurrentBoardCompleted()) return;
  BoardManager* board = matcherManager->CurrentBoard();
  if (!board || celebratedBoard.get() == board) return;
  celebratedBoard = board;
  StartRoutine(Celebrate());
}

Routine BoardCelebration::Celebrate() {
  for (int i = 0; i < bursts; ++i) {
    // The first burst plays at once; with 7 bursts at 0.16 s the last follows after 0.96 s.
    if (i > 0) co_await WaitForSecondsRealtime(interval);
    if (!burst || !area) co_return;
    // Read again for each burst, so the spots follow an area that moved or changed size during the
    // wait.
    const Rect r = area->Rect().CanvasRect();
    // An eighth burst (i = 7) wraps round to the middle.
    const Vec2 spot = kSpots[size_t(i) % kSpots.size()];
    PlayCopyAt(GetRuntime(), *burst, layer.get(),
               {r.x + spot.x * r.width, r.y + spot.y * r.height});
    ++burstsPlayed;
  }
}

}  // namespace tw
