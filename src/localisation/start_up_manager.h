#pragma once
// The start-up sequence: settles the language of the run, has its string table loaded and opens
// the play scene once the table is ready. Driven by its start and frame hooks alone.
//
//   RetrieveLanguage          a stored language goes straight to loading; with none stored the
//                             language menu is shown (no menu: the application quits)
//   PendingLanguageSelection  waits for the menu's LanguageSelected, which stores the choice
//   LoadLanguageData          starts the load in one frame, then opens `sceneToLoad` once ready
//
// A stored index that names no table (never written by the game) counts as nothing stored, so the
// player is asked again instead of being left on a start-up screen that cannot go on. A table that
// is missing or cannot be read ends as an empty ready table all the same, with a warning that
// names the file.

#include <cstdint>
#include <string>
#include <vector>

#include "localisation/localization_manager.h"
#include "localisation/menu_select_language.h"
#include "platform/core/component.h"

namespace tw {

class StartUpManager : public Component {
  TW_COMPONENT(StartUpManager, Component)
 public:
  enum class Status : std::int32_t {
    RetrieveLanguage = 0,
    PendingLanguageSelection = 1,
    LoadLanguageData = 2,
    StartUpCompleted = 3,
  };

  // The preference-store key of the language index: the localisation manager's own.
  static inline const std::string& SCREENLANG = LocalizationManager::SCREENLANG;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  Status GetStatus() const { return startupManagerStatus; }
  int GetRetrievedScreenLang() const { return retrievedScreenLang; }

  // Editor-set.
  std::string sceneToLoad = "Matcher";
  Ref<MenuSelectLanguage> menuSelectLanguage;
  // The string-table file of each language index.
  std::vector<std::string> langJSONFiles = {"Tarnwell_en.json", "Tarnwell_zh.json",
                                            "Tarnwell_jp.json"};

 private:
  void RetrieveLanguage();
  void LoadLanguageData();
  // The listener on the menu's LanguageSelected.
  void LanguageChosen();
  void SaveAndAssignLanguagePrefs(int language);
  // Android only: the screen never dims while the game runs.
  void DisableScreenDimming();
  bool NamesATable(int language) const;
  void ReportMissingTable(const std::string& fileName);

  int retrievedScreenLang = -1;
  Status startupManagerStatus = Status::RetrieveLanguage;
  bool loadingLocalizedLang = false;

  Event::ListenerId choiceListener_ = 0;
  bool sceneRequested_ = false;
};

}  // namespace tw
