/*
 * Decides from saved flags and the real-time clock whether an offer reaches the placement.
 */
#include "ads/interstitial_pacer.h"

#include <utility>

#include "ads/show_interstitial_ads.h"
#include "platform/core/runtime.h"

namespace tw {

void InterstitialPacer::Fields(FieldVisitor& v) {
  v.Field("placement", placement);
  v.Field("minimumInterval", minimumInterval);
  v.Field("armed", armed);
  v.Field("shownBefore", shownBefore);
  v.Field("lastShownAt", lastShownAt);
}

void InterstitialPacer::Offer() {
  const bool wasArmed = std::exchange(armed, false);
  if (!wasArmed || !placement) return;
  const double now = GetRuntime().Time().RealtimeSinceStartup();
  // The first showing needs no wait; with the default 120, an offer 119 seconds later is dropped
  // and lastShownAt stays.
  if (shownBefore && now - lastShownAt < minimumInterval) return;
  shownBefore = true;
  lastShownAt = now;
  placement->Show();
}

}  // namespace tw
