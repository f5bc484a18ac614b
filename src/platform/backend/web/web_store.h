#pragma once
// The preference store kept in the browser: its file lives in a folder the page backs with
// IndexedDB and reads in before the game starts (packaging/web/index.html); after each commit that
// changed something the folder is written back, so a reload or a later visit finds it. Where the
// browser refused the storage (a private window, a blocked site, a full quota) the page knows it,
// and the game runs on a store in memory.

#include <memory>

#include "platform/core/preference_store.h"

namespace tw {

// The folder the page mounts.
inline constexpr const char* kBrowserStoreFolder = "/prefs";

// Whether the page could not read the folder in from the browser's storage.
bool BrowserStorageRefused();

// `store`, with its folder written back to the browser after each commit that stored changes.
std::unique_ptr<PreferenceStore> KeptInBrowser(std::unique_ptr<PreferenceStore> store);

// Commits what the kept store still holds and writes its folder back now (the page is being
// hidden, and a phone may end a hidden page without warning). Nothing without a kept store.
void MakeBrowserStoreDurable();

}  // namespace tw
