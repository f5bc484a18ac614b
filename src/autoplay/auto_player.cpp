/*
 * Plays the game through its own screen: at the end of each frame a routine looks at what is shown
 * and, when a press is due, picks one target and injects a tap, until the levels are done or it
 * gets stuck. Observe refreshes the cached menus and cards and feeds the cards' looks to the
 * memory; Act then works from the topmost cover down to the board, and Press checks that a tap
 * would land. `finished` and `failure` are the two ways to end, and Run invokes Stopped after
 * either.
 */
#include "autoplay/auto_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "board/board_manager.h"
#include "board/photo_frame_container.h"
#include "localisation/menu_select_language.h"
#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_level_selection.h"
#include "menus/menu_pause.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/screen.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scores/menu_high_score_board.h"

namespace tw {

namespace {

std::string Ordinal(int rank) {
  static const char* const kSuffix[] = {"th", "st", "nd", "rd"};
  // Index 0 serves ranks outside 1 to 3: rank 2 gives "2nd", rank 4 gives "4th".
  return std::to_string(rank) + kSuffix[rank >= 1 && rank <= 3 ? rank : 0];
}

std::string RankText(int rank, const char* table) {
  return (rank > 0 ? Ordinal(rank) : std::string("unranked")) + " by " + table;
}

// Collects Refs rather than raw pointers because the lists are kept between scans, while the
// objects in them may go away.
template <class T>
std::vector<Ref<T>> AllOf(const Runtime& runtime) {
  std::vector<Ref<T>> out;
  for (T* t : runtime.FindAll<T>()) out.emplace_back(t);
  return out;
}

// The first of `items` whose object is shown (the menus' own flags say so for menus).
template <class T, class Shown>
T* FirstShown(const std::vector<Ref<T>>& items, Shown shown) {
  for (const Ref<T>& item : items)
    if (item && item->Object().IsShown() && shown(*item)) return item.get();
  return nullptr;
}

template <class T>
T* FirstShown(const std::vector<Ref<T>>& items) {
  return FirstShown(items, [](const T&) { return true; });
}

// A shown object called `name` at or below `root`, depth first.
SceneObject* FindShownBelow(SceneObject& root, std::string_view name) {
  // A hidden object ends the search of its whole subtree, so a control under a hidden parent is
  // not found.
  if (!root.IsShown()) return nullptr;
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (SceneObject* found = FindShownBelow(*child, name)) return found;
  return nullptr;
}

SceneObject* ShownButton(const Ref<Button>& button) {
  return button && button->Object().IsShown() && button->interactable() ? &button->Object()
                                                                        : nullptr;
}

const std::string& TextOf(const Ref<Text>& label) {
  // Static, so that the returned reference stays valid when there is no label.
  static const std::string kNone;
  return label ? label->text() : kNone;
}

// Reads the digits at the start and ignores what follows, so "24 x" gives 24; text that does not
// begin with a number, or one too large for an int, gives `otherwise`.
int NumberIn(const std::string& text, int otherwise) {
  int value = otherwise;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : otherwise;
}

// The picture a card shows: its sprite's name.
std::string PictureOf(const MatchElementContainer& card) {
  Image* image = nullptr;
  // A photo card names its picture directly; other cards, and a photo card without one, fall back
  // on the first Image found among the children. Without a sprite the name is empty.
  if (auto* photo = dynamic_cast<const PhotoFrameContainer*>(&card)) image = photo->photo.get();
  if (!image) image = card.Object().GetComponentInChildren<Image>();
  return image && image->sprite() ? image->sprite()->name : std::string();
}

}  // namespace

// ---- results ----

void AutoPlayResult::Fields(FieldVisitor& v) {
  v.Field("level", level);
  v.Field("boardName", boardName);
  v.Field("cards", cards);
  v.Field("groupSize", groupSize);
  v.Field("moves", moves);
  v.Field("timeText", timeText);
  v.Field("rankByTime", rankByTime);
  v.Field("rankByMoves", rankByMoves);
  v.Field("shufflesSeen", shufflesSeen);
}

// Level 203 with no board name, 14 moves, 12 cards in groups of 3, time "31.5", rank 1 by time and
// 0 by moves reads "203 board: 14 moves (12 cards in triples), 31.5 s, 1st by time, unranked by
// moves". A negative level leaves the number out.
std::string DescribeResult(const AutoPlayResult& r) {
  const char* groups = r.groupSize == 2 ? "pairs" : r.groupSize == 3 ? "triples" : "groups";
  std::string line = r.level >= 0 ? std::to_string(r.level) + " " : std::string();
  line += (r.boardName.empty() ? std::string("board") : r.boardName) + ": " +
          std::to_string(r.moves) + " moves (" + std::to_string(r.cards) + " cards in " + groups +
          "), " + r.timeText + " s, " + RankText(r.rankByTime, "time") + ", " +
          RankText(r.rankByMoves, "moves");
  if (r.shufflesSeen > 0) line += ", " + std::to_string(r.shufflesSeen) + " shuffles";
  return line;
}

// ---- the component ----

void AutoPlayer::Fields(FieldVisitor& v) {
  v.Field("levels", levels);
  v.Field("rounds", rounds);
  v.Field("memory", memory);
  v.Field("tapInterval", tapInterval);
  v.Field("stallSeconds", stallSeconds);
  v.Field("moveBudgetPerSquaredCard", moveBudgetPerSquaredCard);
  v.Field("results", results);
  v.Field("boardsCompleted", boardsCompleted);
  v.Field("finished", finished);
  v.Field("failure", failure);
  v.Field("nextLevel", nextLevel);
  v.Field("roundsDone", roundsDone);
  v.Field("pressedLevel", pressedLevel);
  v.Field("playedBoard", playedBoard);
  v.Field("resultRead", resultRead);
  v.Field("shufflesSeen", shufflesSeen);
  v.Field("taps", taps);
  v.Field("questionsAnswered", questionsAnswered);
  v.Field("promotionsClosed", promotionsClosed);
  v.Field("blockedBy", blockedBy);
  v.Field("Stopped", Stopped);
  v.Field("scene", scene_);
}

void AutoPlayer::Scene::Fields(FieldVisitor& v) {
  v.Field("interstitials", interstitials);
  v.Field("rewardPanels", rewardPanels);
  v.Field("questions", questions);
  v.Field("pages", pages);
  v.Field("pauses", pauses);
  v.Field("highScores", highScores);
  v.Field("languages", languages);
  v.Field("levelSelections", levelSelections);
  v.Field("board", board);
  v.Field("places", places);
  v.Field("placesOf", placesOf);
}

void AutoPlayer::OnStart() {
  // Counts the press interval and the stall limit from now rather than from the start of the
  // clock.
  lastPressAt = GetRuntime().Time().RealtimeSinceStartup();
  StartRoutine(Run());
}

Routine AutoPlayer::Run() {
  // At the end of the frame the screen is laid out and drawn as the player would see it; a
  // press made now is taken in the next frame's input step.
  for (;;) {
    co_await WaitForEndOfFrame();
    // Looks in every frame, also between presses, so that a card open for a short time is still
    // seen and remembered.
    Observe();
    if (finished || !failure.empty()) break;
    const double now = GetRuntime().Time().RealtimeSinceStartup();
    if (now < lastPressAt + tapInterval) continue;
    // A failed attempt leaves `lastPressAt` alone: the next frame tries again without waiting, and
    // the time towards the stall limit keeps running.
    if (Act()) {
      lastPressAt = now;
    } else if (!finished && now > lastPressAt + stallSeconds) {
      Fail("nothing to press for " + std::to_string(int(stallSeconds)) + " s in scene " +
           GetRuntime().SceneName() + (blockedBy.empty() ? "" : "; presses taken by " + blockedBy));
    }
    if (finished || !failure.empty()) break;
  }
  Stopped.Invoke();  // last: a listener may end the run
}

void AutoPlayer::Fail(std::string why) {
  // The first reason stands. Act may fail with a precise one and return false, after which the
  // stall test in Run can call this again.
  if (!failure.empty()) return;
  const std::string where = pressedLevel >= 0 ? "level " + std::to_string(pressedLevel) + ": " : "";
  failure = where + std::move(why);
}

// ---- looking ----

void AutoPlayer::Rescan() {
  Runtime& rt = GetRuntime();
  scene_.interstitials = AllOf<SelfAdInterstitial>(rt);
  scene_.rewardPanels = AllOf<SelfAdRewardBasedVideo>(rt);
  scene_.questions = AllOf<MenuConfirmation>(rt);
  scene_.pages = AllOf<MenuAbout>(rt);
  scene_.pauses = AllOf<MenuPause>(rt);
  scene_.highScores = AllOf<MenuHighScoreBoard>(rt);
  scene_.languages = AllOf<MenuSelectLanguage>(rt);
  scene_.levelSelections = AllOf<MenuLevelSelection>(rt);

  // A board waiting to be destroyed is passed over, so it cannot stand in for its successor. If
  // several are shown, the last one found wins.
  scene_.board = nullptr;
  for (BoardManager* board : rt.FindAll<BoardManager>())
    if (board->Object().IsShown() && !board->Object().IsPendingDestroy()) scene_.board = board;

  // The places: the board's shown cards in reading order, row by row, as the screen has them.
  struct Placed {
    MatchElementContainer* card;
    Vec2 centre;
  };
  std::vector<Placed> placed;
  if (scene_.board) {
    std::vector<MatchElementContainer*> cards;
    scene_.board->Object().GetComponentsInChildren(cards);
    for (MatchElementContainer* card : cards)
      placed.push_back({card, ScreenCenter(card->Object())});
  }
  // Heights are compared after rounding: centres at 99.8 and 100.2 both count as 100 and are
  // ordered by x, where the raw values would split one row in two. The stable sort keeps cards
  // with equal centres in the order found, so an unmoved board gives the same list again.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    const float ay = std::round(a.centre.y), by = std::round(b.centre.y);
    return ay != by ? ay < by : a.centre.x < b.centre.x;
  });
  std::vector<Ref<MatchElementContainer>> places;
  for (const Placed& p : placed) places.emplace_back(p.card);

  // Cards that changed places were moved by a shuffle (or the layout turned): a person loses
  // track of face-down cards that move, and so does the player.
  const bool sameBoard =
      scene_.board && scene_.board == playedBoard && scene_.placesOf == playedBoard;
  // On the first scan of a new board `placesOf` still names the old one, so `sameBoard` is false
  // and the new cards are not taken for a shuffle.
  if (sameBoard && memory_ && places != scene_.places) {
    memory_->ForgetPlaces();
    ++shufflesSeen;
  }
  scene_.places = std::move(places);
  scene_.placesOf = scene_.board;
}

