/*
 * Simulates and draws short particle bursts. Play() fills the particle list, OnFrame() ages and
 * moves its entries and removes the expired ones, and Populate() turns those left into draw items
 * without changing them. An empty list means nothing is playing, and each of the three stepping or
 * stopping paths relies on that. PlayCopyAt() wraps this for one-off cues by placing a copy of a
 * template and marking it to be destroyed when its burst ends.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/ui/ui_system.h"

namespace tw {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// A tiny generator of its own, so that particle cues never shift the game's shared random draws.
float NextUnit(std::uint32_t& state) {
  // Xor-shift steps advance the state. Its top 24 bits fit a float exactly, so the result runs
  // from 0 to just under 1 and cannot round up to 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return float(state >> 8) / float(1u << 24);
}

void AskRedraw(const Component& c) {
  if (UiSystem* ui = UiSystem::Of(c.GetRuntime())) ui->MarkRedraw();
}

}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
  v.Field("count", count);
  v.Field("lifetime", lifetime);
  v.Field("speed", speed);
  v.Field("color", color);
  v.Field("size", size);
  v.Field("gravity", gravity);
  v.Field("sprite", sprite);
  v.Field("additive", additive);
  v.Field("unscaledTime", unscaledTime);
  v.Field("retireWhenDone", retireWhenDone);
}

void ParticleSystem::Play() {
  particles_.clear();
  // Each burst looks a little different, yet the same run gives the same bursts.
  seed_ ^= std::uint32_t(GetRuntime().Time().FrameCount() * 2654435761u) | 1u;
  int n = std::max(0, count);
  float step = n > 0 ? kTwoPi / float(n) : 0;
  for (int i = 0; i < n; ++i) {
    // The jitter is at most half a step either way, so each particle keeps to its own sector: with
    // 12 particles, number 1 leaves between 15 and 45 degrees.
    float angle = step * (float(i) + NextUnit(seed_) - 0.5f);
    // Between 60 and 100 percent of `speed`: 144 to 240 for the default 240.
    float v = speed * (0.6f + 0.4f * NextUnit(seed_));
    particles_.push_back({{0, 0}, {std::cos(angle) * v, std::sin(angle) * v}, 0});
  }
  AskRedraw(*this);
  // OnFrame() returns early on an empty list, so a burst with nothing to show has to retire here.
  if (particles_.empty() || lifetime <= 0) {
    particles_.clear();
    if (retireWhenDone) GetRuntime().Destroy(Object());
  }
}

void ParticleSystem::Stop() {
  if (particles_.empty()) return;
  particles_.clear();
  AskRedraw(*this);
  if (retireWhenDone) GetRuntime().Destroy(Object());
}

void ParticleSystem::OnFrame() {
  if (particles_.empty()) return;
  float dt =
      unscaledTime ? GetRuntime().Time().UnscaledDeltaTime() : GetRuntime().Time().DeltaTime();
  // While scaled time stands still the particles freeze in place, neither ageing nor asking for a
  // redraw.
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this frame's move already includes this frame's
    // gravity.
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  AskRedraw(*this);
  if (UiSystem* ui = UiSystem::Of(GetRuntime())) ui->NoteAnimating();
  if (particles_.empty() && retireWhenDone) GetRuntime().Destroy(Object());
}

void ParticleSystem::Populate(DrawList& list) const {
  // `lifetime` is a public field that may change during a burst; this also guards the division
  // below.
  if (particles_.empty() || lifetime <= 0) return;
  const RectTransform& rect = Object().Rect();
  Vec2 origin = rect.CanvasPivot();
  for (const Particle& p : particles_) {
    // With a lifetime of 0.6, an age of 0.3 gives t = 0.5: a size of 14 is drawn at 10.5 and alpha
    // falls to a quarter.
    float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
    float side = size * (1 - 0.5f * t);
    Vec2 center = origin + p.position;
    DrawItem item = list.ItemFor(rect, DrawItem::Kind::Image);
    item.rect = list.Mapping().ToPixels(Rect{center.x - side / 2, center.y - side / 2, side, side});
    item.rotation = 0;
    Vec2 pivot = list.Mapping().PointToPixels(center);
    item.pivotX = pivot.x;
    item.pivotY = pivot.y;
    // Quadratic: bright for most of its life, then a soft tail rather than a cut.
    item.color = {color.r, color.g, color.b, color.a * (1 - t) * (1 - t)};
    item.sprite = sprite;
    item.additive = additive;
    list.Add(std::move(item));
  }
}

ParticleSystem* PlayCopyAt(Runtime& runtime, const SceneObject& templ, SceneObject* parent,
                           Vec2 canvasPosition) {
  if (!templ.GetComponent<ParticleSystem>()) {
    runtime.Warn("PlayCopyAt: '" + templ.Name() + "' has no ParticleSystem; nothing played");
    return nullptr;
  }
  // The parent's pivot and rotation must be current to place the copy in its space.
  if (UiSystem* ui = UiSystem::Of(runtime)) ui->EnsureLayout();
  SceneObject& copy = runtime.Instantiate(templ, parent);
  RectTransform& r = copy.Rect();
  if (parent) {
    // Anchored at the parent's pivot, the anchored position is the offset from that pivot.
    const RectTransform& pr = parent->Rect();
    r.SetAnchors(pr.Pivot(), pr.Pivot());
    // Turning the offset back by the parent's rotation expresses it along the parent's own axes.
    // For an unrotated parent with its pivot at (100, 50), canvas position (130, 50) becomes (30,
    // 0).
    r.SetAnchoredPosition(
        mathf::RotateOffset(canvasPosition - pr.CanvasPivot(), -pr.CanvasRotation()));
  } else {
    r.SetAnchors({0, 0}, {0, 0});
    r.SetAnchoredPosition(canvasPosition);
  }
  ParticleSystem* system = copy.GetComponent<ParticleSystem>();
  // Set before Play(), which may already retire the copy when there are no particles to show.
  system->retireWhenDone = true;
  if (copy.IsShown()) system->Play();
  return system;
}

}  // namespace tw
