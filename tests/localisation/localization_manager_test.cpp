/*
 * Loads string tables through the manager and checks look-ups, readiness, the single shared
 * instance and the warnings logged. With a plain data folder the load finishes inside the call;
 * with a URL it needs frames, and the table stays empty and not ready until the request ends.
 * Success or failure, a finished load leaves the manager ready, so a caller that waits for
 * readiness is not stuck. A table's faults go into one warning line, however many there are.
 */
#include "localisation/localization_manager.h"
#include "localisation/localization_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/io/loopback_http_server.h"
#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::LoopbackHttpServer;
using testing_support::TempFolder;

// Holds a plain text, an empty text and a text with one placeholder, the three kinds the look-up
// tests need.
constexpr const char* kSmallTable = R"({"items": [
  {"key": "CONFIRM_TITLE_QUIT", "value": "Quit"},
  {"key": "APP_TITLE", "value": ""},
  {"key": "INSTRUCTION_FORMAT_FLIP_MORE", "value": "Flip {0} more matching ones"}
]})";

// A runtime with a manager in it and a scratch data folder.
struct ManagerFixture {
  // Declared before rt, so the folder is destroyed after the runtime that reads from it.
  TempFolder data;
  Runtime rt;
  LocalizationManager* manager = nullptr;

  // An empty argument picks the scratch folder; anything else, such as a URL, is used as the data
  // path unchanged. The path is set before the manager exists.
  explicit ManagerFixture(const std::string& dataPath = "") {
    rt.Log().SetEcho(false);
    Application::Get(rt).SetDataPath(dataPath.empty() ? data.Path() : dataPath);
    rt.Build([&] {
      manager = &rt.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    });
  }
  // Frames until the table is ready, with a little real time for the web request between them.
  bool FramesUntilReady() {
    // The limit of 2000 rounds, with at least 2 ms each, gives a request about four seconds or
    // more and then lets the test fail instead of hanging. A manager that is ready already runs no
    // frame.
    for (int i = 0; i < 2000 && !manager->GetIsReady(); ++i) {
      rt.RunFrame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return manager->GetIsReady();
  }
};

struct LocalizationManagerTest : ::testing::Test, ManagerFixture {};

TEST_F(LocalizationManagerTest, LanguagePreferenceFirstRunSaveAndClear) {
  // Neither -1 nor a valid index, so the check shows that the variable is overwritten when nothing
  // is stored.
  int lang = 7;
  LocalizationManager::RetrieveLanguagePrefs(rt.Prefs(), lang);
  EXPECT_EQ(lang, -1);
  LocalizationManager::SaveLanguagePrefs(rt.Prefs(), 2);
  LocalizationManager::RetrieveLanguagePrefs(rt.Prefs(), lang);
  EXPECT_EQ(lang, 2);
  // The fallback -5 differs from the stored 2, so a missing key could not pass for a saved one.
  EXPECT_EQ(rt.Prefs().GetInt("Screen_Language", -5), 2);
  LocalizationManager::ClearLanguagePrefs(rt.Prefs());
  LocalizationManager::RetrieveLanguagePrefs(rt.Prefs(), lang);
  EXPECT_EQ(lang, -1);
  // Clearing removes the key itself; it does not store -1.
  EXPECT_FALSE(rt.Prefs().HasKey("Screen_Language"));
}

TEST_F(LocalizationManagerTest, DirectLoadIsReadyAtOnceAndAnswersLookUps) {
  data.Write("Tarnwell_en.json", kSmallTable);
  // The data folder is a plain path here, so the file is read within this call and no frame is
  // needed.
  manager->LoadLocalizedText("Tarnwell_en.json");
  EXPECT_TRUE(manager->GetIsReady());
  EXPECT_EQ(manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "Quit");
  EXPECT_EQ(manager->GetLocalizedValue("INSTRUCTION_FORMAT_FLIP_MORE"),
            "Flip {0} more matching ones");
  // An empty text is a text.
  EXPECT_TRUE(manager->ContainLocalizedValue("APP_TITLE"));
  EXPECT_EQ(manager->GetLocalizedValue("APP_TITLE"), "");
  // A key the table lacks answers with itself, silently.
  EXPECT_FALSE(manager->ContainLocalizedValue("MESSAGE_CONFIRM_QUIT"));
  EXPECT_EQ(manager->GetLocalizedValue("MESSAGE_CONFIRM_QUIT"), "MESSAGE_CONFIRM_QUIT");
  EXPECT_TRUE(rt.Log().Warnings().empty());
}

// A direct load says nothing about a missing file, while the same gap behind a file URL gives a
// warning. Ready with an empty table means that look-ups answer with their keys.
TEST_F(LocalizationManagerTest, MissingFileGivesAnEmptyReadyTableWithoutAMessage) {
  manager->LoadLocalizedText("Tarnwell_zh.json");
  EXPECT_TRUE(manager->GetIsReady());
  EXPECT_FALSE(manager->ContainLocalizedValue("APP_TITLE"));
  EXPECT_EQ(manager->GetLocalizedValue("APP_TITLE"), "APP_TITLE");
  EXPECT_TRUE(rt.Log().Warnings().empty());
}

// Look-ups are allowed before a load: they answer as an empty table does.
TEST_F(LocalizationManagerTest, LookUpsBeforeAnyLoadFindNothing) {
  EXPECT_FALSE(manager->GetIsReady());
  EXPECT_FALSE(manager->ContainLocalizedValue("APP_TITLE"));
  EXPECT_EQ(manager->GetLocalizedValue("APP_TITLE"), "APP_TITLE");
}

TEST_F(LocalizationManagerTest, LanguageIndexIsKeptAsSet) {
  EXPECT_EQ(manager->GetLanguageIndex(), 0);
  manager->SetLanuageIndex(2);
  EXPECT_EQ(manager->GetLanguageIndex(), 2);
}

TEST_F(LocalizationManagerTest, RepeatedLoadReplacesTheTable) {
  data.Write("Tarnwell_en.json", kSmallTable);
  data.Write("Tarnwell_jp.json", R"({"items": [{"key": "CONFIRM_TITLE_QUIT", "value": "終了"}]})");
  manager->LoadLocalizedText("Tarnwell_en.json");
  manager->LoadLocalizedText("Tarnwell_jp.json");
  EXPECT_TRUE(manager->GetIsReady());
  EXPECT_EQ(manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "終了");
  // The second table replaces the first and is not merged into it, so a key found only in the
  // first is gone.
  EXPECT_FALSE(manager->ContainLocalizedValue("APP_TITLE"));
  EXPECT_TRUE(rt.Log().Warnings().empty());
}

// ---- the single instance ----

struct SingleInstanceTest : ::testing::Test {
  // The scenes are registered but not opened. Only the start-up scene brings a manager, so opening
  // "Matcher" shows whether the earlier one survives by itself.
  Runtime rt;
  void SetUp() override {
    rt.RegisterScene("StartUp", [](Runtime& r) {
      r.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    });
    rt.RegisterScene("Matcher", [](Runtime& r) { r.CreateObject("Canvas"); });
  }
};

TEST_F(SingleInstanceTest, FirstManagerSurvivesSceneSwitches) {
  rt.OpenScene("StartUp");
  // A Ref turns false once its object is destroyed, which is what the later checks rely on.
  Ref<LocalizationManager> first = LocalizationManager::instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(rt.IsKeptAcrossScenes(first->Object()));
  rt.OpenScene("Matcher");
  rt.RunFrame(0.1);
  EXPECT_TRUE(first);
  EXPECT_EQ(LocalizationManager::instance, first);
}

TEST_F(SingleInstanceTest, LaterManagerDestroysItsOwnObject) {
  rt.OpenScene("StartUp");
  Ref<LocalizationManager> first = LocalizationManager::instance;
  rt.OpenScene("Matcher");
  rt.OpenScene("StartUp");  // back to the start-up scene: it brings a second manager
  auto all = rt.FindAll<LocalizationManager>();
  // Both managers exist until the next frame; the later one is removed during that frame, not
  // while the scene opens.
  ASSERT_EQ(all.size(), 2u);
  // FindAll is not relied on for an order, so the second manager is taken to be the one that is
  // not the first.
  Ref<SceneObject> second = &(all[0] == first.get() ? all[1] : all[0])->Object();
  rt.RunFrame(0.1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  EXPECT_EQ(LocalizationManager::instance, first);
  EXPECT_EQ(rt.FindAll<LocalizationManager>().size(), 1u);
}

TEST_F(SingleInstanceTest, InstanceClearsWhenItsObjectGoes) {
  rt.OpenScene("StartUp");
  ASSERT_TRUE(LocalizationManager::instance);
  rt.Destroy(LocalizationManager::instance->Object());
  // The frame lets the requested destruction take effect before the instance is checked.
  rt.RunFrame(0.1);
  EXPECT_FALSE(LocalizationManager::instance);
  // The next manager takes the place.
  rt.OpenScene("StartUp");
  EXPECT_TRUE(LocalizationManager::instance);
}

TEST(SingleInstanceLifetimeTest, InstanceClearsAtRuntimeTeardown) {
  {
    // The instance is static and outlives any runtime. The inner block ends the runtime while the
    // manager is still alive, and the pointer has to be cleared then, or the next runtime's
    // manager would find the place taken.
    Runtime rt;
    rt.Build([&] { rt.CreateObject("L").AddComponent<LocalizationManager>(); });
    ASSERT_TRUE(LocalizationManager::instance);
  }
  EXPECT_FALSE(LocalizationManager::instance);
}

// ---- damaged files ----

TEST(LocalizationFaultTest, DamagedFileEndsReadyWithWhatCouldBeReadAndOneMessage) {
  struct Case {
    const char* name;
    std::string content;
    std::map<std::string, std::string> texts;  // what the table ends with
    std::vector<std::string> withoutText;      // keys listed without a text
    const char* fault;                         // a part of the message
  };
  // Repeats follow two rules: for a repeated key or member the first is kept, but of two "items"
  // arrays the last is read. In the UTF-8 case 34 characters come before the bad byte, so its
  // offset counted from 0 is 34; 0xC3 needs a continuation byte and 0x28 is none. In the
  // placeholder case the text of "A" passes, since that key takes no part in the check; the faulty
  // texts stay in the table, and the faults come in key order, not file order.
  const Case cases[] = {
      {"cut-off JSON", R"({"items": [{"key": "A", "value": "a"})", {}, {}, "not valid JSON"},
      {"empty file", "", {}, {}, "not valid JSON"},
      {"no items", R"({"entries": [{"key": "A", "value": "a"}]})", {}, {}, "no \"items\" array"},
      {"items not an array",
       R"({"items": {"key": "A", "value": "a"}})",
       {},
       {},
       "no \"items\" array"},
      {"top level an array", R"([{"key": "A", "value": "a"}])", {}, {}, "no \"items\" array"},
      {"repeated key",
       R"({"items": [{"key": "A", "value": "first"}, {"key": "B", "value": "b"},
                     {"key": "A", "value": "second"}]})",
       {{"A", "first"}, {"B", "b"}},
       {},
       "key \"A\" repeated"},
      {"null value",
       R"({"items": [{"key": "A", "value": null}, {"key": "B", "value": "b"}]})",
       {{"B", "b"}},
       {"A"},
       "items[0] (\"A\") has no \"value\" string"},
      {"missing value",
       R"({"items": [{"key": "B", "value": "b"}, {"key": "A"}]})",
       {{"B", "b"}},
       {"A"},
       "items[1] (\"A\") has no \"value\" string"},
      {"value not a string",
       R"({"items": [{"key": "A", "value": 3}]})",
       {},
       {"A"},
       "has no \"value\" string"},
      {"element not an object",
       R"({"items": ["A", {"key": "B", "value": "b"}]})",
       {{"B", "b"}},
       {},
       "items[0] is not an object"},
      {"element without a key",
       R"({"items": [{"value": "a"}, {"key": "B", "value": "b"}]})",
       {{"B", "b"}},
       {},
       "items[0] has no \"key\" string"},
      {"not UTF-8",
       "{\"items\": [{\"key\": \"A\", \"value\": \"\xC3\x28\"}]}",
       {},
       {},
       "not valid UTF-8 (byte 34)"},
      {"repeated member",
       R"({"items": [{"key": "A", "value": "first", "value": "second"}]})",
       {{"A", "first"}},
       {},
       "items[0] (\"A\") repeats \"value\", the first kept"},
      {"placeholders the formatter cannot fill",
       R"({"items": [{"key": "A", "value": "{99}"},
                     {"key": "INSTRUCTION_FORMAT_FLIP_MORE", "value": "Flip {99} more {0"},
                     {"key": "LEVEL_TRIAL_LIMIT", "value": "{0,1000} s"},
                     {"key": "INSTRUCTION_FORMAT_SHUFFLING", "value": "Shuffling {0:F2} }"}]})",
       {{"A", "{99}"}, {"INSTRUCTION_FORMAT_FLIP_MORE", "Flip {99} more {0"}},
       {},
       "key \"INSTRUCTION_FORMAT_FLIP_MORE\": \"{99}\" has no argument (1 given) (and 1 more); "
       "key \"INSTRUCTION_FORMAT_SHUFFLING\": \"{0:F2}\" has no argument (none given) (and 1 "
       "more); key \"LEVEL_TRIAL_LIMIT\": \"{0,1000}\" is no placeholder the formatter fills"},
      {"repeated items",
       R"({"items": [{"key": "A", "value": "a"}], "items": [{"key": "B", "value": "b"}]})",
       {{"B", "b"}},
       {},
       "\"items\" repeated, the last read"},
      {"over 4 MB",
       R"({"items": [{"key": "A", "value": ")" + std::string(kMaxLocalizationBytes, 'a') +
           R"("}]})",
       {},
       {},
       "larger than 4 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case starts with an empty log, so the count of one warning belongs to
    // this table.
    ManagerFixture f;
    // Write returns the full path, which the warning has to contain.
    const std::string path = f.data.Write("Tarnwell_en.json", c.content);
    f.manager->LoadLocalizedText("Tarnwell_en.json");
    EXPECT_TRUE(f.manager->GetIsReady());
    for (const auto& [key, value] : c.texts) EXPECT_EQ(f.manager->GetLocalizedValue(key), value);
    // Both keys are checked in all cases, so a key that should be absent is tested as well as one
    // that should be there. A key listed without a text counts as not contained.
    for (const char* key : {"A", "B"}) {
      EXPECT_EQ(f.manager->ContainLocalizedValue(key), c.texts.contains(key)) << key;
      const bool listed =
          std::find(c.withoutText.begin(), c.withoutText.end(), key) != c.withoutText.end();
      EXPECT_EQ(f.manager->IsListedWithoutText(key), listed) << key;
    }
    const auto& lines = f.rt.Log().Warnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
    // The report kept by the manager is the logged line, word for word.
    EXPECT_EQ(f.manager->FaultReport(), lines[0]);
    // Later frames add nothing.
    f.rt.RunFrame(0.1);
    EXPECT_EQ(f.rt.Log().Warnings().size(), 1u);
  }
}

