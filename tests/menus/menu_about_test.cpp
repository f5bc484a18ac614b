/*
 * Checks which texts the about menu writes into its labels when it starts. Content that consists
 * of white space alone leaves the label's scene text in place, while other content is copied as it
 * stands, with its leading and trailing spaces and line breaks.
 */
#include "menus/menu_about.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace tw {
namespace {

struct AboutCase {
  const char* content;
  const char* shown;
};

class AboutContentTest : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutContentTest, TheStartHookWritesTheContentUnlessItIsBlank) {
  Runtime rt;
  Text* content = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("MenuAbout");
    MenuAbout& menu = o.AddComponent<MenuAbout>();
    content = &o.AddChild("Content").AddComponent<Text>();
    // A text of its own shows whether the start hook wrote to the label or left it alone.
    content->SetText("from the scene");
    menu.txtContent = content;
    menu.multilineContent = GetParam().content;
  });
  rt.RunFrame(0.1);
  EXPECT_EQ(content->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AboutContentTest,
    ::testing::Values(AboutCase{"Made in Tarnwell.", "Made in Tarnwell."},
                      AboutCase{"  Line one\nLine two\n", "  Line one\nLine two\n"},
                      AboutCase{"", "from the scene"}, AboutCase{" \n\t\r\n ", "from the scene"},
                      // Full-width and no-break spaces are white space too.
                      AboutCase{"\u3000\u00a0\n", "from the scene"},
                      AboutCase{"\u3000\u9690\u79c1", "\u3000\u9690\u79c1"}));

TEST(MenuAbout, DefaultTitleAndCaptionFillTheirLabels) {
  Runtime rt;
  MenuAbout* menu = nullptr;
  rt.Build([&] {
    SceneObject& o = rt.CreateObject("MenuAbout");
    // No title or caption is set here, so the texts checked below are the component's defaults.
    menu = &o.AddComponent<MenuAbout>();
    menu->txtTitle = &o.AddChild("Title").AddComponent<Text>();
    menu->txtButton = &o.AddChild("Button").AddComponent<Text>();
  });
  rt.RunFrame(0.1);
  EXPECT_EQ(menu->txtTitle->text(), "ABOUT");
  EXPECT_EQ(menu->txtButton->text(), "OK");
}

}  // namespace
}  // namespace tw
