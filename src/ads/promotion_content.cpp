/*
 * Chooses what a house promotion displays and where a tap on it leads. The screen's orientation is
 * reduced to portrait or landscape; a change of that class, or a forced call, moves on to another
 * entry, whose picture and link are then put in place. The index and the last class belong to the
 * caller and are updated through references, so no choice is kept here between calls.
 */
#include "ads/promotion_content.h"

#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/device/sensors.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tw {

bool IsPortraitScreen(Runtime& runtime) {
  static const Screen kDefaultScreen;
  const Screen* screen = runtime.GetService<Screen>();
  const ScreenOrientation setting = (screen ? *screen : kDefaultScreen).Orientation();
  const bool autoRotation = setting == ScreenOrientation::AutoRotation;
  const DeviceOrientation device =
      autoRotation ? Sensors::Get(runtime).GetDeviceOrientation() : DeviceOrientation::Unknown;
  if (autoRotation && device == DeviceOrientation::Portrait) return true;
  if (setting == ScreenOrientation::Portrait) return true;
  if (autoRotation && device == DeviceOrientation::PortraitUpsideDown) return true;
  if (setting == ScreenOrientation::PortraitUpsideDown) return true;
  if (autoRotation && device == DeviceOrientation::LandscapeLeft) return false;
  if (setting == ScreenOrientation::LandscapeLeft) return false;
  if (autoRotation && device == DeviceOrientation::LandscapeRight) return false;
  // Under auto-rotation with no usable device reading this gives true; a fixed LandscapeRight
  // gives false.
  return setting != ScreenOrientation::LandscapeRight;
}

PromotionOrientation CurrentPromotionOrientation(Runtime& runtime) {
  return IsPortraitScreen(runtime) ? PromotionOrientation::Portrait
                                   : PromotionOrientation::Landscape;
}

int NextPromotionIndex(Runtime& runtime, bool randomized, int current, int count) {
  if (randomized) return runtime.Rng().Range(0, count);
  // A current of -1 gives 0; with a count of 3, index 2 wraps to 0.
  return (current + 1) % count;
}

void SetLinkListener(Button& button, Runtime& runtime, std::function<std::string()> linkAtTap) {
  // Without this, a button set up for several contents in turn would open a link for every earlier
  // setup on one tap.
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([&runtime, linkAtTap = std::move(linkAtTap)] {
    const std::string link = linkAtTap();
    if (!link.empty()) Application::Get(runtime).OpenURL(link);
  });
}

void ChoosePromotionContent(Runtime& runtime, const std::vector<PromotionPicture>& list,
                            bool randomized, Image& holder, Button* linkButton, bool forced,
                            PromotionOrientation& currentOrientation, int& currentIndex,
                            std::function<std::string()> linkAtTap) {
  if (list.empty()) return;
  const PromotionOrientation orientation = CurrentPromotionOrientation(runtime);
  if (!forced && orientation == currentOrientation) return;
  currentOrientation = orientation;
  currentIndex = NextPromotionIndex(runtime, randomized, currentIndex, int(list.size()));
  const PromotionPicture& entry = list[size_t(currentIndex)];
  // A landscape screen falls back to the portrait picture when the entry has no landscape one.
  holder.SetSprite(orientation == PromotionOrientation::Landscape && entry.spriteLandscape
                       ? entry.spriteLandscape
                       : entry.spritePortrait);
  // An entry without a link leaves the earlier listener on the button; that one asks its callback
  // at the tap, so a callback reading the current entry yields an empty link.
  if (linkButton && !entry.URL.empty()) SetLinkListener(*linkButton, runtime, std::move(linkAtTap));
}

}  // namespace tw
