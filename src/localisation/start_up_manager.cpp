#include "localisation/start_up_manager.h"

#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/io/files.h"

namespace tw {

void StartUpManager::Fields(FieldVisitor& v) {
  v.Field("sceneToLoad", sceneToLoad);
  v.Field("menuSelectLanguage", menuSelectLanguage);
  v.Field("langJSONFiles", langJSONFiles);
  v.Field("retrievedScreenLang", retrievedScreenLang);
  v.Enum("startupManagerStatus", startupManagerStatus,
         {"RetrieveLanguage", "PendingLanguageSelection", "LoadLanguageData", "StartUpCompleted"});
  v.Field("loadingLocalizedLang", loadingLocalizedLang);
}

void StartUpManager::OnStart() {
  if (menuSelectLanguage) menuSelectLanguage->ShowMenu(false);
  DisableScreenDimming();
  startupManagerStatus = Status::RetrieveLanguage;
}

void StartUpManager::OnFrame() {
  switch (startupManagerStatus) {
    case Status::RetrieveLanguage:
      RetrieveLanguage();
      break;
    case Status::LoadLanguageData:
      LoadLanguageData();
      break;
    case Status::PendingLanguageSelection:  // the choice moves the sequence on
    case Status::StartUpCompleted:
      break;
  }
}

void StartUpManager::RetrieveLanguage() {
  retrievedScreenLang = -1;
  LocalizationManager::RetrieveLanguagePrefs(GetRuntime().Prefs(), retrievedScreenLang);
  if (NamesATable(retrievedScreenLang)) {
    startupManagerStatus = Status::LoadLanguageData;
    loadingLocalizedLang = false;
    return;
  }
  retrievedScreenLang = -1;
  if (!menuSelectLanguage) {
    Application::Get(GetRuntime()).Quit();
  } else {
    // Asked again after a choice that named no table: one listener is enough.
    if (choiceListener_ != 0) menuSelectLanguage->LanguageSelected.RemoveListener(choiceListener_);
    Ref<StartUpManager> self(this);
    choiceListener_ = menuSelectLanguage->LanguageSelected.AddListener([self] {
      if (self) self->LanguageChosen();
    });
    menuSelectLanguage->ShowMenu(true);
  }
  startupManagerStatus = Status::PendingLanguageSelection;
}

void StartUpManager::LoadLanguageData() {
  LocalizationManager* manager = LocalizationManager::instance.get();
  if (!loadingLocalizedLang) {
    if (!NamesATable(retrievedScreenLang)) {
      // Only a choice from outside the menu's buttons gets here; ask again.
      startupManagerStatus = Status::RetrieveLanguage;
      return;
    }
    const std::string& fileName = langJSONFiles[size_t(retrievedScreenLang)];
    if (manager) {
      manager->SetLanuageIndex(retrievedScreenLang);
      manager->LoadLocalizedText(fileName);
    }
    ReportMissingTable(fileName);
    loadingLocalizedLang = true;
    return;
  }
  // Without a manager there is nothing to wait for: the play scene speaks its English.
  if (manager && !manager->GetIsReady()) return;
  // Asked every frame until the switch happens; a name the runtime does not know is reported by
  // it once, not every frame.
  Runtime& runtime = GetRuntime();
  if (sceneRequested_ && !runtime.HasScene(sceneToLoad)) return;
  sceneRequested_ = true;
  runtime.OpenScene(sceneToLoad);
}

void StartUpManager::LanguageChosen() {
  if (!menuSelectLanguage) return;
  SaveAndAssignLanguagePrefs(menuSelectLanguage->GetLanguageSelected());
  startupManagerStatus = Status::LoadLanguageData;
  loadingLocalizedLang = false;
}

void StartUpManager::SaveAndAssignLanguagePrefs(int language) {
  retrievedScreenLang = language;
  LocalizationManager::SaveLanguagePrefs(GetRuntime().Prefs(), language);
}

void StartUpManager::DisableScreenDimming() {
  if (Application::Get(GetRuntime()).Platform() != RuntimePlatform::Android) return;
  if (Screen* screen = GetRuntime().GetService<Screen>())
    screen->SetSleepTimeout(Screen::kNeverSleep);
}

void StartUpManager::ReportMissingTable(const std::string& fileName) {
  // The manager takes a missing file as an empty table without a word; for the table of the run
  // it is an installation fault, and the player would see keys in place of texts.
  const std::string path = PathCombine(Application::Get(GetRuntime()).DataPath(), fileName);
  if (path.find("://") != std::string::npos || FileExists(path)) return;
  GetRuntime().Log().Warn("StartUpManager: no string table at " + path +
                          " (texts show in English or as their keys)");
}

bool StartUpManager::NamesATable(int language) const {
  return language >= 0 && size_t(language) < langJSONFiles.size();
}

}  // namespace tw
