// Card feedback is drawing only: a board played with it leaves every field, rectangle, sprite and
// hit exactly as without it, frame by frame; and what it draws: the turn, the pop of a match, the
// shake of a group that did not match and the glide of a shuffle.

#include "effects/card_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "board/board_fixture.h"
#include "platform/core/rect_transform.h"
#include "platform/driver/field_json.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_space.h"

namespace tw {
namespace {

using board_test::BoardFixture;
using board_test::BoardOptions;
using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60;

BoardOptions SixCards() {
  return {.ids = {"A", "A", "B", "B", "C", "C"}, .shufflePeriod = 2, .laidOut = true};
}

// Taps through the pointer, as a player's finger: the card's button hands it to the board.
void GiveButtons(BoardFixture& f) {
  for (PhotoFrameContainer* card : f.cards) {
    auto* tapped = static_cast<MatchElementContainer*>(card);
    card->Object().AddComponent<Button>().onClick.AddPersistentListener(
        Bind(tapped, "SubscribeForMatching", &MatchElementContainer::SubscribeForMatching));
  }
}

void AttachFeedback(BoardFixture& f) {
  const SpritePtr frame = board_test::TestSprite("missed frame");
  for (PhotoFrameContainer* card : f.cards)
    AttachCardFeedback(card->Object()).mismatchFrame = frame;
}

Json Rect(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Everything of the board a player, the game or a test can see, except the feedback itself.
Json StateOf(SceneObject& object) {
  Json components = Json::object();
  for (auto& c : object.Components())
    if (c->ClassName() != CardFeedback::kClassName)
      components[std::string(c->ClassName())] = FieldsToJson(*c);
  Json children = Json::array();
  for (auto& child : object.Children()) children.push_back(StateOf(*child));
  return {{"name", object.Name()},     {"active", object.ActiveSelf()},
          {"shown", object.IsShown()}, {"rect", Rect(object.Rect().CanvasRect())},
          {"components", components},  {"children", children}};
}

Json BoardState(BoardFixture& f) {
  Json hits = Json::array();
  for (PhotoFrameContainer* card : f.cards) {
    SceneObject* hit = RaycastTop(f.rt, ScreenCenter(card->Object()));
    hits.push_back(hit ? Json(hit->Name()) : Json(nullptr));
  }
  return {{"board", StateOf(f.board->Object())}, {"hits", hits}, {"sounds", f.OneShots()}};
}

// A play of a few seconds: taps by pointer and by code, a match, a miss, shuffles by hand and by
// the timer, a pause of scaled time with a tap under it, and an attempt that runs out.
struct Play {
  std::map<int, std::function<void(BoardFixture&)>> at;  // frame -> action
  int frames = 0;
};

void TapByPointer(BoardFixture& f, size_t card) {
  f.rt.GetService<Input>()->InjectTap(ScreenCenter(f.cards[card]->Object()));
}

Play BoardPlay() {
  Play p;
  p.frames = 480;
  p.at[3] = [](BoardFixture& f) { TapByPointer(f, 0); };
  p.at[8] = [](BoardFixture& f) { TapByPointer(f, 2); };  // A and B: no match
  p.at[40] = [](BoardFixture& f) { f.Tap(0); };
  p.at[45] = [](BoardFixture& f) { f.Tap(1); };  // A and A
  p.at[70] = [](BoardFixture& f) { f.board->Shuffle(); };
  p.at[72] = [](BoardFixture& f) { TapByPointer(f, 2); };  // while the cards glide
  p.at[74] = [](BoardFixture& f) { TapByPointer(f, 3); };
  p.at[100] = [](BoardFixture& f) { f.rt.Time().SetTimeScale(0); };
  p.at[104] = [](BoardFixture& f) { f.Tap(4); };
  p.at[130] = [](BoardFixture& f) { f.rt.Time().SetTimeScale(1); };
  // Card 4 stays open alone until its attempt runs out and the board closes it; then the last
  // pair completes the board, which stops the shuffles.
  p.at[445] = [](BoardFixture& f) { EXPECT_FALSE(f.cards[4]->IsOpened()); };
  p.at[450] = [](BoardFixture& f) { TapByPointer(f, 4); };
  p.at[452] = [](BoardFixture& f) { f.Tap(5); };
  return p;
}

void RunFrame(BoardFixture& f, const Play& play, int frame) {
  if (auto it = play.at.find(frame); it != play.at.end()) it->second(f);
  f.Frame(kFrame);
  // As the game controller does each frame.
  if (f.board->GetTrialTimer() == 0) f.board->CloseAll();
}

struct Seen {
  bool narrowed = false, backCopy = false, faceCopy = false, popped = false, shaken = false,
       marked = false, glided = false;
};

void Note(Seen& seen, const BoardFixture& f) {
  for (PhotoFrameContainer* card : f.cards) {
    const ImageDrawTransform& t = card->photo->drawTransform();
    seen.narrowed |= t.scale.x < 0.5f;
    seen.backCopy |= t.sprite == f.closed;
    seen.faceCopy |= t.sprite && t.sprite != f.closed;
    seen.popped |= t.scale.y > 1.05f;
    seen.shaken |= t.offset.x != 0 && t.overlay;
    seen.marked |= t.overlay && t.overlay->name == "missed frame";
    seen.glided |= std::hypot(t.offset.x, t.offset.y) > 50;
  }
}

TEST(CardFeedbackTest, APlayedBoardShowsTheSameStateWithAndWithoutFeedbackAtEveryFrame) {
  BoardFixture plain(SixCards()), animated(SixCards());
  GiveButtons(plain);
  GiveButtons(animated);
  AttachFeedback(animated);
  const Play play = BoardPlay();
  Seen seen;
  int shuffles = 0;
  for (int frame = 0; frame < play.frames; ++frame) {
    RunFrame(plain, play, frame);
    RunFrame(animated, play, frame);
    const Json expected = BoardState(plain), actual = BoardState(animated);
    ASSERT_EQ(actual, expected) << "frame " << frame;
    Note(seen, animated);
    for (const Json& sound : expected["sounds"]) shuffles += sound == "Shuffle";
  }
  // The play went where it was meant to go, and the feedback drew all along.
  EXPECT_EQ(plain.matchedEvents, 3);
  EXPECT_EQ(plain.notMatchedEvents, 1);
  EXPECT_EQ(plain.completedEvents, 1);
  EXPECT_GE(shuffles, 4);  // the first, one by hand, and the timer's
  EXPECT_TRUE(seen.narrowed);
  EXPECT_TRUE(seen.backCopy);
  EXPECT_TRUE(seen.faceCopy);
  EXPECT_TRUE(seen.popped);
  EXPECT_TRUE(seen.shaken);
  EXPECT_TRUE(seen.marked);
  EXPECT_TRUE(seen.glided);
  // And everything comes to rest.
  for (int i = 0; i < 60; ++i) animated.Frame(kFrame);
  for (PhotoFrameContainer* card : animated.cards) {
    EXPECT_EQ(card->photo->drawTransform(), ImageDrawTransform{});
    EXPECT_FALSE(card->Object().GetComponent<CardFeedback>()->IsAnimating());
  }
}

class CardFeedbackDrawing : public ::testing::Test {
 protected:
  CardFeedbackDrawing() : f(SixCards()) {
    AttachFeedback(f);
    f.Frame(kFrame);
  }
  const ImageDrawTransform& Drawn(size_t card) const {
    return f.cards[card]->photo->drawTransform();
  }
  // The draw transforms of `card` over `frames` frames.
  std::vector<ImageDrawTransform> Watch(size_t card, int frames, double dt = kFrame) {
    std::vector<ImageDrawTransform> out;
    for (int i = 0; i < frames; ++i) {
      f.Frame(dt);
      out.push_back(Drawn(card));
    }
    return out;
  }
  BoardFixture f;
};

TEST_F(CardFeedbackDrawing, OpeningNarrowsTheBackToAnEdgeAndWidensTheFaceInAFifthOfASecond) {
  f.Tap(0);
  // At once the card shows its face; its picture still draws the back, at full width.
  EXPECT_EQ(f.cards[0]->photo->sprite()->name, "face A");
  std::vector<ImageDrawTransform> frames = Watch(0, 14);
  size_t edge = 0;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].scale.x < frames[edge].scale.x) edge = i;
  EXPECT_LT(frames[edge].scale.x, 0.15f);
  EXPECT_NEAR(double(edge + 1) * kFrame, 0.09, 1.5 * kFrame);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    EXPECT_EQ(frames[i].scale.y, 1);
    // Narrowing, then widening; the back before the edge, the card's own face after it.
    if (i > 0 && i < edge) {
      EXPECT_LT(frames[i].scale.x, frames[i - 1].scale.x);
      EXPECT_EQ(frames[i].sprite, f.closed);
    }
    if (i > edge + 1) {
      EXPECT_GT(frames[i].scale.x, frames[i - 1].scale.x - 1e-6f);
      EXPECT_EQ(frames[i].sprite, nullptr);
    }
  }
  EXPECT_GT(frames[0].scale.x, 0.9f);
  EXPECT_EQ(frames[0].sprite, f.closed);
  EXPECT_EQ(frames.back(), ImageDrawTransform{});  // over after 0.18 s
  EXPECT_EQ(f.cards[0]->photo->sprite()->name, "face A");
}

