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
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace tw {

class Button;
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

// ---- the shared kit: one palette, panels, captions and labelled buttons for every scene ----

namespace palette {
constexpr Color kBackground{0.10f, 0.13f, 0.19f, 1};
constexpr Color kPanel{0.17f, 0.20f, 0.28f, 1};
constexpr Color kWell{0.07f, 0.08f, 0.11f, 1};
constexpr Color kShade{0.02f, 0.03f, 0.05f, 0.78f};  // behind a menu, over the game
constexpr Color kInk{0.95f, 0.94f, 0.91f, 1};
constexpr Color kMutedInk{0.70f, 0.74f, 0.82f, 1};
constexpr Color kButton{0.20f, 0.33f, 0.55f, 1};
constexpr Color kAccent{0.25f, 0.52f, 0.96f, 1};
constexpr Color kGold{1, 0.82f, 0.30f, 1};
constexpr Color kAnswer{0.55f, 0.85f, 0.55f, 1};
constexpr Color kField{0.96f, 0.96f, 0.98f, 1};
constexpr Color kFieldInk{0.10f, 0.12f, 0.18f, 1};
constexpr Color kPlaceholderInk{0.45f, 0.48f, 0.55f, 1};
}  // namespace palette

// A panel on `object`: a picture in the panel colour that takes no presses, and its title in a
// "Title" band along the top (none for an empty title). Returns the title label, or nullptr.
Text* Panel(SceneObject& object, const std::string& title, int titleSize = 32,
            SpritePtr sprite = nullptr);
// A text that takes no presses, in the muted ink unless told otherwise.
Text& Caption(SceneObject& object, const std::string& text, int size,
              TextAnchor alignment = TextAnchor::MiddleLeft, Color color = palette::kMutedInk);
// A button on `object` with a centred bold "Label" filling it, calling `listener` when clicked.
// The label takes presses too, so that a press on it reaches the button.
Button& LabelledButton(SceneObject& object, const std::string& text, int fontSize,
                       PersistentListener listener, Color color = palette::kButton,
                       SpritePtr sprite = nullptr);
// The label a LabelledButton made.
Text& ButtonLabel(Button& button);
// `label` shown in the player's language: its text is the English as authored, `key` names it
// in the string tables.
Text& Localized(Text& label, std::string key);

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
