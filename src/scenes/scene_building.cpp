/*
 * Assembles the objects, texts, pictures and buttons that scenes are made of. Placing functions
 * set a rectangle and return the object, so that a drawing function can take the result directly
 * and add its component to it. The richer pieces are made from the simpler ones: a panel or a
 * button puts its picture on the object itself and its text on a child, which has a rectangle of
 * its own.
 */
#include "scenes/scene_building.h"

#include <memory>
#include <vector>

#include "localisation/localized_text.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

SceneObject& Node(SceneObject& parent, std::string name, Place p) {
  SceneObject& o = parent.AddChild(std::move(name));
  RectTransform& r = o.Rect();
  r.SetAnchors({0, 1}, {0, 1});
  r.SetPivot({0, 1});
  // Anchors and pivot are top-left corners and the rectangle's y runs up, so the downward y of `p`
  // is negated: {24, 12, 400, 48} gives the position (24, -12).
  r.SetAnchoredPosition({p.x, -p.y});
  r.SetSizeDelta({p.width, p.height});
  return o;
}

SceneObject& Filling(SceneObject& parent, std::string name) {
  SceneObject& o = parent.AddChild(std::move(name));
  o.Rect().Stretch();
  return o;
}

SceneObject& Anchor(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                    Vec2 offsetMax) {
  RectTransform& r = object.Rect();
  // The offsets are distances from the anchors, so the anchors go in first. A positive minimum
  // with a negative maximum insets the object; the opposite signs let it stand out.
  r.SetAnchors(anchorMin, anchorMax);
  r.SetOffsetMin(offsetMin);
  r.SetOffsetMax(offsetMax);
  return object;
}

Text& Label(SceneObject& object, const std::string& text, int size, Color color, FontStyle style,
            TextAnchor alignment) {
  Text& t = object.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetColor(color);
  t.SetFontStyle(style);
  t.SetAlignment(alignment);
  t.SetRaycastTarget(false);
  return t;
}

Image& Picture(SceneObject& object, SpritePtr sprite, Color color) {
  Image& i = object.AddComponent<Image>();
  i.SetSprite(std::move(sprite));
  i.SetColor(color);
  return i;
}

Text* Panel(SceneObject& object, const std::string& title, int titleSize, SpritePtr sprite) {
  Picture(object, std::move(sprite), palette::kPanel).SetRaycastTarget(false);
  // An untitled panel has no band, so a caller that may pass an empty title must test the result
  // for null.
  if (title.empty()) return nullptr;
  // The band hangs from the top edge, 24 in from each side and one and a half times the title size
  // high: at size 32 it runs from 12 to 60 below the top.
  SceneObject& band = Anchor(object.AddChild("Title"), {0, 1}, {1, 1},
                             {24, -12 - float(titleSize) * 1.5f}, {-24, -12});
  return &Label(band, title, titleSize, palette::kInk, FontStyle::Bold);
}

Text& Caption(SceneObject& object, const std::string& text, int size, TextAnchor alignment,
              Color color) {
  return Label(object, text, size, color, FontStyle::Normal, alignment);
}

Button& LabelledButton(SceneObject& object, const std::string& text, int fontSize,
                       PersistentListener listener, Color color, SpritePtr sprite) {
  Picture(object, std::move(sprite), color);
  Button& button = object.AddComponent<Button>();
  button.onClick.AddPersistentListener(std::move(listener));
  Text& label = Label(Anchor(object.AddChild("Label"), {0, 0}, {1, 1}, {8, 0}, {-8, 0}), text,
                      fontSize, palette::kInk, FontStyle::Bold, TextAnchor::MiddleCenter);
  // Label has just turned this off, so the line must stay after that call.
  label.SetRaycastTarget(true);
  return button;
}

Text& ButtonLabel(Button& button) {
  std::vector<Text*> labels;
  button.Object().GetComponentsInChildren(labels, true);
  // Takes the first text found; if there is none, at() throws std::out_of_range.
  return *labels.at(0);
}

Text& Localized(Text& label, std::string key) {
  label.Object().AddComponent<LocalizedText>().key = std::move(key);
  return label;
}

SpriteFolder::SpriteFolder(Runtime& runtime, std::string_view folder)
    : path_(PathCombine(Application::Get(runtime).DataPath(), "sprites/" + std::string(folder))) {}

SpritePtr SpriteFolder::operator()(const std::string& name) const {
  // Each call makes a new sprite, even for a name asked for before, and does not check that the
  // file exists.
  return std::make_shared<const Sprite>(Sprite{name, PathCombine(path_, name + ".svg")});
}

ParticleSystem& ParticleCue(Runtime& runtime, std::string name, int count, float lifetime,
                            float speed, Color color, float size, float gravity,
                            std::string_view sprite) {
  ParticleSystem& cue = runtime.CreateTemplate(std::move(name)).AddComponent<ParticleSystem>();
  cue.count = count;
  cue.lifetime = lifetime;
  cue.speed = speed;
  cue.color = color;
  cue.size = size;
  cue.gravity = gravity;
  // Soft lights rather than squares; the glow's bright core is about half its side.
  cue.sprite = SpriteFolder(runtime, "particles")(std::string(sprite));
  cue.additive = true;
  return cue;
}

}  // namespace tw