TEST_F(CardFeedbackDrawing, AMissShakesAndMarksItsFramesUntilItsCardsTurnBackLeavingTheFaces) {
  f.Tap(0);
  f.Tap(2);  // A and B
  // The group is evaluated in the next frame; the cards close 0.25 s later.
  float strongestShake = 0;
  int marked = 0;
  bool faceCopy = false;
  for (int i = 0; i < 40; ++i) {
    f.Frame(kFrame);
    const ImageDrawTransform& t = Drawn(2);
    SCOPED_TRACE(testing::Message() << "frame " << i);
    strongestShake = std::max(strongestShake, std::abs(t.offset.x));
    EXPECT_EQ(t.tint, (Color{1, 1, 1, 1})) << "the face keeps its colours";
    // Marked exactly while the missed card is face up; the turn back leaves the mark behind.
    EXPECT_EQ(t.overlay != nullptr, f.cards[2]->IsOpened());
    if (t.overlay) {
      EXPECT_EQ(t.overlay->name, "missed frame");
    }
    marked += t.overlay != nullptr;
    faceCopy |= t.sprite && t.sprite->name == "face B";
  }
  EXPECT_GT(strongestShake, 2.0f);  // of a 100-unit card
  EXPECT_LE(strongestShake, 5.0f);
  EXPECT_GE(marked, 14);
  ASSERT_FALSE(f.cards[2]->IsOpened());
  EXPECT_TRUE(faceCopy);
  EXPECT_EQ(f.cards[2]->photo->sprite(), f.closed);
  EXPECT_EQ(Drawn(2), ImageDrawTransform{});
}