void AutoPlayer::Observe() {
  Runtime& rt = GetRuntime();
  const Screen* screen = rt.GetService<Screen>();
  const Vec2 size = screen ? Vec2{float(screen->Width()), float(screen->Height())} : Vec2{};
  // The searches by type run only when the object structure or the screen size has changed; other
  // frames use the cached lists. The size matters because the order of the places comes from
  // screen positions.
  if (rt.StructureVersion() != scannedVersion_ || size.x != scannedScreen_.x ||
      size.y != scannedScreen_.y) {
    // A new board is a new game of memory; it is found before the places are compared.
    for (BoardManager* board : rt.FindAll<BoardManager>())
      if (board->Object().IsShown() && !board->Object().IsPendingDestroy() &&
          board != playedBoard.get() && (pressedLevel >= 0 || scene_.levelSelections.empty())) {
        // Where the last scan found a level selection, a board counts only once a level has been
        // pressed; where it found none, a shown board is taken as it is. Rescan runs after this
        // loop, so `scene_` is still the earlier picture here.
        playedBoard = board;
        memory_.emplace(board->MatchingItemsNeeded());
        resultRead = false;
        shufflesSeen = 0;
        openBefore = 0;
        boardSince = rt.Time().Time();
      }
    Rescan();
    scannedVersion_ = rt.StructureVersion();
    scannedScreen_ = size;
  }
  if (!scene_.board || scene_.board != playedBoard || !memory_) return;

  // Filled in step with `scene_.places`: entry i describes place i, and ActOnBoard relies on that
  // when it turns the chosen index back into a card.
  seen_.clear();
  int open = 0;
  for (const Ref<MatchElementContainer>& card : scene_.places) {
    SeenCard look;
    if (card && card->IsMatched()) {
      look.look = CardLook::Matched;
    } else if (card && card->IsOpened()) {
      look.look = CardLook::Open;
      // The picture is read only from an open card, so the player learns nothing that the screen
      // does not show. Face-down cards keep the default look.
      look.picture = PictureOf(*card);
      ++open;
    }
    seen_.push_back(std::move(look));
  }
  memory_->Look(seen_);
  // A move has ended when its open cards are matched or closed again.
  if (openBefore > 0 && open == 0) memory_->Fade(memory, rt.Rng());
  // Kept for the next frame's comparison: 2 followed by 0 is one ended move, 0 followed by 0 is
  // none, so the memory fades once a move.
  openBefore = open;

  const int cards = int(scene_.places.size());
  // The limit grows with the square of the card count: 12 cards and a factor of 2 allow 288 moves.
  // A completed board is exempt, however many moves it took.
  if (!BoardComplete() && playedBoard->NumMoves() > moveBudgetPerSquaredCard * cards * cards)
    Fail("not finished within " + std::to_string(moveBudgetPerSquaredCard * cards * cards) +
         " moves");
}

