#pragma once
// The runtime's clock. The runtime advances it once per frame with the frame's real delta; tests
// and the driver choose that delta. Nothing here reads the wall clock.

#include <cstdint>
#include <set>

namespace tw {

class Clock {
 public:
  // Scaled delta of the current frame: real delta times the time scale.
  float DeltaTime() const { return float(deltaTime_); }
  float UnscaledDeltaTime() const { return float(unscaledDeltaTime_); }
  // Scaled seconds since start-up.
  double Time() const { return time_; }
  // Real seconds since start-up.
  double RealtimeSinceStartup() const { return realtime_; }
  // 0 while anything holds scaled time, else the scale set.
  float TimeScale() const { return holders_.empty() ? timeScale_ : 0; }
  // The scale time runs at once nothing holds it.
  float FreeTimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Holds on scaled time. Scaled time stands still while any holder holds it, and runs at the
  // scale set once the last lets go, so one that lets go never starts time under another that
  // still holds it. A holder is known by its address: holding twice is holding once, letting go
  // of what is not held does nothing. A holder lets go before it is destroyed.
  void Hold(const void* holder) { holders_.insert(holder); }
  void Release(const void* holder) { holders_.erase(holder); }
  bool IsHeldBy(const void* holder) const { return holders_.contains(holder); }
  std::uint64_t FrameCount() const { return frameCount_; }

  // The longest frame delta a window loop passes on: a longer stall (a window drag, a slow disk)
  // counts as this much, so that timers do not jump; real time still counts all of it.
  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds) {
    if (seconds > 0) maximumDeltaTime_ = seconds;
  }

  // A frame of `delta` seconds while `realElapsed` seconds of real time went by.
  void Advance(double delta, double realElapsed) {
    if (!(delta > 0)) delta = 0;
    if (!(realElapsed > 0)) realElapsed = 0;
    unscaledDeltaTime_ = delta;
    deltaTime_ = delta * TimeScale();
    realtime_ += realElapsed;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realtime_ = 0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  float timeScale_ = 1;
  std::set<const void*> holders_;
  std::uint64_t frameCount_ = 0;
};

}  // namespace tw
