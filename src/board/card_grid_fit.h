#pragma once
// Fits a grid's cells to its rectangle: `columns` across while the grid is taller than wide,
// `columns` down (turned) otherwise, cells of `aspect` (width over height) `spacing` apart.

#include "platform/core/component.h"

namespace tw {

class GridLayoutGroup;

class CardGridFit final : public Component {
  TW_COMPONENT(CardGridFit, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnCreate() override { Apply(); }
  void OnResize() override { Apply(); }

  Ref<GridLayoutGroup> grid;
  int columns = 4;
  int cells = 20;
  float aspect = 0.8f;
  float spacing = 12;

 private:
  void Apply();
};

}  // namespace tw
