#pragma once
// What the three house promotion components share: the orientation class a content is chosen
// for, the portrait test, the choice of the next content and the link a tap opens.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/fields.h"

namespace tw {

class Button;
class Image;
class Runtime;

enum class PromotionOrientation { Undefined = 0, Portrait = 1, Landscape = 2 };
inline constexpr std::initializer_list<const char*> kPromotionOrientationNames = {
    "Undefined", "Portrait", "Landscape"};

// A full-screen promotion picture: a portrait one, a landscape one that may be absent, and the
// link a tap on it opens (none when empty).
struct PromotionPicture {
  SpritePtr spritePortrait;
  SpritePtr spriteLandscape;
  std::string URL;
  void Fields(FieldVisitor& v) {
    v.Field("spritePortrait", spritePortrait);
    v.Field("spriteLandscape", spriteLandscape);
    v.Field("URL", URL);
  }
};

// From the screen's orientation setting and, under auto-rotation, the device's: a device lying
// flat or telling nothing counts as portrait. Reads the platform, not the orientation tracker.
bool IsPortraitScreen(Runtime& runtime);
PromotionOrientation CurrentPromotionOrientation(Runtime& runtime);

// A random index in [0, count) when `randomized` (the same may come twice), else the one after
// `current`, wrapping; `count` must be positive.
int NextPromotionIndex(Runtime& runtime, bool randomized, int current, int count);

// Replaces the run-time listeners of `button` (the scene's stay) with one that opens the link
// `linkAtTap` gives at the moment of the tap; an empty link opens nothing.
void SetLinkListener(Button& button, Runtime& runtime, std::function<std::string()> linkAtTap);

// The content step of the house interstitial and reward panel: unless `forced`, nothing while the
// orientation class is the one of the last choice; otherwise the next entry's picture for the
// class goes into `holder` and, when it has a link, `linkButton` opens it.
void ChoosePromotionContent(Runtime& runtime, const std::vector<PromotionPicture>& list,
                            bool randomized, Image& holder, Button* linkButton, bool forced,
                            PromotionOrientation& currentOrientation, int& currentIndex,
                            std::function<std::string()> linkAtTap);

}  // namespace tw
