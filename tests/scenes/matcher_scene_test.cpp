// The play scene "Matcher" as built: its fixed texts are known keys authored in English, and in
// each of the three languages every view fits a 720 x 1280 portrait screen with real fonts.

#include "scenes/matcher_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/matcher_manager.h"
#include "localisation/localization_data.h"
#include "localisation/localization_keys.h"
#include "localisation/localized_format.h"
#include "localisation/localized_text.h"
#include "localized_matcher.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_object.h"
#include "platform/io/files.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

// An unreadable file gives an empty table, which the tests then report as missing keys. An item
// without a value is kept with an empty text, and the parser's faults are not looked at here.
std::map<std::string, std::string> EnglishTable() {
  std::map<std::string, std::string> table;
  auto text = ReadAllText(PathCombine(TARNWELL_SOURCE_DATA_DIR, "Tarnwell_en.json"));
  std::vector<std::string> faults;
  if (text)
    for (auto& item : ParseLocalizationData(*text, faults).items)
      table[item.key] = item.value.value_or("");
  return table;
}

// The scene as built, no language loaded.
class MatcherSceneTexts : public testing::Test {
 protected:
  void SetUp() override {
    RegisterScenes(rt);
    rt.OpenScene(kMatcherSceneName);
    backend.Step(1);
  }
  // Compares whole keys, case included, against the list the program itself declares, so a
  // misspelt key in the scene is caught even if a table happens to contain it.
  static bool IsKnown(const std::string& key) {
    const auto known = KnownLocalizationKeys();
    return std::any_of(known.begin(), known.end(),
                       [&](const LocalizationKey& k) { return k.key == key; });
  }

  Runtime rt;
  HeadlessBackend backend{rt, {}};
  // Googletest makes a new fixture object for each test, so the table is read afresh every time
  // and stays constant within a test.
  const std::map<std::string, std::string> english = EnglishTable();
};

TEST_F(MatcherSceneTexts, EveryFixedTextIsAKnownKeyAuthoredAsTheEnglishTableHasIt) {
  const auto texts = rt.FindAll<LocalizedText>();
  // A lower bound, so that a scene built without its localised labels cannot pass through an empty
  // loop.
  EXPECT_GT(texts.size(), 40u);
  for (LocalizedText* localized : texts) {
    SCOPED_TRACE(localized->Object().Path());
    EXPECT_TRUE(IsKnown(localized->key)) << localized->key;
    Text* label = localized->Object().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    // Fatal on purpose: at() below would throw for a missing key.
    ASSERT_TRUE(english.contains(localized->key)) << localized->key;
    EXPECT_EQ(label->text(), english.at(localized->key));
  }
}

// The formatted labels (level rules, the version) name known keys, carry the English text filled
// in as built, and every key of either kind is in all three tables.
TEST_F(MatcherSceneTexts, EveryFormattedTextIsAKnownKeyInEveryTable) {
  const auto formats = rt.FindAll<LocalizedFormat>();
  // 18 levels with two rules give 36, 6 stages with two lines give 12, and the version adds 1, so
  // at least 49 labels are expected.
  EXPECT_GE(formats.size(), 18u * 2 + 6 * 2 + 1)
      << "two rules a level, two lines a stage, the version";
  for (LocalizedFormat* format : formats) {
    SCOPED_TRACE(format->Object().Path());
    EXPECT_TRUE(IsKnown(format->key)) << format->key;
    ASSERT_TRUE(english.contains(format->key)) << format->key;
    EXPECT_EQ(format->englishFormat, english.at(format->key));
    Text* label = format->Object().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    // Compose() is the reference for the filled-in text, and an opening brace still in the label
    // would mean that a placeholder was not replaced.
    EXPECT_EQ(label->text(), format->Compose());
    EXPECT_EQ(label->text().find('{'), std::string::npos) << label->text();
  }
  std::vector<std::string> keys;
  for (LocalizedText* t : rt.FindAll<LocalizedText>()) keys.push_back(t->key);
  for (LocalizedFormat* f : formats) keys.push_back(f->key);
  for (const char* language : {"zh", "jp"}) {
    std::map<std::string, std::string> table;
    auto text = ReadAllText(
        PathCombine(TARNWELL_SOURCE_DATA_DIR, std::string("Tarnwell_") + language + ".json"));
    ASSERT_TRUE(text);
    std::vector<std::string> faults;
    // Only the presence of a key counts for these languages, so the translated value is dropped.
    for (auto& item : ParseLocalizationData(*text, faults).items) table[item.key] = "";
    for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << language << " " << key;
  }
}

