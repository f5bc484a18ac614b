#pragma once
// What the interstitial and reward placements share: the placement's name, a load asked of the
// hub when the placement starts or is shown, the hub listeners of a showing under way (dropped at
// teardown, as the hub outlives the scene), and the hub a showing may be asked of.

#include <string>

#include "ads/hub_listeners.h"
#include "platform/core/component.h"

namespace tw {

class AdSystem;

class AdPlacement : public Component {
 public:
  static constexpr std::string_view kClassName = "AdPlacement";
  std::string_view ClassName() const override { return kClassName; }
  bool IsA(std::string_view name) const override {
    return name == kClassName || Component::IsA(name);
  }

  void SetAdUnitName(const std::string& nm) { adUnitName = nm; }
  const std::string& GetAdUnitName() const { return adUnitName; }

  void OnStart() override;
  void OnVisible() override;
  void OnTeardown() override;

  std::string adUnitName;
  bool forcedLoadOnStart = false;
  bool forcedLoadOnBecameVisible = true;

 protected:
  explicit AdPlacement(std::string name) : adUnitName(std::move(name)) {}
  // Asks the hub to load this placement's kind.
  virtual void Load() = 0;
  // The hub a showing may be asked of: none without one, or on the Windows desktop player.
  AdSystem* HubForShowing() const;
  // The shared fields, first in the placement's own list.
  void PlacementFields(FieldVisitor& v);

  HubListeners listening;  // on the hub's outcome events, while a showing is under way
};

}  // namespace tw
