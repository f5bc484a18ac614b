#include "effects/card_feedback.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/photo_frame_container.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

constexpr double kPi = 3.14159265358979323846;

float EaseOutCubic(float p) {
  const float q = 1 - p;
  return 1 - q * q * q;
}

// 0 ... 1 of an animation started at `start` and `length` long; -1 once it is over.
double Progress(double now, double start, float length) {
  if (start < 0) return -1;
  if (length <= 0) return -1;
  const double p = (now - start) / length;
  return p >= 1 ? -1 : std::max(0.0, p);
}

}  // namespace

CardFeedback& AttachCardFeedback(SceneObject& cardObject) {
  if (CardFeedback* existing = cardObject.GetComponent<CardFeedback>()) return *existing;
  return cardObject.AddComponent<CardFeedback>();
}

// ---- hooks ----

void CardFeedback::OnCreate() {
  // A copy carries the original's listener ids; they belong to the original's events.
  openedId_ = closedId_ = matchedId_ = notMatchedId_ = 0;
  if (!card) card = GetComponent<MatchElementContainer>();
  if (!picture) {
    if (auto* photo = dynamic_cast<PhotoFrameContainer*>(card.get())) picture = photo->photo.get();
    if (!picture) picture = GetComponent<Image>();
  }
  if (!card) return;
  listenedCard_ = card;
  Ref<CardFeedback> self(this);
  openedId_ = card->OpenCompleted.AddListener([self] {
    if (self) self->Turn();
  });
  closedId_ = card->CloseCompleted.AddListener([self] {
    if (self) self->Turn();
  });
}

void CardFeedback::OnStart() {
  startFrame_ = GetRuntime().Time().FrameCount();
  if (picture) shownSprite_ = picture->sprite();
  for (SceneObject* o = Object().Parent(); o && !board; o = o->Parent())
    board = o->GetComponent<BoardManager>();
  if (!board) return;
  Ref<CardFeedback> self(this);
  matchedId_ = board->MoveMatched.AddListener([self] {
    if (self) self->Matched();
  });
  notMatchedId_ = board->MoveNotMatched.AddListener([self] {
    if (self) self->NotMatched();
  });
}

void CardFeedback::OnTeardown() {
  if (MatchElementContainer* c = listenedCard_.get()) {
    c->OpenCompleted.RemoveListener(openedId_);
    c->CloseCompleted.RemoveListener(closedId_);
  }
  if (BoardManager* b = board.get(); b && matchedId_) {
    b->MoveMatched.RemoveListener(matchedId_);
    b->MoveNotMatched.RemoveListener(notMatchedId_);
  }
}

void CardFeedback::OnParentChanged() {
  // A shuffle takes each card out and puts it back; the first move still knows the old place.
  // Nothing was drawn before the end of the first frame, so the board's first shuffle glides
  // from nowhere.
  const Runtime& rt = GetRuntime();
  if (movePending_ || !picture || !HasStarted() ||
      (rt.InFrame() && rt.Time().FrameCount() == startFrame_))
    return;
  movePending_ = true;
  moveFrom_ = PictureCentre() + glideOffset_;
}

void CardFeedback::OnLateFrame() {
  if (IsAnimating()) Apply();
}

bool CardFeedback::IsAnimating() const {
  return flipStart_ >= 0 || settlePending_ || settleStart_ >= 0 || mismatchStart_ >= 0 ||
         mismatchMarked_ || glideStart_ >= 0 || movePending_;
}

// ---- what the card and the board report ----

void CardFeedback::Turn() {
  if (!picture) return;
  const double now = Now();
  const double p = Progress(now, flipStart_, flipSeconds);
  if (p < 0) {
    flipStart_ = now;
    leaving_ = shownSprite_;
  } else if (p >= 0.5) {
    // Turned back while widening: narrow what is drawn now from where it stands.
    flipStart_ = now - (1 - p) * flipSeconds;
    leaving_ = shownSprite_;
  }
  // Turned back while still narrowing: the side being narrowed widens again.
  shownSprite_ = picture->sprite();
  if (card && !card->IsOpened()) mismatchMarked_ = false;
}

void CardFeedback::Matched() {
  if (!card || !card->IsMatched() || settled_) return;
  // Once the turn is over: a pair's last card is still turning when its group matches.
  settled_ = true;
  settlePending_ = true;
  if (picture) shownSprite_ = picture->sprite();
}

void CardFeedback::NotMatched() {
  // The group that did not match is every card still open.
  if (!card || !card->IsOpened() || card->IsMatched()) return;
  mismatchStart_ = Now();
  mismatchMarked_ = true;
}

// ---- drawing ----

void CardFeedback::Apply() {
  if (!picture) {
    flipStart_ = settleStart_ = mismatchStart_ = glideStart_ = -1;
    settlePending_ = movePending_ = mismatchMarked_ = false;
    return;
  }
  const double now = Now();
  ImageDrawTransform t;

  if (movePending_) {
    movePending_ = false;
    if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->EnsureLayout();
    const Vec2 from = moveFrom_ - PictureCentre();
    if (std::hypot(from.x, from.y) > 0.5f) {
      glideFrom_ = from;
      glideStart_ = now;
    }
  }

  const double flip = Progress(now, flipStart_, flipSeconds);
  if (flip >= 0) {
    t.scale.x = float(std::abs(std::cos(kPi * flip)));
    if (flip < 0.5) t.sprite = leaving_;
  } else {
    flipStart_ = -1;
    leaving_ = nullptr;
  }

  if (settlePending_ && flipStart_ < 0) {
    settlePending_ = false;
    settleStart_ = now;
  }
  const double settle = Progress(now, settleStart_, settleSeconds);
  if (settle >= 0) {
    const float pop = 1 + (settleScale - 1) * float(std::sin(kPi * settle));
    t.scale = {t.scale.x * pop, t.scale.y * pop};
  } else {
    settleStart_ = -1;
  }

  const double mismatch = Progress(now, mismatchStart_, mismatchSeconds);
  if (mismatch >= 0) {
    const float width = picture->Object().Rect().CanvasRect().width;
    const float fade = float(1 - mismatch);
    t.offset.x = shakeWidthRatio * width * fade * float(std::sin(2 * kPi * shakeCycles * mismatch));
  } else {
    mismatchStart_ = -1;
  }
  if (mismatchMarked_) t.overlay = mismatchFrame;

  const double glide = Progress(now, glideStart_, glideSeconds);
  if (glide >= 0) {
    glideOffset_ = glideFrom_ * (1 - EaseOutCubic(float(glide)));
  } else {
    glideStart_ = -1;
    glideOffset_ = {};
  }
  t.offset = t.offset + glideOffset_;

  picture->SetDrawTransform(std::move(t));
}

Vec2 CardFeedback::PictureCentre() const {
  return picture->Object().Rect().CanvasRect().Center();
}

double CardFeedback::Now() const {
  return GetRuntime().Time().RealtimeSinceStartup();
}

void CardFeedback::Fields(FieldVisitor& v) {
  v.Field("card", card);
  v.Field("picture", picture);
  v.Field("board", board);
  v.Field("flipSeconds", flipSeconds);
  v.Field("settleSeconds", settleSeconds);
  v.Field("settleScale", settleScale);
  v.Field("mismatchSeconds", mismatchSeconds);
  v.Field("shakeWidthRatio", shakeWidthRatio);
  v.Field("shakeCycles", shakeCycles);
  v.Field("mismatchFrame", mismatchFrame);
  v.Field("glideSeconds", glideSeconds);
  v.Field("listenedCard", listenedCard_);
}

}  // namespace tw
