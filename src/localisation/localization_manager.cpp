/*
 * Loads a string table from a file or a web address into a map and answers look-ups from it; it
 * also keeps the chosen language index in the preferences. A load is a chain of three routines:
 * one fetches the text, the next parses it into the map, the last marks the manager ready. They
 * hand over through shared flags, so a new load has to stop the old chain and reset the flags
 * before it starts its own. Faults are gathered along the way and logged as one line, and a load
 * that fails still ends ready.
 */
#include "localisation/localization_manager.h"

#include <algorithm>
#include <filesystem>

#include "localisation/localization_data.h"
#include "localisation/localization_keys.h"
#include "platform/core/preference_store.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/io/web_request.h"
#include "platform/text/format.h"

namespace tw {

namespace {

bool IsUrl(const std::string& path) {
  return path.find("://") != std::string::npos;
}

// One entry of the table as the field visitor sees it.
struct TableEntry {
  std::string key;
  std::string value;
  void Fields(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("value", value);
  }
};

}  // namespace

// ---- the stored language ----

void LocalizationManager::RetrieveLanguagePrefs(const PreferenceStore& prefs, int& r_lang) {
  // The fallback of -1 lets a caller tell that no language is stored from a stored index of 0.
  r_lang = prefs.GetInt(SCREENLANG, -1);
}

void LocalizationManager::SaveLanguagePrefs(PreferenceStore& prefs, int r_lang) {
  prefs.SetInt(SCREENLANG, r_lang);
}

void LocalizationManager::ClearLanguagePrefs(PreferenceStore& prefs) {
  prefs.DeleteKey(SCREENLANG);
}

// ---- lifecycle ----

void LocalizationManager::OnCreate() {
  ClaimSingleton(*this);
}

void LocalizationManager::Fields(FieldVisitor& v) {
  v.Field("languageIndex", languageIndex);
  // The table is shown as a list sorted by key, for stable output; it is a copy because
  // visitors only read it.
  std::vector<TableEntry> table;
  table.reserve(localizedText.size());
  for (const auto& [key, value] : localizedText) table.push_back({key, value});
  std::sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.key < b.key; });
  v.Field("localizedText", table);
  v.Field("isReady", isReady);
  v.Field("dataAsJson", dataAsJson);
  v.Field("jsonLoaded", jsonLoaded);
  v.Field("jsonParsed", jsonParsed);
}

// ---- loading ----

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  if (!loadingPath.empty() && !isReady)
    GetRuntime().Log().Warn("LocalizationManager: loading " + loadingPath + " abandoned for " +
                            fileName);
  // Stopping comes before the reset: an old routine left running would take the new flags for its
  // own and could put its text into the new table.
  StopLoading();
  isReady = false;
  localizedText.clear();
  keysWithoutText.clear();
  faults.clear();
  dataAsJson.clear();
  jsonLoaded = false;
  jsonParsed = false;

  const std::string path = PathCombine(Application::Get(GetRuntime()).DataPath(), fileName);
  loadingPath = path;
  if (FileExists(path) || IsUrl(path)) {
    // Each later routine waits for a flag set by the one before, so the chain does not depend on
    // which of them runs first in a frame. The ids are kept for StopLoading.
    loadRoutines[0] = StartRoutine(LoadJSON(path));
    loadRoutines[1] = StartRoutine(WaitAndParseJSON());
    loadRoutines[2] = StartRoutine(WaitParsing());
    return;
  }
  // With neither a file nor an address there is nothing to wait for: the manager is ready at once
  // with an empty table, and look-ups return their keys.
  isReady = true;
}

void LocalizationManager::StopLoading() {
  for (RoutineId& id : loadRoutines) {
    // An id stays stored after its routine has ended, so this may also name a finished one; 0
    // marks an unused slot.
    if (id != 0) StopRoutine(id);
    id = 0;
  }
}

