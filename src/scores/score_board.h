#pragma once
// The general score board: a trimmed name id, the first part of every stored key, and the four
// persistence operations, which do nothing here.

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace tw {

class ScoreBoard : public Component {
  TW_COMPONENT(ScoreBoard, Component)
 public:
  // Stored without leading and trailing white space.
  const std::string& NameID() const { return nameID; }
  void SetNameID(std::string_view value);

  virtual std::string ToString() const;
  virtual void Save() {}
  virtual void Load() {}
  virtual void Clear() {}
  virtual void Erase() {}

  void Fields(FieldVisitor& v) override { v.Field("nameID", nameID); }

 protected:
  std::string nameID;
};

}  // namespace tw