bool AutoPlayer::BoardComplete() const {
  // The shown board must be the one being played. all_of is true for an empty list, so a board
  // without cards counts as complete, while a place whose card is gone makes the answer false.
  return playedBoard && scene_.board == playedBoard &&
         std::all_of(scene_.places.begin(), scene_.places.end(),
                     [](const auto& card) { return card && card->IsMatched(); });
}

// ---- acting ----

bool AutoPlayer::Act() {
  // False can also mean that a cover is up but cannot be closed yet. The search then goes on to
  // what lies beneath, where Press turns down a target that something else covers.
  if (ActOnInterruptions()) return true;
  Runtime& rt = GetRuntime();

  if (MenuHighScoreBoard* scores = FirstShown(scene_.highScores)) {
    // The result has to be read before the menu is closed, as its texts are the source.
    // `resultRead` keeps it to one reading a board, even if the menu stays up for several
    // attempts.
    if (playedBoard && BoardComplete() && !resultRead) ReadResult(*scores);
    SceneObject* close = FindShownBelow(scores->Object(), "btnClose");
    return close && Press(*close);
  }
  if (MenuSelectLanguage* language = FirstShown(scene_.languages)) {
    SceneObject* english = ShownButton(language->btnEnglish);
    return english && Press(*english);
  }
  if (FirstShown(scene_.levelSelections)) {
    // ReadResult sets `nextLevel` back to 0 while rounds remain, so an index past the end means
    // that every round is done.
    if (nextLevel >= int(levels.size())) {
      finished = true;
      return false;
    }
    const int level = levels[size_t(nextLevel)];
    SceneObject* button = rt.Find("//btnLevel" + std::to_string(level));
    if (!button || !button->IsShown()) {
      Fail("no button for level " + std::to_string(level));
      return false;
    }
    // A turn of the wheel uses up this press; the button itself is pressed on a later pass, once
    // the list has moved.
    if (ScrollIntoSight(*button)) return true;
    if (!Press(*button)) return false;
    // Set only after the press went through: from here on Observe accepts a new board, and a
    // failure names this level.
    pressedLevel = level;
    return true;
  }
  if (playedBoard && scene_.board == playedBoard && !BoardComplete()) return ActOnBoard();
  if (playedBoard && BoardComplete()) {
    if (scene_.highScores.empty()) {
      // A scene without high scores: the board itself tells the result.
      if (!resultRead) RecordFreeBoard();
      // Without a level selection there is no way on to another board, so the run ends with this
      // one.
      if (scene_.levelSelections.empty()) finished = true;
      return false;
    }
    // Waiting counts as having nothing to press, so a menu that never comes ends in the stall
    // failure.
    if (!resultRead) return false;  // the high-score menu is on its way
  }
  if (scene_.levelSelections.empty()) return false;
  if (nextLevel >= int(levels.size())) {
    // The last result is read and its menu closed: the finished board is on the screen.
    finished = true;
    return false;
  }
  // The play scene with no board to play: the new-game button opens the level selection.
  SceneObject* newGame = rt.Find("//btnNewGame");
  return newGame && newGame->IsShown() && Press(*newGame);
}

