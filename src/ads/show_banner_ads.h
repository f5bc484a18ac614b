#pragma once
// Keeps a banner placement on screen through the ad hub: checks every |checkPeriod| seconds of
// real time that it shows and shows it if not, renews it every `renewPeriod` seconds (when > 0)
// while it shows, and removes it when paused or torn down. Without a hub it does nothing.
//
// In house mode every placement shares the one house banner: removing it for one placement
// removes it for all, and any placement's next check brings it back. Pause the one placement
// while another runs.

#include <string>

#include "ads/ad_settings.h"
#include "platform/core/component.h"

namespace tw {

class ShowBannerAds final : public Component {
  TW_COMPONENT(ShowBannerAds, Component)

 public:
  // Shows the banner when it should show and does not.
  void CheckShowBanner();
  bool IsBannerShowing() const;
  void RemoveBanner();
  void Pause();
  void Resume();
  bool IsPaused() const { return paused; }

  void SetAdUnitName(const std::string& nm) { adUnitName = nm; }
  const std::string& GetAdUnitName() const { return adUnitName; }
  void ForceDirectBanner(bool tgt) { forcedDirect = tgt; }
  bool IsForcedDirect() const { return forcedDirect; }
  void SetDirectAdUnitID(const std::string& id) { adUnitIDDirect = id; }
  const std::string& GetDirectAdUnitID() const { return adUnitIDDirect; }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  void OnTeardown() override;

  std::string adUnitName{ad_settings::kLevelTransit};
  float checkPeriod = 2;
  float renewPeriod = 0;
  bool pauseOnStart = false;
  bool checkOnStart = false;
  bool forcedDirect = false;
  std::string adUnitIDDirect;
  bool paused = false;
  float bannerTimer = 0;
  float renewTimer = 0;

 private:
  // The direct path shows nothing: there is no network to show it.
  void ForcedBanner(const std::string& adID);
};

}  // namespace tw