TEST(LocalizationFaultTest, ManyFaultsStayOnOneLine) {
  ManagerFixture f;
  std::string items;
  // Six elements with the same key and no text give 6 missing values and 5 repeats, 11 faults in
  // all. With "and 8 more" at the end, three of them are spelled out.
  for (int i = 0; i < 6; ++i) items += std::string(i ? "," : "") + R"({"key": "K"})";
  f.data.Write("Tarnwell_en.json", R"({"items": [)" + items + "]}");
  f.manager->LoadLocalizedText("Tarnwell_en.json");
  EXPECT_TRUE(f.manager->GetIsReady());
  ASSERT_EQ(f.rt.Log().Warnings().size(), 1u);
  EXPECT_NE(f.rt.Log().Warnings()[0].find("and 8 more"), std::string::npos)
      << f.rt.Log().Warnings()[0];
}

// ---- data folder behind a URL ----

TEST(LocalizationUrlTest, FileUrlIsFetchedAndBecomesReady) {
  TempFolder folder;
  folder.Write("Tarnwell_en.json", kSmallTable);
  // The file scheme makes the manager take the request path even for a local file, so readiness is
  // awaited over frames.
  ManagerFixture f("file://" + folder.Path());
  f.manager->LoadLocalizedText("Tarnwell_en.json");
  ASSERT_TRUE(f.FramesUntilReady());
  EXPECT_EQ(f.manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "Quit");
  EXPECT_TRUE(f.rt.Log().Warnings().empty());
}

