/*
 * Runs the start-up scene frame by frame, from the stored language to the opening of the play
 * scene. The first frame settles the language: a stored 0, 1 or 2 is taken, otherwise the menu
 * asks, or the application quits if there is no menu. The next frame starts loading the table, and
 * a later one opens the play scene once the table is ready. The manager holding the table survives
 * the scene change, so its contents can still be checked afterwards. The scene is built in Open,
 * so preferences, data path and platform have to be set before it.
 */
#include "localisation/start_up_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/io/loopback_http_server.h"
#include "platform/io/temp_folder.h"
#include "platform/ui/button.h"

namespace tw {
namespace {

using testing_support::LoopbackHttpServer;
using testing_support::TempFolder;
using Status = StartUpManager::Status;

// What the test's start-up scene holds.
struct Parts {
  bool menu = true;
  // Without it no table can be loaded, and the sequence goes on to the play scene regardless.
  bool localizationManager = true;
  std::string sceneToLoad = "Matcher";
};

// A start-up scene built as the game builds it, over a data folder with three small tables whose
// "LANG" text tells which file was loaded, and a stand-in play scene.
struct StartUpRun {
  // Declared before rt, so the folder outlives the runtime that reads its tables.
  TempFolder data;
  Runtime rt;

  explicit StartUpRun(Parts parts = {}) {
    rt.Log().SetEcho(false);
    Application::Get(rt).SetDataPath(data.Path());
    for (const char* lang : {"en", "zh", "jp"})
      data.Write(std::string("Tarnwell_") + lang + ".json",
                 std::string(R"({"items": [{"key": "LANG", "value": ")") + lang + "\"}]}");
    // parts is captured by value, because the scene is built in Open, when the constructor's
    // argument no longer exists.
    rt.RegisterScene("StartUp", [parts](Runtime& r) {
      if (parts.localizationManager)
        r.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
      // Stays null when the scene has no menu, and is handed to the start-up manager like that.
      MenuSelectLanguage* menu = nullptr;
      if (parts.menu) {
        SceneObject& menuObject = r.CreateObject("MenuSelectLanguage");
        menu = &menuObject.AddComponent<MenuSelectLanguage>();
        menu->btnChinese = &menuObject.AddChild("btnChinese").AddComponent<Button>();
        menu->btnEnglish = &menuObject.AddChild("btnEnglish").AddComponent<Button>();
        menu->btnJapanese = &menuObject.AddChild("btnJapanese").AddComponent<Button>();
      }
      StartUpManager& startUp = r.CreateObject("StartUpManager").AddComponent<StartUpManager>();
      startUp.sceneToLoad = parts.sceneToLoad;
      startUp.menuSelectLanguage = menu;
    });
    rt.RegisterScene("Matcher", [](Runtime& r) { r.CreateObject("PlayScene"); });
  }

  // Writes the preference directly, so a test can plant an index that the game itself does not
  // store.
  void Store(int language) { rt.Prefs().SetInt("Screen_Language", language); }
  // An empty optional tells "nothing stored" apart from a stored -1. The fallback -99 is not
  // reached, since the key is known to exist by then.
  std::optional<int> Stored() {
    if (!rt.Prefs().HasKey("Screen_Language")) return std::nullopt;
    return rt.Prefs().GetInt("Screen_Language", -99);
  }
  void Open() {
    rt.OpenScene("StartUp");
    // Found again at each opening. The references go empty when the play scene replaces this one,
    // and MenuShown then answers false.
    startUp = rt.FindFirst<StartUpManager>();
    menu = rt.FindFirst<MenuSelectLanguage>();
  }
  void Frame() { rt.RunFrame(1.0 / 60); }
  bool MenuShown() const { return menu && menu->IsShown(); }
  bool Quit() { return Application::Get(rt).IsQuitRequested(); }
  LocalizationManager* Strings() const { return LocalizationManager::instance.get(); }
  // Gives "" when there is no manager or no ready table. A ready but empty table gives "LANG",
  // because a missing key answers with itself.
  std::string LoadedLanguage() const {
    return Strings() && Strings()->GetIsReady() ? Strings()->GetLocalizedValue("LANG") : "";
  }
  void Press(const Ref<Button>& button) {
    // A failed assertion leaves only this helper, not the calling test, but it does stop the null
    // button from being used.
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }

