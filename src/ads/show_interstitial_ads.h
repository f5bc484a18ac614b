#pragma once
// Shows an interstitial placement through the ad hub on request and reports the end with
// `InterstitialAds_Completed`: when the interstitial is closed, or at once when none can be
// shown (no hub, none ready, paused, or the Windows desktop player).

#include <string>

#include "ads/ad_placement.h"
#include "ads/ad_settings.h"
#include "platform/core/event.h"

namespace tw {

class ShowInterstitialAds final : public AdPlacement {
  TW_COMPONENT(ShowInterstitialAds, AdPlacement)

 public:
  ShowInterstitialAds() : AdPlacement(std::string(ad_settings::kGameEnded)) {}
  void Show();
  void ReloadInsterstitial();
  void Pause() { paused = true; }
  void Resume() { paused = false; }
  bool IsPaused() const { return paused; }

  void Fields(FieldVisitor& v) override;

  Event InterstitialAds_Completed;
  bool paused = false;

 private:
  void Load() override { ReloadInsterstitial(); }
  void CompletionAction();
};

}  // namespace tw
