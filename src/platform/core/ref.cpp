#include "platform/core/ref.h"

#include <functional>
#include <thread>

namespace tw {

namespace {
std::size_t ThisThread() {
  return std::hash<std::thread::id>{}(std::this_thread::get_id());
}
}  // namespace

RefCopyWatch::RefCopyWatch() : thread_(ThisThread()) {
  current_.store(this);
}

RefCopyWatch::~RefCopyWatch() {
  current_.store(nullptr);
}

void RefCopyWatch::NoteOnThisThread(const RefBase* copy) {
  RefCopyWatch* watch = current_.load();
  // Other threads' copies are not the watched copy's.
  if (watch && watch->thread_ == ThisThread()) watch->copies_.push_back(copy);
}

}  // namespace tw
