/*
 * Keeps a map from place index to the last picture seen there and picks the next tap from it.
 * Look, Fade and ForgetPlaces change the map, while Choose and its helpers only read it. Choose
 * must get the board last given to Look: the loops over known_ index the board without a bounds
 * check and rely on Look having dropped the places past its end.
 */
#include "autoplay/card_memory.h"

#include "platform/core/random.h"

namespace tw {

void CardMemory::Look(const std::vector<SeenCard>& board) {
  const int places = int(board.size());
  std::erase_if(known_, [&](const auto& entry) { return entry.first >= places; });
  for (int place = 0; place < places; ++place) {
    const SeenCard& card = board[size_t(place)];
    // A closed card leaves its entry untouched, and that is what makes this a memory: the picture
    // stays known after the card turns back.
    if (card.look == CardLook::Matched)
      known_.erase(place);
    else if (card.look == CardLook::Open && !card.picture.empty())
      known_[place] = card.picture;
  }
}

void CardMemory::Fade(float memory, Random& random) {
  if (memory >= 1) return;
  // One draw per entry. With memory 0 no draw can be below it, so everything is forgotten.
  std::erase_if(known_, [&](const auto&) { return !(random.Range(0.0f, 1.0f) < memory); });
}

std::optional<std::string> CardMemory::Remembered(int place) const {
  auto it = known_.find(place);
  if (it == known_.end()) return std::nullopt;
  return it->second;
}

std::vector<int> CardMemory::ClosedWith(const std::vector<SeenCard>& board,
                                        const std::string& picture) const {
  std::vector<int> places;
  // The map is ordered by place, so front() of the result is the lowest place. Requiring Closed
  // also keeps an open card from being returned as its own partner.
  for (const auto& [place, remembered] : known_)
    if (remembered == picture && board[size_t(place)].look == CardLook::Closed)
      places.push_back(place);
  return places;
}

int CardMemory::Unseen(const std::vector<SeenCard>& board, Random* random) const {
  std::vector<int> unseen;
  for (int place = 0; place < int(board.size()); ++place)
    if (board[size_t(place)].look == CardLook::Closed && !known_.contains(place)) {
      if (!random) return place;
      unseen.push_back(place);
    }
  if (unseen.empty()) return -1;
  return unseen[size_t(random->Range(0, int(unseen.size())))];
}

std::optional<int> CardMemory::Choose(const std::vector<SeenCard>& board, Random* random) const {
  std::vector<const SeenCard*> open;
  int firstClosed = -1;
  for (int place = 0; place < int(board.size()); ++place) {
    const SeenCard& card = board[size_t(place)];
    if (card.look == CardLook::Open) open.push_back(&card);
    if (card.look == CardLook::Closed && firstClosed < 0) firstClosed = place;
  }
  if (int(open.size()) >= groupSize_ || firstClosed < 0) return std::nullopt;
  // Worked out before the branches, so with `random` a number is drawn whenever an unseen card
  // exists, even if a remembered partner is taken instead. Moving this call changes the random
  // sequence.
  const int unseen = Unseen(board, random);

  if (!open.empty()) {
    bool samePicture = true;
    for (const SeenCard* card : open)
      samePicture = samePicture && card->picture == open[0]->picture;
    // In triples, open cards A and A look for a remembered third A; open A and B skip this and
    // turn an unseen card.
    if (samePicture) {
      std::vector<int> partners = ClosedWith(board, open[0]->picture);
      if (!partners.empty()) return partners.front();
    }
    return unseen >= 0 ? unseen : firstClosed;
  }

  // Nothing open: a wholly remembered group first, in place order of its first card.
  std::map<std::string, std::vector<int>> byPicture;
  for (const auto& [place, picture] : known_)
    if (board[size_t(place)].look == CardLook::Closed) byPicture[picture].push_back(place);
  int complete = -1;
  const std::vector<int>* most = nullptr;
  for (const auto& [picture, places] : byPicture) {
    // The pictures come in string order, not place order, hence the comparison. In pairs, A at 1
    // and 5 sets complete to 1, then B at 0 and 7 lowers it to 0.
    if (int(places.size()) >= groupSize_ && (complete < 0 || places.front() < complete))
      complete = places.front();
    // The strict comparison lets the picture that sorts first win a tie.
    if (!most || places.size() > most->size()) most = &places;
  }
  if (complete >= 0) return complete;
  if (unseen >= 0) return unseen;
  return most ? most->front() : firstClosed;
}

}  // namespace tw
