// The built-in player's choice of card from what it has seen: a table of boards as the screen
// shows them, what a shuffle and forgetting do to the memory, and whole boards of a model game
// played to the end within the bound the choice guarantees.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/card_memory.h"
#include "platform/core/random.h"

namespace tw {
namespace {

// A board written as one letter a place: '.' closed, a lower-case letter an open card showing
// that picture, '#' matched.
std::vector<SeenCard> Board(const std::string& places) {
  std::vector<SeenCard> board;
  for (char c : places) {
    if (c == '.')
      board.push_back({CardLook::Closed, ""});
    else if (c == '#')
      board.push_back({CardLook::Matched, ""});
    else
      board.push_back({CardLook::Open, std::string(1, c)});
  }
  return board;
}

// Shows each board of `seen` in turn, as the player would have watched them.
CardMemory Watched(int groupSize, const std::vector<std::string>& seen) {
  CardMemory memory(groupSize);
  for (const std::string& board : seen) memory.Look(Board(board));
  return memory;
}

struct ChoiceCase {
  const char* name;
  int groupSize;
  std::vector<std::string> seen;  // boards watched before, in order
  std::string now;                // the board as it is now
  int expected;                   // the place chosen; -1: nothing to tap
};

TEST(CardMemoryTest, ChoosesFromWhatItHasSeen) {
  const ChoiceCase cases[] = {
      {"nothing seen: the first card", 2, {}, "......", 0},
      {"a remembered pair before anything unseen", 2, {"a.....", ".a....", "..b..."}, "......", 0},
      {"a remembered pair found later on the board",
       2,
       {"..b...", "...c..", "....b."},
       "......",
       2},
      {"one card open, its partner remembered", 2, {"...a.."}, "a.....", 3},
      {"one card open, partner unknown: a card never seen", 2, {"b.....", ".c...."}, "...a..", 2},
      {"an open card's own place is not chosen again", 2, {}, "a.....", 1},
      {"the group is full: nothing to tap", 2, {}, "ab....", -1},
      {"matched cards are out of play", 2, {"a.....", ".a...."}, "##....", 2},
      {"a seen card that is matched now is no partner", 2, {"..a..."}, "a.#...", 1},
      {"every card closed and remembered: the most remembered picture",
       2,
       {"a.....", ".b....", "..c..."},
       "...###",
       0},
      {"no closed card: nothing to tap", 2, {}, "######", -1},
      {"triples: a wholly remembered triple first", 3, {"a.b...", "...ba.", ".b...."}, "......", 1},
      {"triples: two remembered are not a group", 3, {"a.....", "...a.."}, "......", 1},
      {"triples: one open, both partners remembered", 3, {".a..a."}, "a.....", 1},
      {"triples: two open and alike, the third remembered", 3, {".....a"}, "aa....", 5},
      {"triples: two open that differ: learn a card never seen", 3, {"...a.."}, "ab....", 2},
      {"triples: the third place after two remembered partners", 3, {".a..a."}, "aa....", 4},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardMemory memory = Watched(c.groupSize, c.seen);
    const std::vector<SeenCard> now = Board(c.now);
    memory.Look(now);
    std::optional<int> choice = memory.Choose(now);
    EXPECT_EQ(choice.value_or(-1), c.expected);
  }
}

TEST(CardMemoryTest, AShuffleForgetsThePlacesButTheOpenCardsAreSeenAgain) {
  CardMemory memory = Watched(2, {"a.....", ".b....", "..a..."});
  ASSERT_EQ(memory.Choose(Board("......")), 0);  // the remembered pair
  memory.ForgetPlaces();
  EXPECT_EQ(memory.RememberedCount(), 0);
  EXPECT_EQ(memory.Choose(Board("......")), 0);  // now only a card never seen
  // An open card moved by the shuffle shows its picture at its new place.
  memory.Look(Board("....b."));
  EXPECT_EQ(memory.Remembered(4), "b");
  EXPECT_EQ(memory.Choose(Board("....b.")), 0);
}

TEST(CardMemoryTest, AClosedCardKeepsWhatWasSeenOfIt) {
  // A close-all (a trial timer run out) closes the open cards; their pictures stay remembered.
  CardMemory memory = Watched(2, {"a.....", "a....."});
  memory.Look(Board("......"));
  EXPECT_EQ(memory.Remembered(0), "a");
  memory.Look(Board("....a."));
  EXPECT_EQ(memory.Choose(Board("....a.")), 0);
}

TEST(CardMemoryTest, ACardSeenWithAnotherPictureIsRememberedAsSeenLast) {
  CardMemory memory = Watched(2, {"a.....", "b....."});
  EXPECT_EQ(memory.Remembered(0), "b");
}

TEST(CardMemoryTest, ABoardWithFewerPlacesForgetsThePlacesPastItsEnd) {
  CardMemory memory = Watched(2, {".....a", "a....."});
  memory.Look(Board("...."));
  EXPECT_EQ(memory.Remembered(5), std::nullopt);
  EXPECT_EQ(memory.Remembered(0), "a");
}

TEST(CardMemoryTest, FadingKeepsEachPlaceWithTheChanceOfTheMemory) {
  struct FadeCase {
    float memory;
    int lowest, highest;  // remembered places left of 200
  };
  const FadeCase cases[] = {{1.0f, 200, 200}, {0.0f, 0, 0}, {0.5f, 60, 140}, {0.9f, 150, 199}};
  std::string open(200, 'a');
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.memory);
    CardMemory memory(2);
    memory.Look(Board(open));
    Random random;
    random.Seed(7);
    memory.Fade(c.memory, random);
    EXPECT_GE(memory.RememberedCount(), c.lowest);
    EXPECT_LE(memory.RememberedCount(), c.highest);
  }
}

