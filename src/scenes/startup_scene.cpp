#include "scenes/startup_scene.h"

#include <string>

#include "layout/auto_rotate_external_actions.h"
#include "localisation/localization_manager.h"
#include "localisation/menu_select_language.h"
#include "localisation/start_up_manager.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/input/install_ui.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/ads_building.h"
#include "scenes/orientation_building.h"
#include "scenes/scene_building.h"
#include "scenes/scene_effects.h"

namespace tw {

namespace {

// ---- the texts ----
constexpr const char* kTitle = "Tarnwell Match";
// No language is chosen yet, so the question is asked in all three, none above the others.
constexpr const char* kPurpose[] = {
    "Choose the language to play in",
    "请选择游戏语言",
    "プレイする言語を選んでください",
};

// One button per language, each named in its own script, in the order they are shown.
struct LanguageButton {
  const char* object;
  const char* caption;
  const char* cardFace;  // the small card at the button's left
};
constexpr LanguageButton kButtons[] = {
    {"btnEnglish", "English", "star"},
    {"btnChinese", "中文", "heart"},
    {"btnJapanese", "日本語", "moon"},
};

// ---- the card art's colours ----
constexpr Color kNight{0.08f, 0.11f, 0.18f, 1};
constexpr Color kCream{0.95f, 0.91f, 0.81f, 1};  // #F2E8CF, the card back's border
constexpr Color kInk{0.11f, 0.14f, 0.20f, 1};    // #1D2433, every outline

// ---- sizes, in layout units of a 720 x 1280 portrait screen ----
constexpr Vec2 kBrandSize{600, 430};
constexpr Vec2 kMenuSize{600, 580};
constexpr Vec2 kCardSize{176, 220};  // the card art is 200 x 250
constexpr float kButtonWidth = 480;
constexpr float kButtonHeight = 100;

// The canvas matches width and height alike in portrait; in landscape it leans to the height, so
// that the two panels side by side keep their size on a 4:3 screen.
constexpr float kPortraitMatch = 0.5f;
constexpr float kLandscapeMatch = 0.75f;
constexpr float kPanelGap = 20;

// A panel, centred until its orientation switch places it.
SceneObject& Panel(SceneObject& parent, std::string name, Vec2 size) {
  SceneObject& o = parent.AddChild(std::move(name));
  o.Rect().SetSizeDelta(size);
  return o;
}

// Portrait: the brand above the menu, the two together in the middle of the screen. Landscape:
// side by side, the brand on the left.
void OrientPanels(SceneObject& canvas, SceneObject& brand, SceneObject& menu) {
  const Vec2 centre{0.5f, 0.5f};
  const float high = (kBrandSize.y + kPanelGap + kMenuSize.y) / 2;
  Orient(brand,
         Placement(centre, centre, {-kBrandSize.x / 2, high - kBrandSize.y},
                   {kBrandSize.x / 2, high}, centre),
         Placement(centre, centre, {-kPanelGap / 2 - kBrandSize.x, -kBrandSize.y / 2},
                   {-kPanelGap / 2, kBrandSize.y / 2}, centre));
  Orient(menu,
         Placement(centre, centre, {-kMenuSize.x / 2, -high}, {kMenuSize.x / 2, kMenuSize.y - high},
                   centre),
         Placement(centre, centre, {kPanelGap / 2, -kMenuSize.y / 2},
                   {kPanelGap / 2 + kMenuSize.x, kMenuSize.y / 2}, centre));
  Canvas* scaler = canvas.GetComponent<Canvas>();
  auto& match = canvas.AddComponent<AutoRotateExternalActions>();
  match.PortraitOrientation.AddPersistentListener(
      TW_BIND(scaler, Canvas::SetMatchWidthOrHeight, kPortraitMatch));
  match.LandscapeOrientation.AddPersistentListener(
      TW_BIND(scaler, Canvas::SetMatchWidthOrHeight, kLandscapeMatch));
}

// A card of the fan: centred at (x, y) from the brand's top-left corner, turned by `degrees`.
Image& FanCard(SceneObject& brand, std::string name, SpritePtr sprite, float x, float y,
               float degrees) {
  SceneObject& card = Node(brand, std::move(name), {0, 0, kCardSize.x, kCardSize.y});
  card.Rect().SetPivot({0.5f, 0.5f});
  card.Rect().SetAnchoredPosition({x, -y});
  card.Rect().SetLocalEulerZ(degrees);
  Image& picture = Picture(card, std::move(sprite));
  picture.SetRaycastTarget(false);
  return picture;
}

SceneObject& BuildBrand(SceneObject& canvas, const SpriteFolder& cards, const SpriteFolder& art) {
  SceneObject& brand = Panel(canvas, "Brand", kBrandSize);
  const float middle = kBrandSize.x / 2;
  FanCard(brand, "CardLeft", cards("star"), middle - 118, 146, -14);
  FanCard(brand, "CardRight", cards("heart"), middle + 118, 146, 14);
  // The card back in front is the game's emblem: light glints off it.
  Shine(FanCard(brand, "CardBack", cards("back"), middle, 130, 0));
  Label(Node(brand, "Title", {0, 280, kBrandSize.x, 90}), kTitle, 64, kCream, FontStyle::Bold,
        TextAnchor::MiddleCenter)
      .SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  Picture(Node(brand, "Ornament", {middle - 160, 386, 320, 24}), art("rule"))
      .SetRaycastTarget(false);
  return brand;
}

MenuSelectLanguage& BuildLanguageMenu(SceneObject& canvas, const SpriteFolder& cards,
                                      const SpriteFolder& art) {
  SceneObject& menuObject = Panel(canvas, "MenuSelectLanguage", kMenuSize);
  Picture(menuObject, art("panel")).SetRaycastTarget(false);
  MenuSelectLanguage& menu = menuObject.AddComponent<MenuSelectLanguage>();
  // Keys work the menu: it takes the focus while it asks. It has no back control: the question
  // must be answered.
  menuObject.AddComponent<FocusGroup>().modal = true;

  for (int i = 0; i < 3; ++i)
    Label(Node(menuObject, "Purpose" + std::to_string(i), {30, 36 + float(i) * 48, 540, 44}),
          kPurpose[i], 28, kCream, FontStyle::Normal, TextAnchor::MiddleCenter);

  Ref<Button>* slots[] = {&menu.btnEnglish, &menu.btnChinese, &menu.btnJapanese};
  for (int i = 0; i < 3; ++i) {
    const LanguageButton& button = kButtons[i];
    const float y = 196 + float(i) * (kButtonHeight + 20);
    SceneObject& object = Node(menuObject, button.object,
                               {(kMenuSize.x - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight});
    Picture(object, art("button"));
    *slots[i] = &object.AddComponent<Button>();
    Picture(Node(object, "Card", {26, 14, 58, 72}), cards(button.cardFace)).SetRaycastTarget(false);
    // The caption sits in the middle of the whole button, as if the card were not there.
    Label(Filling(object, "Label"), button.caption, 42, kInk, FontStyle::Bold,
          TextAnchor::MiddleCenter);
  }
  return menu;
}

}  // namespace

void BuildStartUpScene(Runtime& runtime) {
  InstallUi(runtime).SetClearColor(kNight);
  const SpriteFolder cards(runtime, "cards");
  const SpriteFolder art(runtime, "startup");

  BuildOrientationTracker(runtime);
  // Kept across the switch to the play scene; a later start-up scene's copy removes itself.
  runtime.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  // The house promotions, kept across the switch with their hub; the play scene's placements
  // request them.
  BuildHouseAds(runtime);

  SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Picture(Filling(canvas, "Background"), nullptr, kNight).SetRaycastTarget(false);
  SceneObject& brand = BuildBrand(canvas, cards, art);
  MenuSelectLanguage& menu = BuildLanguageMenu(canvas, cards, art);
  OrientPanels(canvas, brand, menu.Object());

  // After the menu, so that the menu's start hook wires its buttons before this one hides it.
  StartUpManager& startUp = runtime.CreateObject("StartUpManager").AddComponent<StartUpManager>();
  startUp.sceneToLoad = std::string(kPlaySceneName);
  startUp.menuSelectLanguage = &menu;
}

std::vector<std::string> StartUpTexts() {
  std::vector<std::string> texts{kTitle};
  for (const char* line : kPurpose) texts.emplace_back(line);
  for (const LanguageButton& b : kButtons) texts.emplace_back(b.caption);
  return texts;
}

}  // namespace tw
