#pragma once
// The play scene's parts, one builder each, and the small kit they share. BuildMatcherScene
// (matcher_scene.cpp) calls them in order; each part's layout numbers live in its own file.

#include <string>

#include "board/board_manager.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/text.h"
#include "scenes/ads_building.h"
#include "scenes/scene_building.h"

namespace tw {

class ImageFlashController;
class MatcherManager;
class MenuAbout;
class MenuConfirmation;
class MenuHighScoreBoard;
class MenuLevelSelection;
class MenuPause;
class PreferenceSettings;
class Runtime;
class SceneObject;
struct MatcherSceneOptions;

namespace matcher {

// ---- the kit ----

inline constexpr float kWidth = 720;  // the reference screen, portrait
inline constexpr float kMargin = 16;  // between the screen's edge and the content
inline constexpr float kGap = 8;      // between neighbouring controls
inline constexpr int kButtonFont = 24;
inline constexpr int kCommandCaptionFont = 20;  // the commands' bar, five to a row
// The header along the top; the commands above the banner's strip along the bottom.
inline constexpr float kHeaderHeight = 160;
inline constexpr float kBannerShare = kBannerShareInPortrait;
inline constexpr float kCommandsHeight = 160;

// A text kept on one line: it shrinks down to `minSize` rather than break or run past its
// rectangle (captions differ in length from one language to the next).
Text& OneLine(Text& label, int minSize);
// A text filled in from a localised format string: the English as authored, the key for the
// string tables.
Text& LocalizedFormatted(Text& label, std::string key, std::string englishFormat,
                         std::vector<std::string> arguments);
Button& CommandButton(SceneObject& parent, std::string name, Place at, const std::string& text,
                      std::string key, PersistentListener listener, Color color = palette::kButton);
// A menu: a shade over the whole screen that takes the presses meant for what lies below, and a
// panel of `height` in its middle. Returns the panel.
SceneObject& MenuPanel(SceneObject& menu, float height, const std::string& title,
                       std::string titleKey);
// Keys work a menu: it holds the focus while shown (on `first`, else its first control). It has
// no back control: Escape is the game's, and opens the pause page over the menu.
FocusGroup& MenuFocus(SceneObject& menu, Selectable* first = nullptr);

// ---- the parts ----

// The three board templates, kept outside the scene tree, set on the controller
// (matcher_boards.cpp).
void BuildBoardTemplates(Runtime& rt, MatcherManager& manager, const MatcherSceneOptions& options);
// Title, version, the level and the four displays along the top (matcher_header.cpp).
void BuildHeader(SceneObject& canvas, MatcherManager& manager);
// The player's commands and the sound and music switches above the banner's strip; returns the
// flash of the rim of light around "New game", the next command once a board is done
// (matcher_commands.cpp).
ImageFlashController& BuildCommands(SceneObject& canvas, MatcherManager& manager,
                                    PreferenceSettings& prefs);
// The menus, each on its own object under "Menus" (matcher_level_selection.cpp,
// matcher_high_scores.cpp, matcher_pages.cpp, matcher_pause.cpp, matcher_confirmation.cpp).
MenuLevelSelection& BuildLevelSelection(SceneObject& menu, MatcherManager& manager,
                                        ImageFlashController& flash);
MenuHighScoreBoard& BuildHighScores(SceneObject& menu);
MenuAbout& BuildAboutPage(SceneObject& menu);
MenuAbout& BuildPrivacyPage(SceneObject& menu);
MenuPause& BuildPause(SceneObject& menu, MatcherManager& manager, MenuAbout& about,
                      MenuAbout& privacy);
MenuConfirmation& BuildConfirmation(SceneObject& menu);

}  // namespace matcher
}  // namespace tw
