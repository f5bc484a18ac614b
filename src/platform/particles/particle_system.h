#pragma once
// ParticleSystem: a small burst of coloured lights (or plain quads), the game's particle cues.
//
// A template object carries the settings; PlayCopyAt copies it to a position and starts it. Play()
// sends `count` particles out from the object's pivot in evenly spread directions (with a little
// jitter), each at up to `speed` layout units per second, for `lifetime` seconds of scaled time;
// `gravity` pulls them down in units per second squared. They fade and shrink as they age. Each is
// drawn as `sprite` tinted by `color` (a soft round light or a star, white in its file), added to
// what lies below when `additive`, so that it reads as light; without a sprite, a square. With
// `unscaledTime` the particles age by real time instead, so a burst also plays under a menu that
// holds scaled time still. A copy
// made by PlayCopyAt destroys itself once its particles are gone, so copies never pile up.

#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/ui/drawable.h"

namespace tw {

class ParticleSystem final : public Component, public Drawable {
  TW_COMPONENT(ParticleSystem, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnFrame() override;
  void Populate(DrawList& list) const override;

  void Play();
  void Stop();
  bool IsPlaying() const { return !particles_.empty(); }
  int AliveCount() const { return int(particles_.size()); }

  int count = 12;
  float lifetime = 0.6f;  // seconds
  float speed = 240;      // layout units per second
  Color color{1, 0.85f, 0.3f, 1};
  float size = 14;    // layout units
  float gravity = 0;  // layout units per second squared, downwards
  SpritePtr sprite;   // none: a plain square of `color`
  bool additive = false;
  bool unscaledTime = false;  // age by real time, not scaled time
  // Destroy the object once the particles are gone (set on copies made by PlayCopyAt).
  bool retireWhenDone = false;

 private:
  struct Particle {
    Vec2 position;  // layout units from the pivot
    Vec2 velocity;
    float age = 0;
  };
  std::vector<Particle> particles_;
  std::uint32_t seed_ = 0x9e3779b9u;
};

// Copies `templ` as the last child of `parent` (a root when nullptr), puts its pivot at
// `canvasPosition` (layout units of the parent's canvas), and plays it. nullptr when the template
// has no ParticleSystem (then nothing is copied).
ParticleSystem* PlayCopyAt(Runtime& runtime, const SceneObject& templ, SceneObject* parent,
                           Vec2 canvasPosition);

}  // namespace tw
