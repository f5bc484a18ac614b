#pragma once
// Shows an interstitial placement through the ad hub on request and reports the end with
// `InterstitialAds_Completed`: when the interstitial is closed, or at once when none can be
// shown (no hub, none ready, paused, or the Windows desktop player).

#include <string>

#include "ads/ad_settings.h"
#include "ads/hub_listeners.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class ShowInterstitialAds final : public Component {
  TW_COMPONENT(ShowInterstitialAds, Component)

 public:
  void Show();
  void ReloadInsterstitial();
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  bool IsPaused() const { return paused; }
  void SetAdUnitName(const std::string& nm) { adUnitName = nm; }
  const std::string& GetAdUnitName() const { return adUnitName; }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnVisible() override;
  void OnTeardown() override;

  std::string adUnitName{ad_settings::kGameEnded};
  bool forcedLoadOnStart = false;
  bool forcedLoadOnBecameVisible = true;
  Event InterstitialAds_Completed;
  bool paused = false;

 private:
  void CompletionAction();

  HubListeners listening;  // on the hub's InterstitialAds_Closed, while a showing is under way
};

}  // namespace tw
