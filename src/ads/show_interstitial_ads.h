#pragma once
// Shows an interstitial placement through the ad hub on request and reports the end with
// `InterstitialAds_Completed`: when the interstitial is closed, or at once when none can be
// shown (no hub, none ready, paused, or the Windows desktop player).

#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace tw {

class AdSystem;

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
  void StopListening();

  // The hub and listener ids of the showing under way; one close ends them all.
  Ref<AdSystem> listenedHub;
  std::vector<Event::ListenerId> closedListeners;
};

}  // namespace tw
