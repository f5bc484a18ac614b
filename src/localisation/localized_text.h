#pragma once
// Puts the localised text of `key` on the text label of its own object, once, when it starts.
// A key the table lacks shows as itself; without a manager the label keeps its authored text.

#include <string>

#include "platform/core/component.h"

namespace tw {

class LocalizedText : public Component {
  TW_COMPONENT(LocalizedText, Component)

 public:
  void Fields(FieldVisitor& v) override { v.Field("key", key); }
  void OnStart() override;

  std::string key;
};

}  // namespace tw
