/*
 * Puts a format component beside a text label and checks what the label shows after a frame. The
 * format comes from the manager's table if it has the key, and from the component's English
 * otherwise; then {0}, {1} and so on are replaced by the arguments. LoadTable is a separate step,
 * so a test can leave the manager out.
 */
#include "localisation/localized_format.h"

#include <gtest/gtest.h>

#include "localisation/localization_manager.h"
#include "platform/core/runtime.h"
#include "platform/device/application.h"
#include "platform/io/temp_folder.h"
#include "platform/ui/text.h"

namespace tw {
namespace {

struct LocalizedFormatTest : ::testing::Test {
  testing_support::TempFolder data;
  Runtime rt;

  void SetUp() override {
    rt.Log().SetEcho(false);
    Application::Get(rt).SetDataPath(data.Path());
    data.Write("Tarnwell_jp.json", R"({"items": [
      {"key": "LEVEL_SHUFFLE_PERIOD", "value": "{0}秒ごとにシャッフル"},
      {"key": "LEVEL_BOARD_PAIRS", "value": "{1}行{0}列"}
    ]})");
  }
  void LoadTable() {
    LocalizationManager* manager = nullptr;
    rt.Build([&] { manager = &rt.CreateObject("L").AddComponent<LocalizationManager>(); });
    manager->LoadLocalizedText("Tarnwell_jp.json");
  }
  // The component's fields are filled inside the Build call, before its hooks run. The label is
  // not given a manager, even when LoadTable has made one.
  Text& MakeLabel(const std::string& key, const std::string& english,
                  std::vector<std::string> arguments) {
    Text* label = nullptr;
    rt.Build([&] {
      SceneObject& o = rt.CreateObject("label");
      label = &o.AddComponent<Text>();
      auto& format = o.AddComponent<LocalizedFormat>();
      format.key = key;
      format.englishFormat = english;
      format.arguments = std::move(arguments);
    });
    return *label;
  }
};

TEST_F(LocalizedFormatTest, TheTablesTextIsFilledInAndAMissingKeyFallsBackToEnglish) {
  LoadTable();
  struct Case {
    const char* key;
    const char* english;
    std::vector<std::string> arguments;
    const char* shown;
  };
  // Numbers in braces pick arguments by position, not by order of appearance: with 6 and 5,
  // "{1}行{0}列" gives 5行6列. A placeholder without an argument stays as written.
  const Case cases[] = {
      {"LEVEL_SHUFFLE_PERIOD", "Shuffles every {0} s", {"45"}, "45秒ごとにシャッフル"},
      {"LEVEL_BOARD_PAIRS", "{0} × {1}", {"6", "5"}, "5行6列"},  // the table may reorder them
      {"LEVEL_NO_SHUFFLE", "No shuffling", {}, "No shuffling"},  // never the bare key
      {"ABOUT_VERSION", "Version {0}", {}, "Version {0}"},       // a missing argument shows
  };
  std::vector<Text*> labels;
  for (const Case& c : cases) labels.push_back(&MakeLabel(c.key, c.english, c.arguments));
  rt.RunFrame(0.1);
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(labels[i]->text(), cases[i].shown) << cases[i].key;
}

TEST_F(LocalizedFormatTest, WithoutAManagerTheEnglishIsFilledIn) {
  // LoadTable is not called, so there is neither a manager nor a table, and the English must still
  // get its argument.
  Text& label = MakeLabel("ABOUT_VERSION", "Version {0}", {"1.2.3"});
  rt.RunFrame(0.1);
  EXPECT_EQ(label.text(), "Version 1.2.3");
}

}  // namespace
}  // namespace tw