// ---- the views in three languages ----

class MatcherSceneScreen : public scenes_test::LocalizedMatcher,
                           public testing::WithParamInterface<const char*> {
 protected:
  // The language is the test parameter, so every test of this class runs once for each table.
  void SetUp() override { Open(GetParam(), 720, 1280); }
};

TEST_P(MatcherSceneScreen, EveryViewFitsThePortraitScreen) {
  ForEachView([&](const char* view) {
    ExpectEveryLabelFits(/*levelListScrolls=*/false);
    // The picture's name carries language and view, as in matcher_en_ followed by the view, so the
    // runs do not overwrite each other's files.
    backend->Screenshot(std::string(TARNWELL_TEST_BINARY_DIR) + "/matcher_" + GetParam() + "_" +
                        view + ".png");
  });
}

TEST_P(MatcherSceneScreen, AllEighteenLevelButtonsShowWithoutScrolling) {
  SceneObject* view = rt.Find("//ScrollView");
  ASSERT_NE(view, nullptr);
  PixelRect viewport = ScreenRect(*view);
  int buttons = 0;
  for (const LevelRow& level : MatcherManager::LevelTable()) {
    SceneObject* button = rt.Find("//btnLevel" + std::to_string(level.level));
    ASSERT_NE(button, nullptr) << level.level;
    PixelRect r = ScreenRect(*button);
    // A button must lie wholly between the viewport's top and bottom edges; only the lower edge
    // has half a pixel of tolerance for rounding.
    EXPECT_GE(r.y, viewport.y) << level.level;
    EXPECT_LE(r.y + r.height, viewport.y + viewport.height + 0.5f) << level.level;
    ++buttons;
  }
  // Counts the rows of the level table, so a level added there without room in the list, or one
  // removed, shows up here.
  EXPECT_EQ(buttons, 18);
}

TEST_P(MatcherSceneScreen, TheCommandsAndDisplaysDoNotOverlap) {
  manager->menuLevelSelection->ShowMenu(false);
  // A level has to be set first, because the card check at the end reads the containers of the
  // current board.
  manager->SetLevel(301);
  backend->Step(2);
  std::vector<SceneObject*> parts;
  // The direct children are collected, not the groups themselves, since a group's rectangle may
  // well enclose its own children.
  for (const char* group : {"Canvas/Commands", "Canvas/Header/Displays"})
    for (auto& child : rt.Find(group)->Children()) parts.push_back(child.get());
  for (const char* path : {"Canvas/BoardArea", "Canvas/Header/txtTitle", "Canvas/Header/txtVersion",
                           "Canvas/Header/txtBoardName"})
    parts.push_back(rt.Find(path));
  // Starting j after i compares each pair once and nothing with itself: three parts give 0-1, 0-2
  // and 1-2.
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      EXPECT_TRUE(scenes_test::Apart(ScreenRect(*parts[i]), ScreenRect(*parts[j])))
          << parts[i]->Path() << " and " << parts[j]->Path();
    }
  // The cards stay inside the board area.
  PixelRect area = ScreenRect(*rt.Find("Canvas/BoardArea"));
  // Only the vertical extent of the cards is checked against the area, again with half a pixel to
  // spare.
  for (auto& card : manager->CurrentBoard()->matchElementContainers) {
    PixelRect r = ScreenRect(card->Object());
    EXPECT_GE(r.y, area.y - 0.5f);
    EXPECT_LE(r.y + r.height, area.y + area.height + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeLanguages, MatcherSceneScreen, testing::Values("en", "zh", "jp"));

}  // namespace
}  // namespace tw
