#pragma once
// A hub object as the start-up scene builds one: the hub and the three house components on one
// root, each picture with its buttons, the reward panel with its count-down label. Tests change
// the configuration in `configure` before any hook runs, or drop a reference there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_system.h"
#include "ads/self_ad_banner.h"
#include "ads/self_ad_interstitial.h"
#include "ads/self_ad_reward_based_video.h"
#include "menus/menu_confirmation.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw {

inline SpritePtr TestSprite(const std::string& name) {
  return std::make_shared<const Sprite>(Sprite{name, ""});
}

struct HouseAds {
  SceneObject* object = nullptr;
  AdSystem* hub = nullptr;
  SelfAdBanner* banner = nullptr;
  SelfAdInterstitial* interstitial = nullptr;
  SelfAdRewardBasedVideo* panel = nullptr;
};

// Builds the hub object "AdSystem"; `configure` runs inside the build, before the hooks.
inline HouseAds BuildTestHub(Runtime& rt, const std::function<void(HouseAds&)>& configure = {}) {
  HouseAds ads;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("AdSystem");
    ads.object = &o;
    ads.hub = &o.AddComponent<AdSystem>();
    ads.banner = &o.AddComponent<SelfAdBanner>();
    ads.interstitial = &o.AddComponent<SelfAdInterstitial>();
    ads.panel = &o.AddComponent<SelfAdRewardBasedVideo>();

    SceneObject& banner = o.AddChild("Banner");
    banner.Rect().SetSizeDelta({300, 50});
    ads.banner->imageHolder = &banner.AddComponent<Image>();
    ads.banner->btnBanner = &banner.AddComponent<Button>();

    SceneObject& interstitial = o.AddChild("Interstitial");
    ads.interstitial->imageHolder = &interstitial.AddComponent<Image>();
    ads.interstitial->btnInterstitial = &interstitial.AddChild("Picture").AddComponent<Button>();
    ads.interstitial->btnClose = &interstitial.AddChild("Close").AddComponent<Button>();

    SceneObject& panel = o.AddChild("RewardPanel");
    ads.panel->imageHolder = &panel.AddComponent<Image>();
    ads.panel->btnRBV = &panel.AddChild("Picture").AddComponent<Button>();
    ads.panel->btnSkip = &panel.AddChild("Skip").AddComponent<Button>();
    ads.panel->btnClose = &panel.AddChild("Close").AddComponent<Button>();
    ads.panel->txtCountdown = &panel.AddChild("Countdown").AddComponent<Text>();
    if (configure) configure(ads);
  });
  return ads;
}

// A question shown, as the game asks one: it freezes the game while it is up.
inline MenuConfirmation& FreezeWithAQuestion(Runtime& rt) {
  MenuConfirmation* question = nullptr;
  rt.Build([&] { question = &rt.CreateObject("Question").AddComponent<MenuConfirmation>(); });
  question->ShowMenu(false);
  question->ShowMenu(true);
  return *question;
}

// Runs `seconds` of real time in steps of `step`.
inline void RunFor(Runtime& rt, double seconds, double step = 0.1) {
  for (double t = 0; t < seconds - 1e-9; t += step) rt.RunFrame(step);
}

// Records named moments with the time scale of the moment, e.g. "Started@0".
struct Journal {
  Runtime* rt = nullptr;
  std::vector<std::string> lines;
  std::function<void()> Note(std::string what) {
    return [this, what] {
      const float scale = rt->Time().TimeScale();
      lines.push_back(what + "@" + (scale == 0 ? "0" : scale == 1 ? "1" : std::to_string(scale)));
    };
  }
};

}  // namespace tw