TEST(LocalizationUrlTest, FileUrlToAMissingFileEndsReadyAndEmptyWithAMessage) {
  TempFolder folder;
  ManagerFixture f("file://" + folder.Path());
  f.manager->LoadLocalizedText("Tarnwell_en.json");
  ASSERT_TRUE(f.FramesUntilReady());
  EXPECT_FALSE(f.manager->ContainLocalizedValue("CONFIRM_TITLE_QUIT"));
  // Through a URL a missing file is a failed request, and that is logged.
  ASSERT_EQ(f.rt.Log().Warnings().size(), 1u);
  EXPECT_NE(f.rt.Log().Warnings()[0].find("Tarnwell_en.json: request failed"), std::string::npos)
      << f.rt.Log().Warnings()[0];
}

TEST(LocalizationUrlTest, HttpTableIsReadyOnlyAfterTheAnswer) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/data/Tarnwell_zh.json",
               R"({"items": [{"key": "CONFIRM_TITLE_QUIT", "value": "退出"}]})");
  // Held answers keep the request open, so the five frames below run while the table is still on
  // its way.
  server.Hold(true);
  ManagerFixture f(server.Url("/data"));
  f.manager->LoadLocalizedText("Tarnwell_zh.json");
  for (int i = 0; i < 5; ++i) f.rt.RunFrame(1.0 / 60);
  EXPECT_FALSE(f.manager->GetIsReady());
  // Until the answer comes, look-ups find nothing, just as before a first load.
  EXPECT_FALSE(f.manager->ContainLocalizedValue("CONFIRM_TITLE_QUIT"));
  // Released only after the checks above; from here the frames can complete the load.
  server.Hold(false);
  ASSERT_TRUE(f.FramesUntilReady());
  EXPECT_EQ(f.manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "退出");
  EXPECT_TRUE(f.rt.Log().Warnings().empty());
}

