#pragma once
// Run-time listeners of an event: callbacks added by code, each with an id to remove it by.
//
// A listener may add or remove listeners, or delete the object that owns the event, while the
// event is being raised. So raising works on the listeners present when it began, skips one removed
// meanwhile, and holds the list itself alive until the last call has returned.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

template <class... Args>
class ListenerList {
  struct Entry {
    int id;
    std::function<void(Args...)> call;
  };
  struct State {
    std::vector<Entry> entries;
    int nextId = 1;
  };

 public:
  using Id = int;
  using Callback = std::function<void(Args...)>;

  ListenerList() = default;
  // Run-time listeners belong to the event they were added to: a copy starts without them.
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&) {
    Clear();
    return *this;
  }

  Id Add(Callback callback) {
    if (!state_) state_ = std::make_shared<State>();
    Id id = state_->nextId++;
    state_->entries.push_back({id, std::move(callback)});
    return id;
  }
  void Remove(Id id) {
    if (state_) std::erase_if(state_->entries, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    if (state_) state_->entries.clear();
  }
  int Count() const { return state_ ? int(state_->entries.size()) : 0; }

  // Taken before anything of the raise runs; Run() touches nothing of the owner of this list.
  class Raise {
   public:
    void Run(Args... args) {
      if (!state_) return;
      for (Entry& e : snapshot_) {
        bool stillThere = std::any_of(state_->entries.begin(), state_->entries.end(),
                                      [&](const Entry& r) { return r.id == e.id; });
        if (stillThere) e.call(args...);
      }
    }

   private:
    friend class ListenerList;
    std::shared_ptr<State> state_;
    std::vector<Entry> snapshot_;
  };
  Raise BeginRaise() const {
    Raise raise;
    raise.state_ = state_;
    if (state_) raise.snapshot_ = state_->entries;
    return raise;
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tw
