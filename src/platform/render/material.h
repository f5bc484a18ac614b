#pragma once
// Materials: named float parameters that change how an image is drawn (the shine band).
// Parameters are addressed by an identifier obtained once from the name, as shaders are.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class Material {
 public:
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}
  Material(const Material& other) : name_(other.name_), floats_(other.floats_) {}
  Material& operator=(const Material& other) {
    name_ = other.name_;
    floats_ = other.floats_;
    version_ = NextVersion();
    return *this;
  }

  // The identifier of a parameter name; the same name gives the same identifier everywhere.
  static int PropertyToID(std::string_view name);
  static std::string_view PropertyName(int id);

  void SetFloat(int id, float value) {
    auto [it, added] = floats_.try_emplace(id, value);
    if (!added && it->second == value) return;
    it->second = value;
    version_ = NextVersion();
  }
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  float GetFloat(int id, float fallback = 0) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(int id) const { return floats_.count(id) != 0; }
  const std::string& Name() const { return name_; }
  const std::map<int, float>& Floats() const { return floats_; }
  // Changes whenever a parameter does, and differs between any two materials the process made:
  // what was drawn with one can be told apart from what would be drawn now without reading it.
  std::uint64_t Version() const { return version_; }

 private:
  static std::uint64_t NextVersion();

  std::string name_;
  std::map<int, float> floats_;
  std::uint64_t version_ = NextVersion();
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tw