TEST(LocalizationUrlTest, FailedRequestsEndReadyAndEmptyWithOneMessage) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  std::string refused;
  {
    LoopbackHttpServer closed;  // a port that was just given up answers nothing
    // Takes the URL while the server lives; the end of the block closes it, and the URL then leads
    // to a port nobody listens on.
    refused = closed.Url("");
  }
  struct Case {
    const char* name;
    std::string folder;
    const char* fault;
  };
  // The first server runs but serves no file, so it answers 404. The second case gets no answer at
  // all, and both end in the same state.
  const Case cases[] = {
      {"not found", server.Url("/data"), "404"},
      {"connection refused", refused, "request failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManagerFixture f(c.folder);
    f.manager->LoadLocalizedText("Tarnwell_en.json");
    ASSERT_TRUE(f.FramesUntilReady());
    EXPECT_FALSE(f.manager->ContainLocalizedValue("CONFIRM_TITLE_QUIT"));
    ASSERT_EQ(f.rt.Log().Warnings().size(), 1u);
    const std::string& line = f.rt.Log().Warnings()[0];
    // The warning names the whole URL, the folder and the file joined by one slash.
    EXPECT_NE(line.find(c.folder + "/Tarnwell_en.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
  }
}

TEST(LocalizationUrlTest, LoadDuringAFetchAbandonsTheEarlierOne) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  server.Serve("/Tarnwell_en.json", kSmallTable);
  server.Serve("/Tarnwell_jp.json",
               R"({"items": [{"key": "CONFIRM_TITLE_QUIT", "value": "終了"}]})");
  // Held so that the first request cannot finish before the second load begins.
  server.Hold(true);
  ManagerFixture f(server.Url(""));
  f.manager->LoadLocalizedText("Tarnwell_en.json");
  // One frame gives the first fetch the chance to get under way before it is replaced.
  f.rt.RunFrame(1.0 / 60);
  f.manager->LoadLocalizedText("Tarnwell_jp.json");
  server.Hold(false);
  ASSERT_TRUE(f.FramesUntilReady());
  EXPECT_EQ(f.manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "終了");
  // This key is in the English table alone, so finding it would mean that the abandoned answer had
  // been used.
  EXPECT_FALSE(f.manager->ContainLocalizedValue("APP_TITLE"));
  // The earlier answer, should it still come, changes nothing.
  for (int i = 0; i < 20; ++i) f.rt.RunFrame(1.0 / 60);
  EXPECT_EQ(f.manager->GetLocalizedValue("CONFIRM_TITLE_QUIT"), "終了");
  // Giving up the first fetch is logged once; the second load adds no warning.
  ASSERT_EQ(f.rt.Log().Warnings().size(), 1u);
  EXPECT_NE(f.rt.Log().Warnings()[0].find("abandoned"), std::string::npos);
}

}  // namespace
}  // namespace tw
