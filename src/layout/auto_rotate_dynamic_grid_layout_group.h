#pragma once
// Changes the columns, rows, start axis and start corner of the fitted grid on its own object
// with the orientation class, at start and at every change. With `considerReverse` the reverse
// orientations (PortraitUpsideDown, LandscapeRight) take the record's reverse start; the detailed
// orientation is read when the record is applied, so a turn within a class changes nothing.

#include "layout/auto_rotate_action.h"
#include "layout/dynamic_grid_layout_controller.h"
#include "layout/dynamic_grid_layout_group_settings.h"

namespace tw {

class AutoRotateDynamicGridLayoutGroup final : public AutoRotateAction {
  TW_COMPONENT(AutoRotateDynamicGridLayoutGroup, AutoRotateAction)

 public:
  void LandscapeAction() override { SetDynamicGridLayout(landscapeDynamicGridLayoutGroupSettings); }
  void PortraitAction() override { SetDynamicGridLayout(portraitDynamicGridLayoutGroupSettings); }

  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  DynamicGridLayoutGroupSettings portraitDynamicGridLayoutGroupSettings;
  DynamicGridLayoutGroupSettings landscapeDynamicGridLayoutGroupSettings;
  bool considerReverse = false;
  bool setColRow = true;
  bool setStartAxis = true;
  bool setStartCorner = true;

 private:
  void SetDynamicGridLayout(const DynamicGridLayoutGroupSettings& settings);

  Ref<DynamicGridLayoutController> dynamicGridLG;
  Ref<GridLayoutGroup> gridLG;
};

}  // namespace tw
