// The preference store's value path: any sequence of writes, deletes, commits and reopenings of
// any values. What a commit reports stored must read back exactly, before and after reopening.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_preference_store.h"

namespace {

// Decodes the input into at most 64 steps on eight keys and runs them on a store file beside a
// model made of two maps. Writes and deletes go to the store and to pending; a commit moves what
// was not refused into stored. After a commit or a reopening, check compares the store with stored
// and traps on a difference. Reader gives zeros or a shorter text once its bytes run out.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  bool Empty() const { return size == 0; }
  std::uint8_t Byte() {
    if (!size) return 0;
    --size;
    return *data++;
  }
  template <typename T>
  T Raw() {
    T value{};
    std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
  }
  std::string Text() {
    std::size_t n = Byte() % 32;
    if (n > size) n = size;
    std::string s(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return s;
  }
};

// Floats match by bits or by value, so a NaN equals the same NaN and -0.0 equals 0.0. An int 1 and
// a float 1 differ, being different alternatives.
bool Same(const std::optional<tw::PreferenceValue>& a,
          const std::optional<tw::PreferenceValue>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  const float* fa = std::get_if<float>(&*a);
  const float* fb = std::get_if<float>(&*b);
  if (fa && fb) return std::memcmp(fa, fb, sizeof *fa) == 0 || (*fa == *fb);
  return *a == *b;
}

// The process id keeps fuzzers running side by side off each other's file.
std::string StorePath() {
  static std::string path = [] {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/tarnwell-fuzz-prefs-" + std::to_string(getpid()) + ".sqlite3";
  }();
  return path;
}

// The side files go too, as SQLite could apply a leftover journal to the next database of that
// name.
void Remove(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = StorePath();
  Remove(path);
  Reader in{data, size};
  std::unique_ptr<tw::PreferenceStore> store = tw::SqlitePreferenceStore::Open(path);
  // What the file holds, and what is written but not yet committed.
  std::map<std::string, tw::PreferenceValue> stored;
  // An empty optional marks a delete; a key that is absent has not changed since the last commit.
  std::map<std::string, std::optional<tw::PreferenceValue>> pending;
  auto check = [&] {
    for (const auto& [key, value] : stored)
      if (!pending.contains(key) && !Same(store->Get(key), value)) __builtin_trap();
  };
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    std::string key = "K" + std::to_string(in.Byte() % 8);
    switch (in.Byte() % 6) {
      case 0:
        pending[key] = in.Raw<int>();
        store->Set(key, std::get<int>(*pending[key]));
        break;
      case 1: {
        float f = in.Raw<float>();
        pending[key] = f;
        store->Set(key, f);
        break;
      }
      case 2:
        pending[key] = in.Text();
        store->Set(key, std::get<std::string>(*pending[key]));
        break;
      case 3:
        pending[key] = std::nullopt;
        store->DeleteKey(key);
        break;
      case 4: {
        tw::CommitResult result = store->Commit();
        if (!result.stored) __builtin_trap();  // nothing else holds the file
        for (auto& [k, v] : pending) {
          bool refused = false;
          for (const std::string& r : result.refused) refused = refused || r == k;
          bool nan = v && std::holds_alternative<float>(*v) && std::isnan(std::get<float>(*v));
          if (refused != nan) __builtin_trap();  // exactly the values the file cannot hold
          // A refused key keeps its earlier entry: after 1.5 is committed and NaN refused, check
          // still expects 1.5.
          if (refused) continue;
          if (v)
            stored[k] = *v;
          else
            stored.erase(k);
        }
        pending.clear();
        check();
        break;
      }
      case 5:
        if (!pending.empty()) break;
        // Closed first, because the assignment alone would open the second store while the first
        // still held the file.
        store.reset();
        store = tw::SqlitePreferenceStore::Open(path);
        check();
        break;
    }
  }
  store.reset();
  Remove(path);
  return 0;
}
