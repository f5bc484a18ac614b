#pragma once
// One arrangement of a fitted grid, as the grid switch applies it: its columns and rows, and its
// start in the normal orientations (Portrait, LandscapeLeft) and in the reverse ones
// (PortraitUpsideDown, LandscapeRight).

#include "layout/start_settings.h"

namespace tw {

struct DynamicGridLayoutGroupSettings {
  int nCol = 2;
  int nRow = 3;
  StartSettings normalTypeStart;
  StartSettings reverseTypeStart;

  void Fields(FieldVisitor& v) {
    v.Field("nCol", nCol);
    v.Field("nRow", nRow);
    v.Field("normalTypeStart", normalTypeStart);
    v.Field("reverseTypeStart", reverseTypeStart);
  }
};

}  // namespace tw