TEST_F(CardFeedbackDrawing, AMatchPopsOnceItsTurnIsOverAndOnlyOnce) {
  f.Tap(0);
  f.Tap(1);
  std::vector<ImageDrawTransform> frames = Watch(1, 40);
  float peak = 0;
  int peakFrame = 0;
  for (int i = 0; i < int(frames.size()); ++i)
    if (frames[size_t(i)].scale.y > peak) peak = frames[size_t(i)].scale.y, peakFrame = i;
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_GT(peakFrame * kFrame, 0.18);  // after the turn
  EXPECT_EQ(frames.back(), ImageDrawTransform{});
  EXPECT_EQ(f.cards[1]->photo->sprite()->name, "matched A");
  // Another pair's match does not pop this one again.
  f.Tap(2);
  f.Tap(3);
  for (const ImageDrawTransform& t : Watch(1, 40)) EXPECT_EQ(t, ImageDrawTransform{});
}

TEST_F(CardFeedbackDrawing, AShuffledCardGlidesFromItsOldPlaceWhileItsRectangleIsTheNewOne) {
  std::vector<Vec2> before;
  for (PhotoFrameContainer* card : f.cards)
    before.push_back(card->Object().Rect().CanvasRect().Center());
  f.board->Shuffle();
  f.Frame(kFrame);
  for (size_t i = 0; i < f.cards.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "card " << i);
    const Vec2 now = f.cards[i]->Object().Rect().CanvasRect().Center();
    const Vec2 offset = Drawn(i).offset;
    EXPECT_NE(now, before[i]);  // no card keeps its place
    // Drawn almost where it was: one frame of an ease-out glide.
    EXPECT_NEAR(now.x + offset.x, before[i].x, 0.1f * std::abs(before[i].x - now.x) + 0.01f);
    EXPECT_NEAR(now.y + offset.y, before[i].y, 0.1f * std::abs(before[i].y - now.y) + 0.01f);
  }
  std::vector<ImageDrawTransform> frames = Watch(0, 30);
  for (size_t i = 1; i < frames.size(); ++i)
    EXPECT_LE(std::hypot(frames[i].offset.x, frames[i].offset.y),
              std::hypot(frames[i - 1].offset.x, frames[i - 1].offset.y));
  EXPECT_EQ(frames.back(), ImageDrawTransform{});
}

