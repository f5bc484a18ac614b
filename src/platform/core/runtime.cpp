#include "platform/core/runtime.h"

#include <algorithm>

namespace tw {

namespace {

// The runtimes alive on this thread, oldest first, and the one whose code runs now.
thread_local std::vector<Runtime*> aliveRuntimes;
thread_local Runtime* runningRuntime = nullptr;

}  // namespace

Runtime::Runtime() : prefs_(std::make_unique<MemoryPreferenceStore>()) {
  aliveRuntimes.push_back(this);
}

Runtime::~Runtime() {
  // Teardown hooks first, while everything still exists, then deletion. Nothing switches now.
  SwitchGuard running(*this);
  pendingScene_.clear();
  tree_.TeardownAndFreeAll();
  retired_.clear();
  services_.clear();
  pendingScene_.clear();  // a teardown hook may have asked for one
  std::erase(aliveRuntimes, this);
}

Runtime* Runtime::Current() {
  if (runningRuntime) return runningRuntime;
  return aliveRuntimes.empty() ? nullptr : aliveRuntimes.back();
}

Runtime::Running::Running(Runtime& runtime) : previous_(std::exchange(runningRuntime, &runtime)) {}

Runtime::Running::~Running() {
  runningRuntime = previous_;
}

Runtime::SwitchGuard::SwitchGuard(Runtime& runtime)
    : runtime_(runtime), previous_(std::exchange(runningRuntime, &runtime)) {
  ++runtime_.callDepth_;
}

Runtime::SwitchGuard::~SwitchGuard() {
  runtime_.EndCall();
  runningRuntime = previous_;
}

void Runtime::ReportHookFault(const Component& c, std::string_view hook, std::string_view what) {
  std::string where = c.HostObject() ? c.Object().Path() : std::string("(no object)");
  Warn(where + ": " + std::string(c.ClassName()) + "." + std::string(hook) +
       " threw: " + std::string(what));
}

// ---- singletons ----

Component* Runtime::SingletonOf(std::type_index type) const {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second.get();
}

void Runtime::SetSingleton(std::type_index type, Component& owner) {
  singletons_[type] = &owner;
}

void Runtime::ClearSingleton(const Component& owner) {
  std::erase_if(singletons_, [&](auto& entry) { return entry.second.get() == &owner; });
}

// ---- services ----

void Runtime::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  if (!store) return;
  store->SetWarningSink(WarningSink());
  prefs_ = std::move(store);
}

}  // namespace tw
