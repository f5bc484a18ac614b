#pragma once
// Field declarations of components.
//
// Every component lists its editor-set and state fields once, in declaration order, in
// `void Fields(FieldVisitor&)`. Copying (reference remapping), the driver's inspect and debug views
// all walk that one list, so they see the same fields under the same names.
//
//   void Fields(FieldVisitor& v) override {
//     v.Field("nameID", nameID);
//     v.Field("matchElementContainers", matchElementContainers);
//     v.Enum("startAxis", startAxis, {"Horizontal", "Vertical"});
//   }

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace tw {

class FieldVisitor;

template <class R>
concept FieldRecord = requires(R& r, FieldVisitor& v) {
  r.Fields(v);
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Vec3& value) = 0;
  virtual void Field(std::string_view name, Quaternion& value) = 0;
  virtual void Field(std::string_view name, RefBase& value) = 0;
  virtual void Field(std::string_view name, Event& value) = 0;
  virtual void Field(std::string_view name, SpritePtr& value) = 0;
  virtual void Field(std::string_view name, AudioClipPtr& value) = 0;
  // An enumeration: its value as an int and the names of its values in order.
  virtual void EnumField(std::string_view name, int& value, std::span<const char* const> names) = 0;

  // Lists and nested plain records; `name` is empty for list elements.
  virtual void BeginList(std::string_view name) = 0;
  virtual void EndList() = 0;
  virtual void BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;

  template <class E>
  requires std::is_enum_v<E>
  void Enum(std::string_view name, E& value, std::initializer_list<const char*> names) {
    int raw = static_cast<int>(value);
    EnumField(name, raw, std::span<const char* const>(names.begin(), names.size()));
    value = static_cast<E>(raw);
  }

  template <FieldRecord R>
  void Field(std::string_view name, R& record) {
    BeginRecord(name);
    record.Fields(*this);
    EndRecord();
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    BeginList(name);
    for (T& item : list) ElementField(item);
    EndList();
  }

 private:
  template <class T>
  void ElementField(T& item) {
    if constexpr (std::is_base_of_v<RefBase, T>) {
      Field(std::string_view{}, static_cast<RefBase&>(item));
    } else {
      Field(std::string_view{}, item);
    }
  }
};

// A visitor that ignores everything; derive and override what you need.
class NullFieldVisitor : public FieldVisitor {
 public:
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, Vec3&) override {}
  void Field(std::string_view, Quaternion&) override {}
  void Field(std::string_view, RefBase&) override {}
  void Field(std::string_view, Event&) override {}
  void Field(std::string_view, SpritePtr&) override {}
  void Field(std::string_view, AudioClipPtr&) override {}
  void EnumField(std::string_view, int&, std::span<const char* const>) override {}
  void BeginList(std::string_view) override {}
  void EndList() override {}
  void BeginRecord(std::string_view) override {}
  void EndRecord() override {}
  using FieldVisitor::Field;
};

}  // namespace tw