  Ref<StartUpManager> startUp;
  Ref<MenuSelectLanguage> menu;
};

TEST(StartUpSequence, EachStartingPointEndsWhereItShould) {
  struct Case {
    const char* name;
    bool menu;
    std::optional<int> stored;
    bool asks;           // the menu is shown and the sequence waits for a choice
    bool quits;          // nothing to ask with: the application ends
    const char* loaded;  // the table loaded without asking, or "" for none
  };
  // An index outside 0..2 is treated like nothing stored: the menu asks, or the application quits
  // without one.
  const Case cases[] = {
      {"nothing stored, with a menu", true, std::nullopt, true, false, ""},
      {"nothing stored, without a menu", false, std::nullopt, false, true, ""},
      {"English stored", true, 0, false, false, "en"},
      {"Chinese stored", true, 1, false, false, "zh"},
      {"Japanese stored", true, 2, false, false, "jp"},
      {"Chinese stored, without a menu", false, 1, false, false, "zh"},
      {"an index never written, 7", true, 7, true, false, ""},
      {"an index never written, -5", true, -5, true, false, ""},
      {"an index never written, without a menu", false, 3, false, true, ""},
      {"minus one stored", true, -1, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartUpRun run({.menu = c.menu});
    // Stored before the scene opens, since the first frame reads it.
    if (c.stored) run.Store(*c.stored);
    run.Open();
    ASSERT_TRUE(run.startUp);

    // Frame 1 settles the language; the menu the scene shows is hidden unless it asks.
    run.Frame();
    EXPECT_EQ(run.MenuShown(), c.asks);
    EXPECT_EQ(run.Quit(), c.quits);
    // Also guards the uses of *c.stored below: each case that loads a table has a stored index.
    const bool loads = *c.loaded != '\0';
    EXPECT_EQ(run.startUp->GetStatus(),
              loads ? Status::LoadLanguageData : Status::PendingLanguageSelection);
    // A stored 7 is not passed on; it reads as -1, the same as no choice.
    EXPECT_EQ(run.startUp->GetRetrievedScreenLang(), loads ? *c.stored : -1);
    if (run.menu) {
      // The start-up manager listens to the menu only while it waits for an answer.
      EXPECT_EQ(run.menu->LanguageSelected.RuntimeListenerCount(), c.asks ? 1 : 0);
    }

    if (loads) {
      // Frame 2 starts the load; a file read directly is ready at once.
      run.Frame();
      EXPECT_EQ(run.LoadedLanguage(), c.loaded);
      EXPECT_EQ(run.Strings()->GetLanguageIndex(), *c.stored);
      // The table is ready within this frame, yet the scene changes only in the next one.
      EXPECT_EQ(run.rt.SceneName(), "StartUp");
      EXPECT_FALSE(run.MenuShown());
      // Frame 3 opens the play scene; the manager and its table go with it.
      run.Frame();
      EXPECT_EQ(run.rt.SceneName(), "Matcher");
      EXPECT_EQ(run.LoadedLanguage(), c.loaded);
    } else {
      // More frames than a load would need, to show that the sequence really waits.
      for (int i = 0; i < 5; ++i) run.Frame();
      EXPECT_EQ(run.rt.SceneName(), "StartUp");
      EXPECT_EQ(run.MenuShown(), c.asks);
      EXPECT_FALSE(run.Strings()->GetIsReady()) << "no table is loaded before a choice";
    }
    // What was stored stays as it was until the player chooses.
    EXPECT_EQ(run.Stored(), c.stored);
  }
}

TEST(StartUpSequence, AChoiceIsStoredAtOnceAndLoadedInTheNextFrame) {
  struct Case {
    const char* button;
    int language;
    const char* loaded;
  };
  for (const Case& c :
       {Case{"English", 0, "en"}, Case{"Chinese", 1, "zh"}, Case{"Japanese", 2, "jp"}}) {
    SCOPED_TRACE(c.button);
    StartUpRun run;
    run.Store(7);  // never written by the game: asked again, then overwritten
    run.Open();
    run.Frame();
    ASSERT_TRUE(run.MenuShown());
    const Ref<Button>& button = std::string(c.button) == "English"   ? run.menu->btnEnglish
                                : std::string(c.button) == "Chinese" ? run.menu->btnChinese
                                                                     : run.menu->btnJapanese;
    // The listener runs inside this call, so the preference, the status and the menu have changed
    // before any further frame.
    run.Press(button);
    EXPECT_EQ(run.Stored(), c.language);
    EXPECT_EQ(run.startUp->GetRetrievedScreenLang(), c.language);
    EXPECT_EQ(run.startUp->GetStatus(), Status::LoadLanguageData);
    EXPECT_FALSE(run.MenuShown());
    EXPECT_FALSE(run.Strings()->GetIsReady()) << "the load waits for the frame hook";
    run.Frame();
    EXPECT_EQ(run.LoadedLanguage(), c.loaded);
    EXPECT_EQ(run.Strings()->GetLanguageIndex(), c.language);
    // The choice was made between frames, so one frame loads the table and this one opens the play
    // scene.
    run.Frame();
    EXPECT_EQ(run.rt.SceneName(), "Matcher");
    EXPECT_EQ(run.LoadedLanguage(), c.loaded);
  }
}

TEST(StartUpSequence, AChoiceThatNamesNoTableAsksAgainWithOneListener) {
  StartUpRun run;
  run.Open();
  run.Frame();
  ASSERT_TRUE(run.MenuShown());
  // Hidden by hand, so that a visible menu at the end proves that the language was asked for
  // again.
  run.menu->ShowMenu(false);
  run.menu->LanguageSelected.Invoke();  // no button pressed: the choice is still -1
  run.Frame();                          // the load step finds no table for it
  run.Frame();                          // and the language is asked for again
  EXPECT_TRUE(run.MenuShown());
  EXPECT_EQ(run.startUp->GetStatus(), Status::PendingLanguageSelection);
  // Asking twice must not leave two listeners, or one press would be handled twice.
  EXPECT_EQ(run.menu->LanguageSelected.RuntimeListenerCount(), 1);
  run.Press(run.menu->btnChinese);
  run.Frame();
  EXPECT_EQ(run.LoadedLanguage(), "zh");
}

TEST(StartUpSequence, AMissingOrDamagedTableStillLeadsToThePlaySceneAndIsNamed) {
  struct Case {
    const char* name;
    // Damages the Chinese table in the folder of one run. A plain function pointer is enough, as
    // the lambdas capture nothing.
    void (*spoil)(const TempFolder&);
    const char* fault;
  };
  const Case cases[] = {
      {"damaged",
       [](const TempFolder& d) { d.Write("Tarnwell_zh.json", R"({"items": [{"key": )"); },
       "not valid JSON"},
      {"missing", [](const TempFolder& d) { std::filesystem::remove(d.File("Tarnwell_zh.json")); },
       "no string table"},
      {"a folder in its place",
       [](const TempFolder& d) {
         std::filesystem::remove(d.File("Tarnwell_zh.json"));
         // The path exists but is no file, and has to be reported like a missing table.
         std::filesystem::create_directory(d.File("Tarnwell_zh.json"));
       },
       "no string table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartUpRun run;
    // Done after the constructor has written the tables and before the scene opens.
    c.spoil(run.data);
    run.Store(1);
    run.Open();
    // The same three frames as with a good table: settle the language, load, open the scene.
    for (int i = 0; i < 3; ++i) run.Frame();
    EXPECT_EQ(run.rt.SceneName(), "Matcher");
    ASSERT_TRUE(run.Strings());
    EXPECT_TRUE(run.Strings()->GetIsReady());
    EXPECT_EQ(run.Strings()->GetLocalizedValue("LANG"), "LANG") << "an empty table: keys show";
    const auto& warnings = run.rt.Log().Warnings();
    // One warning in all, even though several steps of the sequence could notice the bad table.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(run.data.File("Tarnwell_zh.json")), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find(c.fault), std::string::npos) << warnings[0];
  }
}

TEST(StartUpSequence, ATableThatIsReadyFramesLaterOpensThePlaySceneOnlyThen) {
  // The data folder behind a URL, as on the web: the table arrives when the server answers.
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/data/Tarnwell_zh.json", R"({"items": [{"key": "LANG", "value": "zh"}]})");
  server.Hold(true);
  StartUpRun run;
  // Replaces the folder path set by the constructor; it has to come before Open.
  Application::Get(run.rt).SetDataPath(server.Url("/data"));
  run.Store(1);
  run.Open();
  // Thirty frames with the answer held back: the status stays at loading and the scene does not
  // change.
  for (int i = 0; i < 30; ++i) run.Frame();
  ASSERT_EQ(run.rt.SceneName(), "StartUp");
  EXPECT_EQ(run.startUp->GetStatus(), Status::LoadLanguageData);
  ASSERT_TRUE(run.Strings());
  EXPECT_FALSE(run.Strings()->GetIsReady());

  server.Hold(false);
  int frames = 0;
  // Stops in the frame that changes the scene, so the check below sees whether the table was ready
  // at that moment. The limit of 2000 ends a wait that leads nowhere.
  for (; frames < 2000 && run.rt.SceneName() == "StartUp"; ++frames) {
    run.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(run.rt.SceneName(), "Matcher");
  EXPECT_EQ(run.LoadedLanguage(), "zh") << "opened with the table ready";
  EXPECT_TRUE(run.rt.Log().Warnings().empty());
}

TEST(StartUpSequence, WithoutALocalizationManagerThePlaySceneOpensAllTheSame) {
  StartUpRun run({.localizationManager = false});
  run.Store(2);
  run.Open();
  // The usual three frames are enough, so a missing manager is not waited for.
  for (int i = 0; i < 3; ++i) run.Frame();
  EXPECT_EQ(run.rt.SceneName(), "Matcher");
  EXPECT_FALSE(LocalizationManager::instance);
}

TEST(StartUpSequence, AnUnknownPlaySceneIsReportedOnceAndTheStartUpSceneStays) {
  StartUpRun run({.sceneToLoad = "Nowhere"});
  run.Store(0);
  run.Open();
  // The scene is first asked for in the third frame, which leaves seven more in which a repeated
  // warning would show up.
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(run.rt.SceneName(), "StartUp");
  ASSERT_EQ(run.rt.Log().Warnings().size(), 1u);
  EXPECT_NE(run.rt.Log().Warnings()[0].find("Nowhere"), std::string::npos);
}

TEST(StartUpSequence, TheScreenStopsDimmingOnAndroidOnly) {
  for (RuntimePlatform platform :
       {RuntimePlatform::Android, RuntimePlatform::Linux, RuntimePlatform::IPhonePlayer}) {
    SCOPED_TRACE(std::string(RuntimePlatformName(platform)));
    StartUpRun run;
    // The service is replaced before the scene opens, and the reference is kept to read the
    // timeout afterwards.
    Screen& screen = run.rt.SetService(std::make_unique<Screen>());
    Application::Get(run.rt).SetPlatform(platform);
    run.Open();
    run.Frame();
    // On the other two platforms the timeout stays at the system setting.
    EXPECT_EQ(screen.SleepTimeout(),
              platform == RuntimePlatform::Android ? Screen::kNeverSleep : Screen::kSystemSetting);
  }
}

}  // namespace
}  // namespace tw
