/*
 * Applies one of two grid records to the layout group and the cell-fitting controller on the same
 * object. Both the first call from OnStart and later orientation changes end in
 * SetDynamicGridLayout, which needs both components.
 */
#include "layout/auto_rotate_dynamic_grid_layout_group.h"

#include "layout/game_orientation_manager.h"
#include "platform/core/scene_object.h"

namespace tw {

void AutoRotateDynamicGridLayoutGroup::Fields(FieldVisitor& v) {
  AutoRotateAction::Fields(v);
  v.Field("portraitDynamicGridLayoutGroupSettings", portraitDynamicGridLayoutGroupSettings);
  v.Field("landscapeDynamicGridLayoutGroupSettings", landscapeDynamicGridLayoutGroupSettings);
  v.Field("considerReverse", considerReverse);
  v.Field("setColRow", setColRow);
  v.Field("setStartAxis", setStartAxis);
  v.Field("setStartCorner", setStartCorner);
  v.Field("dynamicGridLG", dynamicGridLG);
  v.Field("gridLG", gridLG);
}

void AutoRotateDynamicGridLayoutGroup::OnStart() {
  AutoRotateAction::OnStart();
  // Both lookups come before ActForCurrentClass, which would otherwise find null references and
  // apply nothing.
  dynamicGridLG = GetComponent<DynamicGridLayoutController>();
  gridLG = GetComponent<GridLayoutGroup>();
  ActForCurrentClass();
}

void AutoRotateDynamicGridLayoutGroup::SetDynamicGridLayout(
    const DynamicGridLayoutGroupSettings& settings) {
  DynamicGridLayoutController* controller = dynamicGridLG.get();
  GridLayoutGroup* grid = gridLG.get();
  if (!controller || !grid) return;
  // Without a tracker the normal start is used.
  bool reverse = false;
  if (considerReverse) {
    if (GameOrientationManager* tracker = GameOrientationManager::instance.Of(GetRuntime())) {
      ScreenOrientation detailed = tracker->GetDetailedOrientation();
      reverse = detailed == ScreenOrientation::PortraitUpsideDown ||
                detailed == ScreenOrientation::LandscapeRight;
    }
  }
  const StartSettings& start = reverse ? settings.reverseTypeStart : settings.normalTypeStart;
  if (setStartAxis) grid->SetStartAxis(start.startAxis);
  if (setStartCorner) grid->SetStartCorner(start.startCorner);
  if (setColRow) {
    // Each setter refits the cells: going from 5 by 6 to 2 by 3, the controller first fits 2 by 6,
    // then 2 by 3.
    controller->SetNumColumn(settings.nCol);
    controller->SetNumRow(settings.nRow);
  }
}

}  // namespace tw
