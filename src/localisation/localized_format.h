#pragma once
// Puts a localised format string, filled with `arguments`, on the text label of its own object,
// once, when it starts: "Version {0}" with "1.0.0". The table's text is used when it has the key;
// otherwise (no manager, or a table without it) `englishFormat`, so a label never shows a key
// with its placeholders unfilled.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace tw {

// The table's text of `key` when the run's table has it, else `english` (no manager, or a table
// without the key).
std::string LocalizedOr(const std::string& key, std::string english);

class LocalizedFormat final : public Component {
  TW_COMPONENT(LocalizedFormat, Component)
 public:
  void Fields(FieldVisitor& v) override;
  void OnStart() override;

  // The text as it shows now, for the builder's authored text and for tests.
  std::string Compose() const;

  std::string key;
  std::string englishFormat;
  std::vector<std::string> arguments;  // inserted as they are: styles such as ":D2" do not apply
};

}  // namespace tw
