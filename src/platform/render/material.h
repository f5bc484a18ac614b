#pragma once
// Materials: named float parameters that change how an image is drawn (the shine band).
// Parameters are addressed by an identifier obtained once from the name, as shaders are.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class Material {
 public:
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}

  // The identifier of a parameter name; the same name gives the same identifier everywhere.
  static int PropertyToID(std::string_view name);
  static std::string_view PropertyName(int id);

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  float GetFloat(int id, float fallback = 0) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(int id) const { return floats_.count(id) != 0; }
  const std::string& Name() const { return name_; }
  const std::map<int, float>& Floats() const { return floats_; }

 private:
  std::string name_;
  std::map<int, float> floats_;
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tw
