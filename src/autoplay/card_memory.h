#pragma once
// CardMemory: what the built-in player remembers of one board, and which card it turns next.
//
// It knows the board only as the screen shows it: a list of places in screen order, each closed,
// open (showing its picture) or matched. Every open card's picture is remembered at its place;
// a shuffle moves every card, so the player forgets the places (ForgetPlaces), and with a memory
// below perfect it forgets remembered places at random after each move (Fade).
//
// The choice, for groups of `groupSize` cards:
//   a group is partly open   another remembered card of its picture; else a card never seen
//                            (also once the open cards differ: the move is lost, so learn);
//                            else any closed card
//   nothing is open          the first card of a group that is wholly remembered; else a card
//                            never seen; else a remembered card of the most remembered picture
//   a group is full          nothing: the board is evaluating it or about to close it
//
// The bound this guarantees with perfect memory and no shuffle (nor a trial timer running out):
// a move that does not match began with a card never seen (a remembered group would have been
// taken first), went on with the remembered cards of its picture, too few to complete it, and so
// turned up at least one more card never seen. So a board of N cards in G groups takes at most G +
// floor(N / 2) moves. With pairs it is at most N - 1: a lost move needs a pair neither of whose
// cards was seen for its first card; before the first lost move no pair is half seen, so that move
// uses up two such pairs and every later lost move at least one, which allows at most G - 1 lost
// moves besides the G matches.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw {

class Random;

enum class CardLook { Closed, Open, Matched };

// One place of the board as the screen shows it; `picture` is set while the card is open.
struct SeenCard {
  CardLook look = CardLook::Closed;
  std::string picture;
};

class CardMemory {
 public:
  explicit CardMemory(int groupSize) : groupSize_(groupSize < 1 ? 1 : groupSize) {}

  // Takes in what the screen shows now: open pictures are remembered at their places, matched
  // places are forgotten (they are out of play). Places past the end of `board` are forgotten.
  void Look(const std::vector<SeenCard>& board);
  // The cards have moved: no remembered place holds any more.
  void ForgetPlaces() { known_.clear(); }
  // Each remembered place is kept with probability `memory` (0 ... 1), drawn from `random`.
  // Perfect memory (1 or more) draws nothing, so that it leaves the shared generator alone.
  void Fade(float memory, Random& random);

  // The place to tap next on `board` (as last given to Look), or nothing to tap now. Among cards
  // never seen it takes the first in place order, or, given `random`, one drawn from it: a player
  // that forgets needs the draw, or it would turn the same two cards for ever.
  std::optional<int> Choose(const std::vector<SeenCard>& board, Random* random = nullptr) const;

  // The picture remembered at `place`, or nothing.
  std::optional<std::string> Remembered(int place) const;
  int RememberedCount() const { return int(known_.size()); }
  int GroupSize() const { return groupSize_; }

 private:
  // Closed places remembered to show `picture`, in place order.
  std::vector<int> ClosedWith(const std::vector<SeenCard>& board, const std::string& picture) const;
  // A closed place never seen (see Choose), or -1.
  int Unseen(const std::vector<SeenCard>& board, Random* random) const;

  int groupSize_;
  std::map<int, std::string> known_;  // place → picture
};

}  // namespace tw