TEST(CardMemoryTest, PerfectMemoryDrawsNothingFromTheSharedGenerator) {
  CardMemory memory = Watched(2, {"ab...."});
  Random used, untouched;
  used.Seed(3);
  untouched.Seed(3);
  memory.Fade(1.0f, used);
  EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
  EXPECT_EQ(memory.RememberedCount(), 2);
}

// ---- whole boards of a model game ----

// The board as the game plays it: a full group is evaluated at once, matched or closed; every
// evaluated group is one move. The player looks after every card it turns.
int PlayToTheEnd(std::vector<char> faces, int groupSize, float memoryLevel, Random& random) {
  const int n = int(faces.size());
  std::vector<SeenCard> board(static_cast<size_t>(n));
  CardMemory memory(groupSize);
  int moves = 0;
  for (int taps = 0; taps < 100000; ++taps) {
    memory.Look(board);
    std::optional<int> choice = memory.Choose(board, memoryLevel < 1 ? &random : nullptr);
    if (!choice) break;
    EXPECT_EQ(board[size_t(*choice)].look, CardLook::Closed);
    board[size_t(*choice)] = {CardLook::Open, std::string(1, faces[size_t(*choice)])};
    memory.Look(board);
    std::vector<int> open;
    for (int i = 0; i < n; ++i)
      if (board[size_t(i)].look == CardLook::Open) open.push_back(i);
    if (int(open.size()) < groupSize) continue;
    ++moves;
    const bool match = std::all_of(open.begin(), open.end(), [&](int i) {
      return board[size_t(i)].picture == board[size_t(open[0])].picture;
    });
    for (int i : open) board[size_t(i)] = {match ? CardLook::Matched : CardLook::Closed, ""};
    memory.Fade(memoryLevel, random);
  }
  EXPECT_TRUE(std::all_of(board.begin(), board.end(),
                          [](const SeenCard& c) { return c.look == CardLook::Matched; }));
  return moves;
}

std::vector<char> Deal(int cards, int groupSize, Random& random) {
  std::vector<char> faces;
  for (int i = 0; i < cards; ++i) faces.push_back(char('a' + i / groupSize));
  for (int i = cards - 1; i > 0; --i)
    std::swap(faces[size_t(i)], faces[size_t(random.Range(0, i + 1))]);
  return faces;
}

TEST(CardMemoryTest, PerfectMemoryFinishesEveryDealWithinTheBound) {
  struct BoundCase {
    int cards, groupSize, bound;
  };
  // Pairs: at most N - 1 moves; triples: at most G + floor(N / 2) (see card_memory.h).
  const BoundCase cases[] = {{2, 2, 1}, {20, 2, 19}, {30, 2, 29}, {30, 3, 25}, {6, 3, 5}};
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cards) + " cards in groups of " + std::to_string(c.groupSize));
    Random random;
    random.Seed(11);
    int worst = 0;
    for (int deal = 0; deal < 400; ++deal) {
      int moves = PlayToTheEnd(Deal(c.cards, c.groupSize, random), c.groupSize, 1.0f, random);
      EXPECT_GE(moves, c.cards / c.groupSize);
      worst = std::max(worst, moves);
    }
    EXPECT_LE(worst, c.bound);
  }
}

TEST(CardMemoryTest, AForgetfulPlayerStillFinishes) {
  Random random;
  random.Seed(5);
  for (float memoryLevel : {0.0f, 0.5f, 0.9f}) {
    SCOPED_TRACE(memoryLevel);
    const int moves = PlayToTheEnd(Deal(20, 2, random), 2, memoryLevel, random);
    EXPECT_GE(moves, 10);
  }
}

}  // namespace
}  // namespace tw
