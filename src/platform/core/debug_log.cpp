/*
 * Keeps log lines and warnings in two separate bounded lists, each dropping its oldest entry when
 * full. Echoing comes before storing, because storing moves the text away.
 */
#include "platform/core/debug_log.h"

#include <cstdio>

namespace tw {

void DebugLog::Log(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  // Bounded so that a log nobody reads cannot grow without end.
  constexpr size_t kMaxLines = 10000;
  // With 10000 lines held, the next one pushes out the first, so the count stays at 10000.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
}

void DebugLog::Warn(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  constexpr size_t kMaxWarnings = 1000;
  if (warnings_.size() >= kMaxWarnings) warnings_.erase(warnings_.begin());
  warnings_.push_back(std::move(line));
}

void WarnOrPrint(const std::function<void(std::string)>& sink, std::string line) {
  if (sink)
    sink(std::move(line));
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> DebugLog::TakeLines() {
  std::vector<std::string> taken;
  // The swap leaves the log empty without copying a string.
  taken.swap(lines_);
  return taken;
}

}  // namespace tw
