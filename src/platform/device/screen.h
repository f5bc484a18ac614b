#pragma once
// The screen: its size in pixels (set by the back-end from the window, or by a test), the
// orientation setting and the sleep time-out.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/runtime.h"

namespace tw {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

inline constexpr std::array<std::string_view, 5> kScreenOrientationNames = {
    "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation"};
inline std::string_view ScreenOrientationName(ScreenOrientation o) {
  return kScreenOrientationNames.at(size_t(o));
}
inline std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view name) {
  for (size_t i = 0; i < kScreenOrientationNames.size(); ++i)
    if (kScreenOrientationNames[i] == name) return ScreenOrientation(i);
  return std::nullopt;
}

// A ScreenOrientation field of a component, under the names above.
inline void ScreenOrientationField(FieldVisitor& v, std::string_view name, ScreenOrientation& o) {
  static constexpr std::array<const char*, 5> kNames = [] {
    std::array<const char*, 5> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kScreenOrientationNames[i].data();
    return names;
  }();
  int raw = int(o);
  v.EnumField(name, raw, kNames);
  o = ScreenOrientation(raw);
}

class Screen final : public Service {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }
  // Physical pixels per layout pixel of the window (2 on a HiDPI display); drawing uses pixels.
  float PixelDensity() const { return density_; }
  void SetPixelDensity(float density) { density_ = density > 0 ? density : 1; }

  ScreenOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

 private:
  int width_ = 720;
  int height_ = 1280;
  float density_ = 1;
  ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
  int sleepTimeout_ = kSystemSetting;
};

}  // namespace tw
