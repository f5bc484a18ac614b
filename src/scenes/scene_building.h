#pragma once
// The small helpers the scene builders share. Each makes or sets one thing and returns it, so that
// a builder reads as nested calls, e.g.
//
//   Label(Node(panel, "Title", {24, 12, 400, 48}), "Widgets", 34, kInk, FontStyle::Bold);
//   Picture(Filling(canvas, "Background"), nullptr, kBackground).SetRaycastTarget(false);
//
// None of them keeps anything: what a scene wires stays in its builder.

#include <string>
#include <string_view>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace tw {

class Image;
class ParticleSystem;
class Runtime;
class SceneObject;
class Text;

// Where a child sits: from its parent's top-left corner, y down, in layout units.
struct Place {
  float x, y, width, height;
};

// A child of fixed size at `p`.
SceneObject& Node(SceneObject& parent, std::string name, Place p);
// A child that fills its parent.
SceneObject& Filling(SceneObject& parent, std::string name);
// Sets an object's anchors and then its offsets from them; returns the object.
SceneObject& Anchor(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                    Vec2 offsetMax);

// A text on `object` that takes no presses.
Text& Label(SceneObject& object, const std::string& text, int size, Color color,
            FontStyle style = FontStyle::Normal, TextAnchor alignment = TextAnchor::MiddleLeft);
// An image on `object`; without a sprite it draws a plain quad of `color`.
Image& Picture(SceneObject& object, SpritePtr sprite, Color color = {1, 1, 1, 1});

// Names the SVG sprites of one folder under the data folder's sprites/, by file name; the
// back-end reads a file when it first draws it.
class SpriteFolder {
 public:
  SpriteFolder(Runtime& runtime, std::string_view folder);
  SpritePtr operator()(const std::string& name) const;

 private:
  std::string path_;
};

// A particle burst template, to be played as copies: lights drawn from `sprite` of the data
// folder's sprites/particles/ ("glow" or "star").
ParticleSystem& ParticleCue(Runtime& runtime, std::string name, int count, float lifetime,
                            float speed, Color color, float size, float gravity = 0,
                            std::string_view sprite = "glow");

}  // namespace tw