bool AutoPlayer::ActOnInterruptions() {
  // Topmost first: the promotions lie over every scene, a question over the menus, the pages
  // and the enlarged codes over the pause page.
  if (SelfAdInterstitial* ad = FirstShown(
          scene_.interstitials, [](const SelfAdInterstitial& a) { return a.IsShowing(); }))
    if (SceneObject* close = ShownButton(ad->btnClose))
      return PressCounting(*close, promotionsClosed);
  // An interstitial without a usable close button lets the search go on to here, whereas the
  // covers from here on end it with their own answer.
  if (SelfAdRewardBasedVideo* panel = FirstShown(
          scene_.rewardPanels, [](const SelfAdRewardBasedVideo& p) { return p.IsShowing(); })) {
    SceneObject* close = ShownButton(panel->btnClose);
    // The skip button is tried only when the close button cannot be pressed.
    if (!close) close = ShownButton(panel->btnSkip);
    if (!close) return false;  // its count-down has to run first
    return PressCounting(*close, promotionsClosed);
  }
  auto shownMenu = [](const auto& menu) { return menu.IsShown(); };
  if (MenuConfirmation* question = FirstShown(scene_.questions, shownMenu)) {
    // Not a question the player asked: keep the game as it is.
    SceneObject* no = ShownButton(question->btnNo);
    return no && PressCounting(*no, questionsAnswered);
  }
  if (MenuAbout* page = FirstShown(scene_.pages, shownMenu)) {
    SceneObject* ok = FindShownBelow(page->Object(), "btnOK");
    return ok && Press(*ok);
  }
  if (MenuPause* pause = FirstShown(scene_.pauses, shownMenu)) {
    SceneObject* large = ShownButton(pause->btnQRCode01Large);
    if (!large) large = ShownButton(pause->btnQRCode02Large);
    if (large) return Press(*large);
    SceneObject* resume = FindShownBelow(pause->Object(), "btnResume");
    return resume && Press(*resume);
  }
  return false;
}

