#pragma once
// Diagnostics: the developer's checks of the high-score parts, run in the game itself.
//
// The score-board test driver runs on two boards at start and writes each step to the debug log
// (the driver's `log` reads it; the scene shows a copy). The Roman numeral panel converts as the
// user types in either of its two fields. Portrait stands the two panels one above the other,
// landscape side by side.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/text.h"

namespace tw {

inline constexpr std::string_view kDiagnosticsSceneName = "Diagnostics";

void BuildDiagnosticsScene(Runtime& runtime);

// Shows the debug log as it stood when the scene started, and sizes its scroll content to fit.
class DiagnosticsLogView final : public Component {
  TW_COMPONENT(DiagnosticsLogView, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnResize() override { FitContent(); }

  Ref<Text> txtLines;
  Ref<RectTransform> content;
  float padding = 12;  // layout units below the last line

 private:
  void FitContent();
};

}  // namespace tw
