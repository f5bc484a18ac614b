/*
 * Turns a component into JSON by handing it a visitor and collecting what its Fields call reports.
 * JsonVisitor keeps a stack of open containers: plain values go into the top one, a Begin call
 * pushes a new one, and the matching End call folds it into its parent. The small converters above
 * it settle how floats, references and listener arguments look in the answer.
 */
#include "platform/driver/field_json.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/text/shortest_digits.h"

namespace tw {

// Null covers two cases: a reference that resolves to nothing, and a target that has no host
// object and so no path.
nlohmann::json PathOrNull(const RefBase& ref) {
  Trackable* target = ref.GetTrackable();
  if (!target || !target->HostObject()) return nullptr;
  return target->HostObject()->Path();
}

// Goes through the shortest decimal text because plain widening keeps the float's rounding error:
// 0.1f would print as 0.10000000149011612.
double ShortestDouble(float f) {
  if (f == 0) return 0;  // -0 reads as 0
  // Infinities and NaN skip the text round trip and pass through unchanged.
  if (!std::isfinite(f)) return f;
  return std::strtod(ShortestScientific(f).c_str(), nullptr);
}

nlohmann::json Floats(std::initializer_list<float> values) {
  nlohmann::json out = nlohmann::json::array();
  for (float f : values) out.push_back(ShortestDouble(f));
  return out;
}

namespace {

nlohmann::json ArgumentToJson(const ListenerArgument& arg) {
  return std::visit(
      [](auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<V, float>)
          return ShortestDouble(v);
        else
          return v;
      },
      arg);
}

// Builds nested JSON as the visitor walks fields, lists and records.
class JsonVisitor final : public FieldVisitor {
 public:
  // The bottom frame is the result object. Its name stays empty because it is not put into a
  // parent.
  JsonVisitor() { stack_.push_back({nlohmann::json::object(), ""}); }
  // Moves the root out, so call it once, after the walk has closed its lists and records.
  nlohmann::json Result() { return std::move(stack_.front().value); }

  using FieldVisitor::Field;
  void Field(std::string_view n, bool& v) override { Put(n, v); }
  void Field(std::string_view n, int& v) override { Put(n, v); }
  void Field(std::string_view n, float& v) override { Put(n, ShortestDouble(v)); }
  void Field(std::string_view n, double& v) override { Put(n, v); }
  void Field(std::string_view n, std::string& v) override { Put(n, v); }
  void Field(std::string_view n, Color& v) override { Put(n, Floats({v.r, v.g, v.b, v.a})); }
  void Field(std::string_view n, Vec2& v) override { Put(n, Floats({v.x, v.y})); }
  void Field(std::string_view n, Vec3& v) override { Put(n, Floats({v.x, v.y, v.z})); }
  void Field(std::string_view n, Quaternion& v) override { Put(n, Floats({v.x, v.y, v.z, v.w})); }
  void Field(std::string_view n, RefBase& v) override { Put(n, PathOrNull(v)); }
  void Field(std::string_view n, Event& v) override {
    nlohmann::json listeners = nlohmann::json::array();
    for (const PersistentListener& l : v.PersistentListeners())
      listeners.push_back({{"target", PathOrNull(l.target)},
                           {"method", l.method},
                           {"argument", ArgumentToJson(l.argument)}});
    Put(n, std::move(listeners));
  }
  void Field(std::string_view n, SpritePtr& v) override {
    Put(n, v ? nlohmann::json(v->name) : nlohmann::json(nullptr));
  }
  void Field(std::string_view n, AudioClipPtr& v) override {
    Put(n, v ? nlohmann::json(v->name) : nlohmann::json(nullptr));
  }
  // A value outside the name table is written as its number, so it still shows in the answer: with
  // three names, 1 gives the second name and 7 gives 7.
  void EnumField(std::string_view n, int& v, std::span<const char* const> names) override {
    if (v >= 0 && size_t(v) < names.size())
      Put(n, names[size_t(v)]);
    else
      Put(n, v);
  }
  void BeginList(std::string_view n) override {
    stack_.push_back({nlohmann::json::array(), std::string(n)});
  }
  void BeginRecord(std::string_view n) override {
    stack_.push_back({nlohmann::json::object(), std::string(n)});
  }
  void EndList() override { Pop(); }
  void EndRecord() override { Pop(); }

 private:
  struct Frame {
    nlohmann::json value;
    std::string name;
  };
  // Inside a list the name is dropped and the value appended. Inside a record the name is the key,
  // so a repeated name replaces the earlier value.
  void Put(std::string_view name, nlohmann::json value) {
    nlohmann::json& top = stack_.back().value;
    if (top.is_array())
      top.push_back(std::move(value));
    else
      top[std::string(name)] = std::move(value);
  }
  void Pop() {
    if (stack_.size() < 2) return;  // an unbalanced End is the component's bug; keep what we have
    // The frame is taken off before Put runs, because Put writes to the top of the stack, which
    // must now be the parent.
    Frame done = std::move(stack_.back());
    stack_.pop_back();
    Put(done.name, std::move(done.value));
  }
  std::vector<Frame> stack_;
};

}  // namespace

nlohmann::json FieldsToJson(Component& component) {
  JsonVisitor visitor;
  component.Fields(visitor);
  return visitor.Result();
}

}  // namespace tw
