#pragma once
// Lifetime-safe handles to scene things.
//
// Every scene object and component is Trackable. A Ref<T> remembers its target and a weak token
// of it; once the target is deleted the token expires and the Ref tests false. Deletion only
// happens at the end of a frame, so a Ref that tested true stays valid for the rest of the frame.
// (The scene a switch outside a frame replaces expires at once but is freed only at the next
// frame's end, so that code still running on it between frames finds its memory intact.)

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace tw {

class SceneObject;
class Runtime;

class Trackable {
 public:
  Trackable() : token_(std::make_shared<char>(0)) {}
  // A copy is a new thing with its own identity: handles to the original do not follow it.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  std::weak_ptr<char> Token() const { return token_; }

  // The scene object this thing lives on (itself for an object); used to name it by path.
  virtual const SceneObject* HostObject() const = 0;

 private:
  friend class Runtime;
  // Handles test false from now on; the memory stays until its owner frees it.
  void Expire() { token_.reset(); }

  std::shared_ptr<char> token_;
};

class RefBase;

// While one is alive, every handle copy-constructed on its thread is listed. Copying a component
// copies each handle it holds, in its members, lists and records alike, so the list is what its
// Fields() must visit for a copy's references to be remapped. One at a time.
class RefCopyWatch {
 public:
  RefCopyWatch();
  ~RefCopyWatch();
  RefCopyWatch(const RefCopyWatch&) = delete;
  RefCopyWatch& operator=(const RefCopyWatch&) = delete;

  const std::vector<const RefBase*>& Copies() const { return copies_; }

 private:
  friend class RefBase;
  // Cheap while no watch is alive: one load.
  static void Note(const RefBase* copy) {
    if (current_.load(std::memory_order_relaxed)) NoteOnThisThread(copy);
  }
  static void NoteOnThisThread(const RefBase* copy);
  static inline std::atomic<RefCopyWatch*> current_{nullptr};
  std::size_t thread_;
  std::vector<const RefBase*> copies_;
};

// The untyped part of a handle; field visitors and copy remapping work on this.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Trackable* target) { Reset(target); }
  RefBase(const RefBase& other) : target_(other.target_), token_(other.token_) {
    RefCopyWatch::Note(this);
  }
  RefBase(RefBase&&) noexcept = default;
  RefBase& operator=(const RefBase&) = default;
  RefBase& operator=(RefBase&&) noexcept = default;
  ~RefBase() = default;

  Trackable* GetTrackable() const { return token_.expired() ? nullptr : target_; }
  explicit operator bool() const { return GetTrackable() != nullptr; }
  void Reset(Trackable* target = nullptr) {
    target_ = target;
    token_ = target ? target->Token() : std::weak_ptr<char>{};
  }
  bool operator==(const RefBase& other) const { return GetTrackable() == other.GetTrackable(); }

 protected:
  Trackable* target_ = nullptr;
  std::weak_ptr<char> token_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : RefBase(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(GetTrackable()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
};

}  // namespace tw
