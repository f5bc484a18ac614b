// Cards on their own: sprites per state, events, hiding, and taps before a board links them.

#include <gtest/gtest.h>

#include "board_fixture.h"

namespace tw::board_test {
namespace {

// One card in its own runtime with no board, so the tests call its methods directly. The listeners
// hold this, so a LooseCard must stay where it was built.
struct LooseCard {
  Runtime rt;
  Image* image = nullptr;
  PhotoFrameContainer* card = nullptr;
  int opened = 0;
  int closedEvents = 0;

  // Without a photo the Image component still exists but the card has no pointer to it, so Shown
  // reports "(none)". Without a matched sprite the card's matchedImage is left unset.
  explicit LooseCard(bool withPhoto = true, bool withMatched = true) {
    rt.Build([&] {
      SceneObject& object = rt.CreateObject("Card");
      image = &object.AddComponent<Image>();
      card = &object.AddComponent<PhotoFrameContainer>();
      if (withPhoto) card->photo = image;
      card->closedImage = TestSprite("back");
      card->normalImage = TestSprite("face");
      if (withMatched) card->matchedImage = TestSprite("matched");
      card->OpenCompleted.AddListener([this] { ++opened; });
      card->CloseCompleted.AddListener([this] { ++closedEvents; });
    });
    // The tests expect the closed sprite to be showing once this frame has run.
    rt.RunFrame(1.0 / 60);
  }
  std::string Shown() const { return image->sprite() ? image->sprite()->name : "(none)"; }
};

TEST(PhotoFrameContainerTest, ShowsTheSpriteOfEachStateAndRaisesItsEvents) {
  LooseCard c;
  EXPECT_EQ(c.Shown(), "back");
  c.card->OpenContainer();
  EXPECT_EQ(c.Shown(), "face");
  EXPECT_TRUE(c.card->IsOpened());
  EXPECT_EQ(c.opened, 1);
  c.card->CloseContainer();
  EXPECT_EQ(c.Shown(), "back");
  EXPECT_FALSE(c.card->IsOpened());
  // The listener was attached before the first frame, so a count of 1 also shows that the initial
  // closed state raised no close event.
  EXPECT_EQ(c.closedEvents, 1);
  c.card->OpenContainer();
  c.card->SetMatched();
  EXPECT_EQ(c.Shown(), "matched");
  EXPECT_TRUE(c.card->IsMatched());
  // Matching does not close a card: it stays open and only its sprite changes.
  EXPECT_TRUE(c.card->IsOpened());
}

TEST(PhotoFrameContainerTest, WithoutAMatchedSpriteTheFaceStays) {
  LooseCard c(true, false);
  c.card->OpenContainer();
  c.card->SetMatched();
  EXPECT_EQ(c.Shown(), "face");
  EXPECT_TRUE(c.card->IsMatched());
}

// The photo is only the display. Opening and closing must keep the state and raise the events
// without it.
TEST(PhotoFrameContainerTest, WithoutAPhotoTheStateAndEventsStillChange) {
  LooseCard c(false);
  EXPECT_EQ(c.Shown(), "(none)");
  c.card->OpenContainer();
  EXPECT_TRUE(c.card->IsOpened());
  EXPECT_EQ(c.opened, 1);
  c.card->CloseContainer();
  EXPECT_FALSE(c.card->IsOpened());
  EXPECT_EQ(c.closedEvents, 1);
}

// The base class leaves the opened flag alone, so a subclass has to set it. Hiding happens inside
// SetMatched: no frame runs before the check.
TEST(MatchElementContainerTest, BaseOpenAndCloseDoNothingAndMatchedHidesWhenAsked) {
  Runtime rt;
  MatchElementContainer* card = nullptr;
  rt.Build([&] { card = &rt.CreateObject("Card").AddComponent<MatchElementContainer>(); });
  card->OpenContainer();
  EXPECT_FALSE(card->IsOpened());
  card->SetHideOnMatched(true);
  card->SetMatched();
  EXPECT_TRUE(card->IsMatched());
  EXPECT_FALSE(card->Object().ActiveSelf());
}

TEST(MatchElementContainerTest, ATapBeforeTheBoardLinksTheCardDoesNothing) {
  BoardFixture f;  // built, but no frame has run: the board's start hook has not linked the cards
  f.Tap(0);
  EXPECT_FALSE(f.cards[0]->IsOpened());
  EXPECT_TRUE(f.OneShots().empty());
  f.Frame();
  f.Tap(0);
  EXPECT_TRUE(f.cards[0]->IsOpened());
}

TEST(MatchElementContainerTest, AMissingBoardKeepsThePreviousLink) {
  BoardFixture f;
  f.Frame();
  // A null board is ignored and does not unlink the card, so the tap below still reaches the board
  // linked by the start hook.
  f.cards[0]->SetBoardManager(nullptr);
  f.Tap(0);
  EXPECT_TRUE(f.cards[0]->IsOpened());
}

}  // namespace
}  // namespace tw::board_test
