// The frame: one function per step, called in the order runtime.h gives.

#include "platform/core/runtime.h"

namespace tw {

void Runtime::SetFrameStep(FrameStep step, std::function<void()> run) {
  steps_[int(step)] = std::move(run);
}

void Runtime::RunFrame(double delta, double realElapsed) {
  // Restored however the frame ends, so that a fault cannot leave every later switch waiting.
  struct InFrame {
    bool& flag;
    bool was;
    explicit InFrame(bool& f) : flag(f), was(f) { flag = true; }
    ~InFrame() { flag = was; }
  } inFrame(inFrame_);
  Running running(*this);
  clock_.Advance(delta, realElapsed);
  // The order is the engine's contract with the game; see runtime.h.
  RunStep(FrameStep::Device, "device");
  RunStep(FrameStep::Input, "input");
  RunStartHooks();
  RunFrameHooks();
  RunRoutines(false);
  RunLateFrameHooks();
  RunStep(FrameStep::Layout, "layout");
  RunStep(FrameStep::Draw, "drawing");
  RunRoutines(true);
  // Deletion comes last so that everything a frame's code could still reach stays valid
  // until that code has run.
  RunDeferredDestroys();
  CommitPreferences();
}

void Runtime::RunStep(FrameStep step, std::string_view name) {
  if (!steps_[int(step)]) return;
  try {
    steps_[int(step)]();
  } catch (const std::exception& e) {
    Warn("the frame's " + std::string(name) + " step threw: " + e.what());
  } catch (...) {
    Warn("the frame's " + std::string(name) + " step threw");
  }
}

const std::vector<Component*>& Runtime::ShownComponents() {
  const std::uint64_t structure = tree_.Version();
  if (shownVersion_ == structure) return shownComponents_;
  shownComponents_.clear();
  for (SceneObject* root : Roots()) CollectShownComponents(*root, shownComponents_);
  shownVersion_ = structure;
  return shownComponents_;
}

void Runtime::RunStartHooks() {
  tree_.RunStartHooks();
}

template <void (Component::*Hook)()>
void Runtime::RunShownHooks(std::string_view name) {
  // Hooks may show, hide, add or copy objects, so they run over the list as it was. The list is
  // lent to the run rather than copied, and given back when the hooks changed nothing.
  ShownComponents();
  const std::uint64_t version = shownVersion_;
  hookSnapshot_.swap(shownComponents_);
  shownVersion_ = ~0ull;  // asked for meanwhile, the list is collected anew
  for (Component* c : hookSnapshot_)
    if (c->HasStarted() && IsLive(*c)) CallHook(*c, name, [c] { (c->*Hook)(); });
  if (shownVersion_ == ~0ull && tree_.Version() == version) {
    hookSnapshot_.swap(shownComponents_);
    shownVersion_ = version;
  }
}

void Runtime::RunFrameHooks() {
  RunShownHooks<&Component::OnFrame>("OnFrame");
}

void Runtime::RunRoutines(bool endOfFrame) {
  routines_.RunDue(endOfFrame);
}

void Runtime::RunLateFrameHooks() {
  RunShownHooks<&Component::OnLateFrame>("OnLateFrame");
}

void Runtime::RunDeferredDestroys() {
  tree_.DeleteDestroyed();
  ApplyPendingSwitch();
  // Nothing runs on a replaced scene at the end of a frame.
  retired_.clear();
}

void Runtime::CommitPreferences() {
  prefs_->Commit();
}

}  // namespace tw
