/*
 * Wraps a preference store so that what it commits also reaches the browser's own storage. Set and
 * DeleteKey pass through and raise a flag; a commit that stored them lowers it and starts an
 * asynchronous FS.syncfs. One sync runs at a time, and requests made meanwhile are folded into a
 * single repeat. The `live` pointer lets MakeBrowserStoreDurable reach the wrapper made last.
 */
#include "platform/backend/web/web_store.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace tw {

namespace {

// clang-format off
EM_JS(int, StorageWasRefused, (), {
  return Module["tarnwellStorageRefused"] ? 1 : 0;
});

// One write-back at a time; a commit during one asks for another after it.
EM_JS(void, WriteBack, (), {
  var page = Module["tarnwellPage"];
  if (Module.tarnwellSyncing) { Module.tarnwellSyncAgain = true; return; }
  Module.tarnwellSyncing = true;
  FS.syncfs(false, function (error) {
    Module.tarnwellSyncing = false;
    // The player is told of a failure once per page load, while `synced` below hears the outcome
    // of each sync.
    if (error && !Module.tarnwellSyncFailed) {
      Module.tarnwellSyncFailed = true;
      if (page && page.line) page.line("The browser refuses to keep more: results from now on will not be kept.");
    }
    if (page && page.synced) page.synced(!error);
    // A flag, not a count: three commits during one sync cause one repeat. The syncing mark is
    // already down here, or the repeat would only ask for another.
    if (Module.tarnwellSyncAgain) { Module.tarnwellSyncAgain = false; _tarnwell_write_back_again(); }
  });
});
// clang-format on

class KeptStore;
KeptStore* live = nullptr;  // the one the game runs on, if it runs on one

class KeptStore final : public PreferenceStore {
 public:
  explicit KeptStore(std::unique_ptr<PreferenceStore> store) : store_(std::move(store)) {
    live = this;
  }
  ~KeptStore() override {
    // A store made later may have taken the pointer over; destroying the older one must not clear
    // it.
    if (live == this) live = nullptr;
  }
  KeptStore(const KeptStore&) = delete;
  KeptStore& operator=(const KeptStore&) = delete;

  std::optional<PreferenceValue> Get(const std::string& key) const override {
    return store_->Get(key);
  }
  void Set(const std::string& key, PreferenceValue value) override {
    store_->Set(key, std::move(value));
    changed_ = true;
  }
  void DeleteKey(const std::string& key) override {
    store_->DeleteKey(key);
    changed_ = true;
  }
  std::vector<std::string> Keys() const override { return store_->Keys(); }
  CommitResult Commit() override {
    CommitResult result = store_->Commit();
    // A commit that could not store leaves the flag up, so the next one that succeeds still writes
    // the folder back.
    if (changed_ && result.stored) {
      changed_ = false;
      WriteBack();
    }
    return result;
  }
  // What waits is committed, and the folder written back whether or not this store changed it.
  void MakeDurable() {
    if (store_->Commit().stored) changed_ = false;
    WriteBack();
  }
  bool IsStored(const std::string& key) const override { return store_->IsStored(key); }
  bool IsReadable() const override { return store_->IsReadable(); }
  void BeginReads() const override { store_->BeginReads(); }
  void EndReads() const override { store_->EndReads(); }

 private:
  std::unique_ptr<PreferenceStore> store_;
  bool changed_ = false;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tarnwell_write_back_again() {
  WriteBack();
}

void MakeBrowserStoreDurable() {
  if (live) live->MakeDurable();
}

bool BrowserStorageRefused() {
  return StorageWasRefused() != 0;
}

std::unique_ptr<PreferenceStore> KeptInBrowser(std::unique_ptr<PreferenceStore> store) {
  return std::make_unique<KeptStore>(std::move(store));
}

}  // namespace tw
