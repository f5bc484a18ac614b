#pragma once
// The string table of the run's language, and the stored language choice.
//
// One manager lives from the start-up scene on and survives scene switches; `instance` names it
// (and tests false once it is gone; see platform/core/singleton.h). Users check `instance` before
// every look-up.
//
// Loading: LoadLocalizedText(fileName) reads the file from the application's data folder, or
// fetches it with a web request when that folder is a URL, and GetIsReady() turns true once the
// table is complete. A table ends ready whatever happens: a missing file leaves it empty without a
// word; a damaged file or a failed request leaves whatever could be read and writes one line that
// names the file and the fault to standard error (a warning of the debug log, which the
// driver's `warnings` hands over). A known format text with a placeholder or brace the formatter
// cannot fill is such a fault too; the text is still used, shown as the formatter leaves it.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/component.h"
#include "platform/core/singleton.h"

namespace tw {

class PreferenceStore;

class LocalizationManager : public Component {
  TW_COMPONENT(LocalizationManager, Component)

 public:
  static inline SingletonSlot<LocalizationManager> instance;
  // The preference-store key of the language index (0 English, 1 Chinese, 2 Japanese).
  static inline const std::string SCREENLANG = "Screen_Language";

  // The stored language index, or -1 when none is stored.
  static void RetrieveLanguagePrefs(const PreferenceStore& prefs, int& r_lang);
  static void SaveLanguagePrefs(PreferenceStore& prefs, int r_lang);
  static void ClearLanguagePrefs(PreferenceStore& prefs);

  // Replaces the table with the one in `fileName`. A load still in progress is abandoned.
  void LoadLocalizedText(const std::string& fileName);
  bool ContainLocalizedValue(const std::string& key) const;
  // The text for `key`, or `key` itself when the table has none.
  std::string GetLocalizedValue(const std::string& key) const;
  // True when the file listed `key` without a text: a label then keeps what it shows.
  bool IsListedWithoutText(const std::string& key) const;

  void SetLanuageIndex(int val) { languageIndex = val; }
  int GetLanguageIndex() const { return languageIndex; }
  bool GetIsReady() const { return isReady; }
  // The line that names the loaded file and what was wrong with it ("" when nothing was); the
  // manager warns with it once the table is read, and a caller may print it where it likes.
  std::string FaultReport() const;

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;

 private:
  Routine LoadJSON(std::string path);
  Routine WaitAndParseJSON();
  Routine WaitParsing();
  void StopLoading();
  void FillTable();
  void NoteUnfillableFormats();
  void ReportFaults();

  int languageIndex = 0;
  std::unordered_map<std::string, std::string> localizedText;
  bool isReady = false;
  std::string dataAsJson;
  bool jsonLoaded = false;
  bool jsonParsed = false;

  // Keys whose element had no text; kept out of `localizedText` so that look-ups treat them as
  // absent.
  std::unordered_set<std::string> keysWithoutText;
  std::string loadingPath;
  std::vector<std::string> faults;
  RoutineId loadRoutines[3] = {0, 0, 0};
};

}  // namespace tw