// The path is taken by value because the routine outlives the call that starts it; a reference to
// the caller's local string would dangle after the first wait.
Routine LocalizationManager::LoadJSON(std::string path) {
  if (IsUrl(path)) {
    std::shared_ptr<WebRequest> request = WebRequest::Get(path);
    while (!request->IsDone()) co_await WaitForNextFrame();
    // An error page is no string table; keep the fault rather than parse it.
    if (request->Succeeded())
      dataAsJson = request->Text();
    else
      faults.push_back("request failed (" + request->Error() + ")");
  } else if (std::error_code ec;
             std::filesystem::file_size(path, ec) > kMaxLocalizationBytes && !ec) {
    // When the size cannot be read, file_size returns the largest value and sets ec; testing ec
    // after the comparison keeps that from counting as too large, and the read below decides
    // instead.
    faults.push_back("larger than 4 MB (" + std::to_string(std::filesystem::file_size(path, ec)) +
                     " bytes), not read");
  } else if (std::optional<std::string> text = ReadAllText(path)) {
    dataAsJson = std::move(*text);
  } else {
    faults.push_back("cannot be read");
  }
  // Set after a failure as well, or the two waiting routines would never finish.
  jsonLoaded = true;
}

Routine LocalizationManager::WaitAndParseJSON() {
  while (!jsonLoaded) co_await WaitForNextFrame();
  FillTable();
  jsonParsed = true;
}

Routine LocalizationManager::WaitParsing() {
  while (!jsonParsed) co_await WaitForNextFrame();
  isReady = true;
}

void LocalizationManager::FillTable() {
  // A fault so far means the text never arrived: there is nothing to parse.
  if (faults.empty()) {
    LocalizationData data = ParseLocalizationData(dataAsJson, faults);
    for (LocalizationItem& item : data.items) {
      // Both containers are checked so that the first mention wins even without a text: a key
      // listed first with no value and later with "x" stays without text, and the later one is
      // reported.
      if (localizedText.contains(item.key) || keysWithoutText.contains(item.key)) {
        faults.push_back("key \"" + item.key + "\" repeated, the first kept");
      } else if (item.value) {
        localizedText.emplace(std::move(item.key), std::move(*item.value));
      } else {
        keysWithoutText.insert(std::move(item.key));
      }
    }
    NoteUnfillableFormats();
  }
  ReportFaults();
}

void LocalizationManager::NoteUnfillableFormats() {
  // Each text is shown as the formatter leaves it; the table is named once here, not at each use.
  for (const LocalizationKey& known : KnownLocalizationKeys()) {
    if (known.use != TextUse::Format) continue;
    auto it = localizedText.find(std::string(known.key));
    // A known key that the table lacks is passed over here without a fault.
    if (it == localizedText.end()) continue;
    const std::vector<std::string> found = FormatFaults(it->second, ArgumentCount(known));
    if (found.empty()) continue;
    std::string fault = "key \"" + it->first + "\": " + found.front();
    // A text adds one fault however many it has: with three found, the first is spelt out,
    // followed by "(and 2 more)".
    if (found.size() > 1) fault += " (and " + std::to_string(found.size() - 1) + " more)";
    faults.push_back(std::move(fault));
  }
}

void LocalizationManager::ReportFaults() {
  if (!faults.empty()) GetRuntime().Log().Warn(FaultReport());
}

std::string LocalizationManager::FaultReport() const {
  if (faults.empty()) return "";
  constexpr std::size_t kShown = 3;  // enough to find the first faults; the count tells the rest
  std::string line = "LocalizationManager: " + loadingPath + ": ";
  for (std::size_t i = 0; i < faults.size() && i < kShown; ++i) line += (i ? "; " : "") + faults[i];
  // Five faults with twelve texts kept read "a; b; c; and 2 more (12 texts loaded)".
  if (faults.size() > kShown) line += "; and " + std::to_string(faults.size() - kShown) + " more";
  const std::size_t kept = localizedText.size();
  line += " (" + std::to_string(kept) + (kept == 1 ? " text" : " texts") + " loaded)";
  return line;
}

// ---- look-ups ----

bool LocalizationManager::ContainLocalizedValue(const std::string& key) const {
  return localizedText.contains(key);
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
  auto it = localizedText.find(key);
  // A missing key comes back as its own text, so a gap in the table shows up as the key's name.
  return it == localizedText.end() ? key : it->second;
}

// Tells a key the table names without a text from one it lacks altogether; the other two look-ups
// treat both alike.
bool LocalizationManager::IsListedWithoutText(const std::string& key) const {
  return keysWithoutText.contains(key);
}

}  // namespace tw
