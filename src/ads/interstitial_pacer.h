#pragma once
// Offers an interstitial placement at a natural pause of play, at most once per
// `minimumInterval` seconds of real time. The scene arms it when a board is completed and offers
// it when the completed board's high-score menu is closed; an offer that is not armed (the menu
// opened on request, during a board) or comes too soon shows nothing. Every offer disarms it.

#include "platform/core/component.h"

namespace tw {

class ShowInterstitialAds;

class InterstitialPacer final : public Component {
  TW_COMPONENT(InterstitialPacer, Component)

 public:
  void Arm() { armed = true; }
  void Disarm() { armed = false; }
  // Shows the placement when armed and the last showing is long enough ago; then disarms.
  void Offer();

  void Fields(FieldVisitor& v) override;

  Ref<ShowInterstitialAds> placement;
  float minimumInterval = 120;  // seconds of real time between two showings
  bool armed = false;
  bool shownBefore = false;
  double lastShownAt = 0;  // real time of the last showing
};

}  // namespace tw
