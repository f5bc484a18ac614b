#pragma once
// The game's music as the sound and music switches see it: the game controller is one, so that
// the switches reach it without menus/ building on game/.

#include "platform/core/component.h"

namespace tw {

class MusicSwitch : public Component {
 public:
  static constexpr std::string_view kClassName = "MusicSwitch";
  std::string_view ClassName() const override { return kClassName; }
  bool IsA(std::string_view name) const override {
    return name == kClassName || Component::IsA(name);
  }

  // Whether the music of the game in play sounds now.
  virtual bool IsMusicOn() const = 0;
  virtual void SetMusic(bool tgt) = 0;
};

}  // namespace tw