TEST_F(CardFeedbackDrawing, ATurnRunsOnRealTimeUnderAFrozenTimeScale) {
  f.rt.Time().SetTimeScale(0);
  f.Tap(0);
  std::vector<ImageDrawTransform> frames = Watch(0, 12);
  EXPECT_LT(frames[5].scale.x, 0.3f);
  EXPECT_EQ(frames.back(), ImageDrawTransform{});
}

TEST_F(CardFeedbackDrawing, ATurnBackHalfWayGoesOnFromTheWidthItHas) {
  f.Tap(0);
  Watch(0, 8);  // widening the face
  const float width = Drawn(0).scale.x;
  ASSERT_GT(width, 0.3f);
  ASSERT_LT(width, 0.95f);
  f.board->CloseAll();  // closes the open card at once
  f.Frame(kFrame);
  // One frame narrower than it was, not back at full width.
  EXPECT_LT(Drawn(0).scale.x, width);
  EXPECT_GT(Drawn(0).scale.x, width - 0.35f);
  EXPECT_EQ(Drawn(0).sprite->name, "face A");  // the face narrows again
}

TEST_F(CardFeedbackDrawing, ACopiedBoardsCardsTurnWithTheirOwnBoardOnly) {
  // As the game controller makes a board: a copy of a board whose cards carry their feedback.
  SceneObject& copy = f.rt.Instantiate(f.board->Object(), nullptr);
  BoardManager* board = copy.GetComponent<BoardManager>();
  ASSERT_NE(board, nullptr);
  f.Frame(kFrame);
  MatchElementContainer* card = board->matchElementContainers[0].get();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card, f.cards[0]);
  card->SubscribeForMatching();
  f.Frame(kFrame);
  f.Frame(kFrame);
  auto* picture = static_cast<PhotoFrameContainer*>(card)->photo.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(picture->drawTransform().scale.x, 0.9f);
  for (PhotoFrameContainer* original : f.cards)
    EXPECT_EQ(original->photo->drawTransform(), ImageDrawTransform{});
}

TEST_F(CardFeedbackDrawing, AttachingTwiceGivesOneFeedback) {
  SceneObject& card = f.cards[0]->Object();
  CardFeedback& first = *card.GetComponent<CardFeedback>();
  EXPECT_EQ(&AttachCardFeedback(card), &first);
  int count = 0;
  for (auto& c : card.Components()) count += c->ClassName() == CardFeedback::kClassName;
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace tw