bool AutoPlayer::ActOnBoard() {
  if (!memory_) return false;
  // With a full memory no generator is passed, so choosing a card draws nothing from the shared
  // random sequence.
  std::optional<int> place = memory_->Choose(seen_, memory < 1 ? &GetRuntime().Rng() : nullptr);
  if (!place) return false;  // a full group is being evaluated or closed
  const Ref<MatchElementContainer>& card = scene_.places[size_t(*place)];
  return card && Press(card->Object());
}

// Takes the figures from the menu's texts, so that the result is what a player would read, then
// moves on to the next level or round.
void AutoPlayer::ReadResult(MenuHighScoreBoard& menu) {
  AutoPlayResult r;
  r.level = pressedLevel;
  r.boardName = playedBoard->BoardName();
  r.cards = int(scene_.places.size());
  r.groupSize = playedBoard->MatchingItemsNeeded();
  r.shufflesSeen = shufflesSeen;
  // As the menu shows them: the this-time row, and the table rows that hold the same result.
  const std::string& time = TextOf(menu.txtTimeLapsed_ThisTime);
  const std::string& moves = TextOf(menu.txtMovesTaken_ThisTime);
  const std::string& date = TextOf(menu.txtDateTime_ThisTime);
  r.timeText = time;
  // If the text holds no number, the board's own count is used.
  r.moves = NumberIn(moves, playedBoard->NumMoves());
  // A table row is this game's only if time, moves and date all match; the date tells it from an
  // earlier game with equal figures. A match in the second row gives 2, no match gives 0, and the
  // upper of two equal rows wins.
  auto rank = [&](const Ref<Text>* rows[3][3]) {
    for (int i = 0; i < 3; ++i)
      if (TextOf(*rows[i][0]) == time && TextOf(*rows[i][1]) == moves &&
          TextOf(*rows[i][2]) == date)
        return i + 1;
    return 0;
  };
  // The columns must stay in the order time, moves, date, because `rank` compares them by
  // position.
  const Ref<Text>* byTime[3][3] = {{&menu.txtTimeLapsed_1st_ByTime, &menu.txtMovesTaken_1st_ByTime,
                                    &menu.txtDateTime_1st_ByTime},
                                   {&menu.txtTimeLapsed_2nd_ByTime, &menu.txtMovesTaken_2nd_ByTime,
                                    &menu.txtDateTime_2nd_ByTime},
                                   {&menu.txtTimeLapsed_3rd_ByTime, &menu.txtMovesTaken_3rd_ByTime,
                                    &menu.txtDateTime_3rd_ByTime}};
  const Ref<Text>* byMoves[3][3] = {
      {&menu.txtTimeLapsed_1st_ByMoves, &menu.txtMovesTaken_1st_ByMoves,
       &menu.txtDateTime_1st_ByMoves},
      {&menu.txtTimeLapsed_2nd_ByMoves, &menu.txtMovesTaken_2nd_ByMoves,
       &menu.txtDateTime_2nd_ByMoves},
      {&menu.txtTimeLapsed_3rd_ByMoves, &menu.txtMovesTaken_3rd_ByMoves,
       &menu.txtDateTime_3rd_ByMoves}};
  r.rankByTime = rank(byTime);
  r.rankByMoves = rank(byMoves);
  results.push_back(std::move(r));
  resultRead = true;
  ++boardsCompleted;
  // On to the next level; after the last one of a round, the next round or the end.
  if (++nextLevel >= int(levels.size())) {
    ++roundsDone;
    // With 3 levels and 2 rounds, the third result sets `nextLevel` back to 0; the sixth leaves it
    // at 3, which Act takes as the end. With `rounds` at 0 the levels repeat without end.
    if (rounds == 0 || roundsDone < rounds) {
      nextLevel = 0;
      results.clear();  // a long run keeps only its current round
    }
  }
}

