#pragma once
// The name of the game a house promotion picture shows and a line about it, in the run's language,
// on two labels over the picture: whenever the picture changes, the labels follow it. A picture
// is known by the stem of its sprite's name ("lantern-lane" of "lantern-lane_banner"); its texts
// come from the string table under "PROMOTION_<STEM>_NAME" and "PROMOTION_<STEM>_LINE" (the stem
// in capitals, "-" as "_"), or as written here when the table lacks them.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace tw {

class Image;
class Text;

class PromotionCaption final : public Component {
  TW_COMPONENT(PromotionCaption, Component)
 public:
  struct Entry {
    std::string pictures;  // the stem of the sprites' names
    std::string name;      // in English
    std::string line;
    void Fields(FieldVisitor& v) {
      v.Field("pictures", pictures);
      v.Field("name", name);
      v.Field("line", line);
    }
  };

  void Fields(FieldVisitor& v) override;
  void OnVisible() override { Follow(); }
  void OnLateFrame() override { Follow(); }

  // The string-table keys of a stem: "PROMOTION_LANTERN_LANE_NAME" and "..._LINE".
  static std::string NameKey(const std::string& pictures);
  static std::string LineKey(const std::string& pictures);

  Ref<Image> picture;
  Ref<Text> txtName;
  Ref<Text> txtLine;
  std::vector<Entry> entries;

 private:
  void Follow();
  const Sprite* shown_ = nullptr;  // the sprite the labels were last written for; compared only
};

}  // namespace tw
