// The scene registry, switching and building.

#include "platform/core/runtime.h"

namespace tw {

namespace {

void ExpireTree(SceneObject& object, const auto& expire) {
  for (auto& c : object.Components()) expire(*c);
  for (auto& child : object.Children()) ExpireTree(*child, expire);
  expire(object);
}

}  // namespace

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [name, builder] : scenes_) names.push_back(name);
  return names;
}

void Runtime::OpenScene(std::string_view name) {
  if (!HasScene(name)) {
    Warn("OpenScene: no scene named '" + std::string(name) + "'");
    return;
  }
  pendingScene_ = std::string(name);
  if (!inFrame_ && callDepth_ == 0) ApplyPendingSwitch();
}

void Runtime::EndCall() {
  if (--callDepth_ > 0 || inFrame_) return;
  ApplyPendingSwitch();
}

void Runtime::ApplyPendingSwitch() {
  // A scene whose creation hooks open another one is followed, a few times at most: a pair of
  // scenes opening each other must not hang the game.
  constexpr int kMaxChainedSwitches = 8;
  for (int i = 0; !pendingScene_.empty(); ++i) {
    std::string next = std::exchange(pendingScene_, {});
    if (i == kMaxChainedSwitches) {
      Warn("OpenScene: scenes keep opening other scenes; '" + next + "' is not opened");
      return;
    }
    SwitchScene(next);
  }
}

void Runtime::SwitchScene(const std::string& name) {
  SwitchGuard guard(*this);
  std::vector<std::unique_ptr<SceneObject>> old = tree_.TakeSceneRoots();
  for (auto& root : old) tree_.Teardown(*root);
  // Code that opened the scene from outside a frame may still run on these objects when this
  // returns: they stop now and are freed at the next frame's end.
  for (auto& root : old) {
    ExpireTree(*root, [](Trackable& t) { t.Expire(); });
    retired_.push_back(std::move(root));
  }
  sceneName_ = name;
  auto it = scenes_.find(name);
  Build([&] {
    try {
      it->second(*this);
    } catch (const std::exception& e) {
      Warn("scene '" + name + "': its builder threw: " + e.what());
    }
  });
  MarkLayoutDirty();
}

void Runtime::Build(const std::function<void()>& build) {
  SwitchGuard guard(*this);
  // Released however the builder ends, so that hooks never stay held.
  struct Held {
    Hierarchy& tree;
    explicit Held(Hierarchy& t) : tree(t) { tree.HoldHooks(); }
    ~Held() { tree.ReleaseHooks(); }
  } held(tree_);
  try {
    build();
  } catch (const std::exception& e) {
    Warn(std::string("Build: the builder threw: ") + e.what());
  } catch (...) {
    Warn("Build: the builder threw an exception that is not a std::exception");
  }
}

}  // namespace tw