// Stands in for ReadResult where no high-score menu exists. The time runs on the game clock from
// when the board was first noticed to when it was seen complete, rounded to a tenth; no level or
// rank is set.
void AutoPlayer::RecordFreeBoard() {
  AutoPlayResult r;
  r.boardName = playedBoard->BoardName();
  r.cards = int(scene_.places.size());
  r.groupSize = playedBoard->MatchingItemsNeeded();
  r.moves = playedBoard->NumMoves();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", GetRuntime().Time().Time() - boardSince);
  r.timeText = buffer;
  r.shufflesSeen = shufflesSeen;
  results.push_back(std::move(r));
  resultRead = true;
  ++boardsCompleted;
}

// ---- pressing ----

bool AutoPlayer::Press(SceneObject& target) {
  Runtime& rt = GetRuntime();
  Input* input = rt.GetService<Input>();
  if (!input) return false;
  const Vec2 at = ScreenCenter(target);
  // What a finger there would reach: when it is not the control, something lies over it.
  Component* taker = PressTakerAt(rt, at);
  SceneObject* reached = taker ? &taker->Object() : nullptr;
  // The tap is accepted when it reaches the target itself, something inside it such as a label, or
  // an object around it. Anything else lies over the target and would take the press.
  if (!reached || (reached != &target && !target.IsDescendantOf(*reached) &&
                   !reached->IsDescendantOf(target))) {
    // Looked up only to name the obstacle in the stall message.
    SceneObject* top = RaycastTop(rt, at);
    blockedBy = top ? top->Path() : std::string("nothing");
    return false;
  }
  blockedBy.clear();
  input->InjectTap(at);
  ++taps;
  // True says that a tap was injected, not that the control has reacted.
  return true;
}

bool AutoPlayer::PressCounting(SceneObject& target, int& count) {
  if (!Press(target)) return false;
  ++count;
  return true;
}

// Returns true only when it has turned the wheel; false means the control is already in sight or
// no scroll view around it can help.
bool AutoPlayer::ScrollIntoSight(SceneObject& target) {
  Input* input = GetRuntime().GetService<Input>();
  if (!input) return false;
  for (SceneObject* above = target.Parent(); above; above = above->Parent()) {
    auto* scroll = above->GetComponent<ScrollRect>();
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    // A scroll view that cannot move vertically is passed over and the search goes on outwards.
    if (!view || !scroll->vertical || scroll->ScrollRange() <= 0) continue;
    const PixelRect v = ScreenRect(view->Object()), r = ScreenRect(target);
    // Pixels the content has to move up (the control lies below) or down (above).
    float shift = 0;
    // For a view from 100 to 500 and a control from 560 to 600, the bottom is 100 past the edge
    // and the top 460 below the view's top, so the shift is 100. Taking the smaller stops a
    // control taller than the view with its top at the view's top.
    if (r.y + r.height > v.y + v.height)
      shift = std::min(r.y + r.height - (v.y + v.height), r.y - v.y);
    else if (r.y < v.y)
      shift = r.y - v.y;
    if (shift == 0) continue;
    // The step is scaled to screen pixels to match `shift`, and the floor of 1 keeps the division
    // below from using zero.
    const float perNotch = std::max(1.0f, scroll->NotchStep() * MappingOf(*above).scale);
    // Rounded up so that the control comes fully into view: a shift of 100 at 30 a notch takes 4
    // notches.
    const float notches = std::ceil(std::abs(shift) / perNotch);
    // Turned over the middle of the view, so that this scroll view is the one under the pointer; a
    // negative turn moves the content up.
    input->InjectWheel({v.x + v.width / 2, v.y + v.height / 2},
                       {0, shift > 0 ? -notches : notches});
    return true;
  }
  return false;
}

}  // namespace tw
