#include "scenes/matcher_orientation.h"

#include <string>

#include "layout/auto_rotate_set_rect_transform.h"
#include "layout/auto_rotate_set_text_font.h"
#include "layout/upright_rec_transform_controller.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ads_building.h"
#include "scenes/orientation_building.h"

namespace tw {

namespace {

// ---- in layout units of the canvas (720 x 1280 reference, matching width and height alike) ----
constexpr float kReferenceWidth = 720;
constexpr float kMargin = 16;
constexpr float kGap = 8;
// The strip kept free for the house banner in landscape.
constexpr float kBannerLandscape = kBannerShareInLandscape;
// The column beside the board in landscape: title, counters, commands.
constexpr float kColumn = 520;
constexpr float kCellHeight = 88;  // the header's cells, as in portrait
constexpr float kHeaderHeight = 64 + 2 * kCellHeight + kGap;
constexpr float kCommandsHeight = 3 * 76 + 2 * kGap;

// The object at `path`, given the switch `landscape` makes of its current placement; a missing
// object is skipped, as the scene's optional parts are.
void Landscape(SceneObject& root, std::string_view path, Place landscape) {
  if (SceneObject* o = FindPath(root, path)) OrientLandscape(*o, NodePlacement(landscape));
}

// In landscape the object keeps its x and width and moves to `y` with `height`.
void LandscapeRow(SceneObject& root, std::string_view path, float y, float height) {
  SceneObject* o = FindPath(root, path);
  if (!o) return;
  const RectTransform& r = o->Rect();
  const float x = r.OffsetMin().x, width = r.OffsetMax().x - r.OffsetMin().x;
  OrientLandscape(*o, NodePlacement({x, y, width, height}));
}

// A menu's panel in landscape: centred in the screen above the banner's strip, which the banner
// would otherwise cover the panel's lower edge and its buttons in.
void LandscapeCentred(SceneObject& root, std::string_view path, Vec2 size) {
  SceneObject* o = FindPath(root, path);
  if (!o) return;
  const float middle = (kBannerLandscape + 1) / 2;
  OrientLandscape(*o, Placement({0.5f, middle}, {0.5f, middle}, {-size.x / 2, -size.y / 2},
                                {size.x / 2, size.y / 2}, {0.5f, 0.5f}));
}

// The label on `object` takes `landscapeSize` in landscape, as built in portrait.
void Smaller(SceneObject& object, int landscapeSize) {
  const Text* text = object.GetComponent<Text>();
  if (!text) return;
  auto& font = object.AddComponent<AutoRotateSetTextFont>();
  font.portraitFontSettings = {text->fontSize(), text->fontStyle(), text->color()};
  font.landscapeFontSettings = {landscapeSize, text->fontStyle(), text->color()};
  font.setStyle = false;  // only the size changes
  font.setColor = false;
}

// ---- the screen: board, column, banner strip ----

// Stretched across the screen as built, a band whose children are placed for the reference width
// keeps that width in the middle of a wider screen (768 x 1024) instead of leaning left.
RectTransformSettings CentredAcross(const RectTransform& rect) {
  RectTransformSettings s = CurrentPlacement(rect);
  if (s.anchorMin.x != 0 || s.anchorMax.x != 1) return s;
  return Placement({0.5f, s.anchorMin.y}, {0.5f, s.anchorMax.y},
                   {s.offsetMin.x - kReferenceWidth / 2, s.offsetMin.y},
                   {s.offsetMax.x + kReferenceWidth / 2, s.offsetMax.y}, s.pivot);
}

// The portrait layout is anchored as built; in landscape the column stands at the right edge,
// the board fills what is left of the screen above the banner's strip.
void OrientScreen(SceneObject& canvas) {
  if (SceneObject* header = FindPath(canvas, "Header"))
    Orient(*header, CentredAcross(header->Rect()),
           Placement({1, 1}, {1, 1}, {-kMargin - kColumn, -kMargin - kHeaderHeight},
                     {-kMargin, -kMargin}, header->Rect().Pivot()));
  if (SceneObject* board = FindPath(canvas, "BoardArea"))
    OrientLandscape(*board, Placement({0, kBannerLandscape}, {1, 1}, {kMargin, kGap},
                                      {-2 * kMargin - kColumn, -kMargin}, board->Rect().Pivot()));
  if (SceneObject* commands = FindPath(canvas, "Commands"))
    Orient(*commands, CentredAcross(commands->Rect()),
           Placement({1, kBannerLandscape}, {1, kBannerLandscape}, {-kMargin - kColumn, kGap},
                     {-kMargin, kGap + kCommandsHeight}, commands->Rect().Pivot()));
  if (SceneObject* banner = FindPath(canvas, "BannerSlot"))
    OrientLandscape(
        *banner, Placement({0, 0}, {1, kBannerLandscape}, {0, 0}, {0, 0}, banner->Rect().Pivot()));
}

// The title's emblem: small and square with room around it, so it may turn upright with the
// device whatever the layout.
void BuildEmblem(SceneObject& header, SpritePtr sprite) {
  SceneObject& emblem = Node(header, "Emblem", {60, 12, 44, 44});
  Image& image = Picture(emblem, std::move(sprite));
  image.SetPreserveAspect(0.8f);  // the card art is 200 x 250
  image.SetRaycastTarget(false);
  auto& upright = emblem.AddComponent<UprightRecTransformController>();
  upright.factor = 0.2f;
  OrientLandscape(emblem, NodePlacement({38, 12, 44, 44}));
}

void OrientHeader(SceneObject& canvas) {
  // The title with the version at its right end, as in portrait; under them the level and two
  // counters, then the two timers side by side, each half the column wide.
  constexpr float kCell = (kColumn - 2 * kGap) / 3, kTop = 64, kHalf = (kColumn - kGap) / 2;
  constexpr float kVersionWidth = 76;
  // The shining logo with the card emblem over its right edge, as in portrait.
  Landscape(canvas, "Header/Logo", {2, 5, 56, 56});
  Landscape(canvas, "Header/txtTitle", {88, 4, kColumn - 88 - kVersionWidth - kGap, 52});
  Landscape(canvas, "Header/txtVersion", {kColumn - kVersionWidth, 18, kVersionWidth, 28});
  Landscape(canvas, "Header/LevelCell", {0, kTop, kCell, kCellHeight});
  Landscape(canvas, "Header/LevelCaption", {4, kTop + 4, kCell - 8, 28});
  Landscape(canvas, "Header/txtBoardName", {4, kTop + 34, kCell - 8, 50});
  Landscape(canvas, "Header/Displays", {0, kTop, kColumn, 2 * kCellHeight + kGap});
  const Place places[] = {{kCell + kGap, 0, kCell, kCellHeight},
                          {2 * (kCell + kGap), 0, kCell, kCellHeight},
                          {0, kCellHeight + kGap, kHalf, kCellHeight},
                          {kHalf + kGap, kCellHeight + kGap, kHalf, kCellHeight}};
  const char* displays[] = {"TimeLapsed", "NumMoves", "ShuffleTimer", "TrialTimer"};
  for (int i = 0; i < 4; ++i)
    Landscape(canvas, std::string("Header/Displays/") + displays[i], places[i]);
}

void OrientCommands(SceneObject& canvas) {
  // Three rows in the order of the portrait rows: the board's four commands, then the scores,
  // the pause and the promotions' place (a wide one, for the longest caption), then the rest.
  const char* buttons[] = {"btnNewGame",    "btnAnotherRound", "btnShuffle",     "btnCloseAll",
                           "btnScoreBoard", "btnPause",        "OtherGamesSlot", "btnSound",
                           "btnMusic",      "btnQuit"};
  const float height = (kCommandsHeight - 2 * kGap) / 3;
  const float four = (kColumn - 3 * kGap) / 4, three = (kColumn - 2 * kGap) / 3;
  for (int i = 0; i < 10; ++i) {
    const int row = i < 4 ? 0 : (i - 4) / 3 + 1, column = i < 4 ? i : (i - 4) % 3;
    const float width = row == 0 ? four : three;
    Landscape(canvas, std::string("Commands/") + buttons[i],
              {float(column) * (width + kGap), float(row) * (height + kGap), width, height});
  }
}

// ---- the menus, lower and wider ----

void OrientPause(SceneObject& canvas) {
  const std::string panel = "Menus/MenuPause/Panel/";
  constexpr float kWide = 1040;
  LandscapeCentred(canvas, "Menus/MenuPause/Panel", {kWide, 480});
  Landscape(canvas, panel + "txtDateTime", {kMargin, 76, kWide - 2 * kMargin, 52});
  // The two codes on the left, the switch and the buttons on the right.
  for (int i = 0; i < 2; ++i) {
    const std::string n = "0" + std::to_string(i + 1);
    const float x = 40 + float(i) * 260;
    Landscape(canvas, panel + "btnQRCode" + n, {x, 144, 200, 200});
    Landscape(canvas, panel + "QRCodeCaption" + n, {x - 30, 350, 260, 36});
    Landscape(canvas, panel + "QRCodeUrl" + n, {x - 30, 388, 260, 30});
    // The two addresses side by side: a size smaller, to keep apart.
    if (SceneObject* url = FindPath(canvas, panel + "QRCodeUrl" + n)) Smaller(*url, 16);
  }
  constexpr float kRight = 544, kRightWidth = kWide - kRight - 24;
  Landscape(canvas, panel + "tglClearSavedLangPrefOnExit", {kRight, 144, kRightWidth, 64});
  Landscape(canvas, panel + "tglClearSavedLangPrefOnExit/Label", {68, 0, kRightWidth - 68, 64});
  // The privacy button's caption is the longest of the three in every language.
  const float quit = 112, about = 168, privacy = kRightWidth - quit - about - 2 * kGap;
  Landscape(canvas, panel + "btnAbout", {kRight, 232, about, 84});
  Landscape(canvas, panel + "btnPrivacyPolicy", {kRight + about + kGap, 232, privacy, 84});
  Landscape(canvas, panel + "btnQuit", {kRight + about + privacy + 2 * kGap, 232, quit, 84});
  Landscape(canvas, panel + "btnResume", {kRight, 340, kRightWidth, 96});
}

void OrientLevelSelection(SceneObject& canvas) {
  // Centred at the portrait width, on screens wider than the reference too; taller in landscape,
  // where the list scrolls.
  if (SceneObject* panel = FindPath(canvas, "Menus/MenuLevelSelection/Panel")) {
    const RectTransformSettings portrait = CentredAcross(panel->Rect());
    Orient(*panel, portrait,
           Placement({0.5f, kBannerLandscape}, {0.5f, 0.96f}, {portrait.offsetMin.x, kGap},
                     {portrait.offsetMax.x, 0}, portrait.pivot));
  }
}

void OrientPage(SceneObject& canvas, const std::string& menu) {
  constexpr float kWide = 1040, kHigh = 600;
  LandscapeCentred(canvas, menu + "/Panel", {kWide, kHigh});
  Landscape(canvas, menu + "/Panel/txtTitle", {24, 20, kWide - 48, 56});
  Landscape(canvas, menu + "/Panel/txtAboutVersion", {24, 76, kWide - 48, 32});
  Landscape(canvas, menu + "/Panel/txtContent", {40, 116, kWide - 80, 368});
  Landscape(canvas, menu + "/Panel/btnOK", {kWide / 2 - 140, 500, 280, 80});
}

void OrientHighScores(SceneObject& canvas) {
  const std::string panel = "Menus/MenuHighScoreBoard/Panel";
  // Low enough for the screen above the banner's strip.
  LandscapeCentred(canvas, panel, {688, 596});
  // The same columns, the rows closer together.
  struct Row {
    const char* name;
    float y, height;
  };
  const Row rows[] = {
      {"txtLevel", 4, 48},       {"ThisTimeTitle", 52, 40}, {"HeadTime140", 92, 28},
      {"HeadMoves140", 92, 28},  {"HeadDate140", 92, 28},   {"ThisTime", 120, 38},
      {"ByTimeTitle", 158, 40},  {"HeadTime296", 198, 28},  {"HeadMoves296", 198, 28},
      {"HeadDate296", 198, 28},  {"ByTime1st", 226, 38},    {"ByTime2nd", 264, 38},
      {"ByTime3rd", 302, 38},    {"ByMovesTitle", 340, 40}, {"HeadTime548", 380, 28},
      {"HeadMoves548", 380, 28}, {"HeadDate548", 380, 28},  {"ByMoves1st", 408, 38},
      {"ByMoves2nd", 446, 38},   {"ByMoves3rd", 484, 38},   {"btnClose", 528, 60},
  };

  for (const Row& row : rows) {
    LandscapeRow(canvas, panel + "/" + row.name, row.y, row.height);
    if (row.height != 38) continue;
    // A score line's cells take its height.
    for (const char* cell : {"Rank", "txtTimeLapsed", "txtMovesTaken", "txtDateTime"})
      LandscapeRow(canvas, panel + "/" + row.name + "/" + cell, 0, row.height);
  }
}

}  // namespace

void OrientMatcherScene(Runtime& runtime, SceneObject& canvas) {
  if (SceneObject* header = FindPath(canvas, "Header"))
    BuildEmblem(*header, SpriteFolder(runtime, "cards")("star"));
  OrientScreen(canvas);
  OrientHeader(canvas);
  OrientCommands(canvas);
  OrientLevelSelection(canvas);
  OrientPause(canvas);
  OrientPage(canvas, "Menus/MenuAbout");
  OrientPage(canvas, "Menus/MenuPrivacyPolicy");
  OrientHighScores(canvas);
}

}  // namespace tw
