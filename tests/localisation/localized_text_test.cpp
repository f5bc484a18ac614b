/*
 * Checks when and how a label takes its text from the loaded string table. A test builds labels
 * with an authored text and a key, then runs a frame, and that frame is where the lookup takes
 * place. The manager therefore has to be built and loaded first; a table loaded later does not
 * reach a label that has started.
 */
#include "localisation/localized_text.h"

#include <gtest/gtest.h>

#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/io/temp_folder.h"
#include "platform/ui/text.h"

namespace tw {
namespace {

struct LocalizedTextTest : ::testing::Test {
  // Members are destroyed in reverse order, so the folder object outlives the runtime that reads
  // from it.
  testing_support::TempFolder data;
  Runtime rt;
  LocalizationManager* manager = nullptr;

  void SetUp() override {
    rt.Log().SetEcho(false);
    Application::Get(rt).SetDataPath(data.Path());
    data.Write("Tarnwell_zh.json", R"({"items": [
      {"key": "CONFIRM_TITLE_QUIT", "value": "退出"},
      {"key": "APP_TITLE", "value": ""},
      {"key": "NO_TEXT", "value": null}
    ]})");
    data.Write("Tarnwell_jp.json",
               R"({"items": [{"key": "CONFIRM_TITLE_QUIT", "value": "終了"}]})");
  }
  void MakeManager() {
    rt.Build([&] { manager = &rt.CreateObject("L").AddComponent<LocalizationManager>(); });
    manager->LoadLocalizedText("Tarnwell_zh.json");
  }
  // Leaves the label with its authored text; the key takes effect in the next RunFrame.
  Text& MakeLabel(const std::string& authored, const std::string& key) {
    Text* label = nullptr;
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("label");
      label = &o.AddComponent<Text>();
      label->SetText(authored);
      o.AddComponent<LocalizedText>().key = key;
    });
    return *label;
  }
};

TEST_F(LocalizedTextTest, LabelShowsTheTextOfItsKeyOnceStarted) {
  MakeManager();
  struct Case {
    const char* authored;
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"Quit", "CONFIRM_TITLE_QUIT", "退出"},
      {"Tarnwell Match", "APP_TITLE", ""},                // an empty text is shown as it is
      {"Level", "MENU_TITLE_LEVEL", "MENU_TITLE_LEVEL"},  // absent: the key itself
      {"Authored", "NO_TEXT", "Authored"},  // listed without a text: authored text stays
      {"", "NO_TEXT", "NO_TEXT"},           // ... unless there is none
  };
  std::vector<Text*> labels;
  for (const Case& c : cases) labels.push_back(&MakeLabel(c.authored, c.key));
  rt.RunFrame(0.1);
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i]->text(), cases[i].shown) << cases[i].key;
}

TEST_F(LocalizedTextTest, LabelIsNotUpdatedAfterItsStart) {
  MakeManager();
  Text& label = MakeLabel("Quit", "CONFIRM_TITLE_QUIT");
  rt.RunFrame(0.1);
  // This table has the same key with another text, so a second lookup would show up as 終了.
  manager->LoadLocalizedText("Tarnwell_jp.json");
  rt.RunFrame(0.1);
  EXPECT_EQ(label.text(), "退出");
}

TEST_F(LocalizedTextTest, WithoutAManagerTheAuthoredTextStays) {
  Text& label = MakeLabel("Quit", "CONFIRM_TITLE_QUIT");
  SceneObject* bare = nullptr;
  rt.Build([&] {
    bare = &rt.CreateObject("no label");
    // The component has no Text beside it here, and the frame must still run through.
    bare->AddComponent<LocalizedText>().key = "CONFIRM_TITLE_QUIT";
  });
  rt.RunFrame(0.1);
  EXPECT_EQ(label.text(), "Quit");
}

}  // namespace
}  // namespace tw
