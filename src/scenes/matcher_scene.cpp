#include "scenes/matcher_scene.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/board_manager.h"
#include "board/board_sounds.h"
#include "board/card_sprites.h"
#include "effects/image_flash_controller.h"
#include "game/board_celebration.h"
#include "game/counter_in_use_view.h"
#include "game/matcher_manager.h"
#include "game/number_text_flashing_controller.h"
#include "localisation/localized_format.h"
#include "menus/menu_about.h"
#include "menus/menu_confirmation.h"
#include "menus/menu_level_selection.h"
#include "menus/menu_pause.h"
#include "menus/preference_settings.h"
#include "menus/switch_state_view.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "platform/particles/particle_system.h"
#include "platform/text/format.h"
#include "platform/ui/bind.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/image.h"
#include "platform/ui/qr_code.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "scenes/ads_building.h"
#include "scenes/board_template_builder.h"
#include "scenes/matcher_orientation.h"
#include "scenes/matcher_promotions.h"
#include "scenes/orientation_building.h"
#include "scenes/scene_building.h"
#include "scenes/scene_effects.h"
#include "scenes/web_pages.h"
#include "scores/level_button_record.h"
#include "scores/menu_high_score_board.h"
#include "scores/numeral_translator.h"
#include "scores/score_tarnwell.h"

namespace tw {

namespace {

using namespace palette;

constexpr float kWidth = 720;  // the reference screen, portrait
constexpr float kMargin = 16;  // between the screen's edge and the content
constexpr float kGap = 8;      // between neighbouring controls
constexpr int kButtonFont = 24;
constexpr int kCommandCaptionFont = 20;  // the commands' bar, five to a row

// The pages' texts as authored (the English string table holds the same).
constexpr const char* kAboutContent =
    "Tarnwell Match is a memory game for one player. Turn the cards over one at a time and "
    "find the two or three that show the same picture, in as little time and with as few "
    "moves as you can.\n"
    "\n"
    "Eighteen levels in six stages: some give you only a few seconds for each try, some "
    "shuffle the cards every now and then, and two stages ask for three of a kind.\n"
    "\n"
    "Your three best results of every level, by time and by moves, are kept on this device. "
    "Made by the Tarnwell team; for news and help, scan the codes on the pause page.";
constexpr const char* kPrivacyContent =
    "Tarnwell Match keeps only your language, your sound and music settings and your best "
    "results, in the settings store on this device. It keeps nothing else.\n"
    "\n"
    "The game collects no personal data and sends nothing anywhere: it makes no connection to "
    "the internet of its own. The QR codes on the pause page and the banner for our other "
    "games lead to a web page only when you scan or tap them yourself.";
// The privacy page's last paragraph, true where the game runs: what removing it leaves behind.
constexpr const char* kRemovalDevice = "Removing the game removes everything it has stored.";
constexpr const char* kRemovalDesktop =
    "Removing the game's package leaves what it has stored in your folder {0}: delete that folder "
    "to remove it too.";
constexpr const char* kRemovalBrowser =
    "It keeps them in this browser's storage for the game's page: clearing the page's site data "
    "removes everything it has stored.";

// ---- small pieces ----

// The privacy page's text for the platform the game runs on, in the run's language: a desktop
// package leaves the player's folder behind when it is removed, and says where it is.
std::string PrivacyContent(Runtime& rt) {
  const RuntimePlatform platform = Application::Get(rt).Platform();
  std::string removal;
  if (platform == RuntimePlatform::WebGLPlayer)
    removal = LocalizedOr("PRIVACY_REMOVAL_BROWSER", kRemovalBrowser);
  else if (const std::string folder = PlayerDataFolder(platform); !folder.empty()) {
    const FormatArg where[] = {folder};
    removal = Format(LocalizedOr("PRIVACY_REMOVAL_DESKTOP", kRemovalDesktop), where);
  } else
    removal = LocalizedOr("PRIVACY_REMOVAL_DEVICE", kRemovalDevice);
  return LocalizedOr("PRIVACY_CONTENT", kPrivacyContent) + "\n\n" + removal;
}

// A text kept on one line: it shrinks down to `minSize` rather than break or run past its
// rectangle (captions differ in length from one language to the next).
Text& OneLine(Text& label, int minSize) {
  label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label.SetResizeTextForBestFit(true);
  label.SetResizeTextSizes(minSize, label.fontSize());
  return label;
}

// A text filled in from a localised format string: the English as authored, the key for the
// string tables.
Text& LocalizedFormatted(Text& label, std::string key, std::string englishFormat,
                         std::vector<std::string> arguments) {
  auto& format = label.Object().AddComponent<LocalizedFormat>();
  format.key = std::move(key);
  format.englishFormat = std::move(englishFormat);
  format.arguments = std::move(arguments);
  label.SetText(format.Compose());
  return label;
}

Button& CommandButton(SceneObject& parent, std::string name, Place at, const std::string& text,
                      std::string key, PersistentListener listener, Color color = kButton) {
  Button& button = LabelledButton(Node(parent, std::move(name), at), text, kButtonFont,
                                  std::move(listener), color);
  OneLine(Localized(ButtonLabel(button), std::move(key)), 14);
  return button;
}

// A menu: a shade over the whole screen that takes the presses meant for what lies below, and a
// panel of `height` in its middle. Returns the panel.
SceneObject& MenuPanel(SceneObject& menu, float height, const std::string& title,
                       std::string titleKey) {
  menu.Rect().Stretch();
  Picture(menu, nullptr, kShade);
  SceneObject& panel = menu.AddChild("Panel");
  panel.Rect().SetSizeDelta({kWidth - 2 * kMargin, height});
  if (Text* heading = Panel(panel, title, 34)) {
    heading->SetAlignment(TextAnchor::MiddleCenter);
    Localized(*heading, std::move(titleKey));
  }
  return panel;
}

// Keys work a menu: it holds the focus while shown (on `first`, else its first control). It has
// no back control: Escape is the game's, and opens the pause page over the menu.
FocusGroup& MenuFocus(SceneObject& menu, Selectable* first = nullptr) {
  FocusGroup& group = menu.AddComponent<FocusGroup>();
  group.modal = true;
  group.firstSelected = first;
  return group;
}

// ---- sounds of the controller ----

synth::Samples NewGameRecipe() {
  using namespace synth;
  Envelope pluck{0.004f, 0.05f, 0.6f, 0.06f};
  auto note = [&](const char* pitch, float seconds) {
    return Tone({.wave = Wave::Triangle,
                 .frequency = NoteFrequency(NoteNumber(pitch)),
                 .seconds = seconds,
                 .volume = 0.28f,
                 .envelope = pluck});
  };
  // A rising call: a new board awaits.
  return Concat({note("C5", 0.09f), note("E5", 0.09f), note("G5", 0.2f)});
}

synth::Samples CompleteGameRecipe() {
  using namespace synth;
  Envelope bell{0.005f, 0.15f, 0.4f, 0.25f};
  auto chord = [&](std::initializer_list<const char*> pitches, float seconds) {
    Samples sum;
    for (const char* p : pitches) {
      Samples tone = Tone({.wave = Wave::Sine,
                           .frequency = NoteFrequency(NoteNumber(p)),
                           .seconds = seconds,
                           .volume = 0.22f,
                           .envelope = bell});
      sum = sum.empty() ? std::move(tone) : Mix(std::move(sum), tone);
    }
    return sum;
  };
  // A short fanfare that lands on the major chord.
  return Concat({chord({"G4", "D5"}, 0.14f), chord({"A4", "E5"}, 0.14f),
                 chord({"C5", "E5", "G5", "C6"}, 0.6f)});
}

// Rendered once per process, however often the scene is opened, and only when a device first
// plays them.
AudioClipPtr NewGameSound() {
  return synth::SharedDeferredClip("NewGame", NewGameRecipe);
}
AudioClipPtr CompleteGameSound() {
  return synth::SharedDeferredClip("BoardComplete", CompleteGameRecipe);
}

// ---- the three board templates ----

BoardManager& BoardTemplate(Runtime& rt, std::string name, int columns, int landscapeColumns,
                            int cards, int groupSize, const CardSprites& art,
                            const BoardSounds& sounds, const BoardCues& cues, bool cardFeedback) {
  SceneObject& object = rt.CreateTemplate(std::move(name));
  object.Rect().Stretch();  // the copy fills the board area
  BoardDescription d;
  d.columns = columns;
  d.landscapeColumns = landscapeColumns;
  d.groupSize = groupSize;
  d.cards = DealFaces(art.faces, cards, groupSize);
  d.back = art.back;
  d.sounds = sounds;
  d.cues = cues;
  d.instructionsHeight = 52;
  d.instructionsFontSize = 30;
  d.cardSpacing = 10;
  d.cardFeedback = cardFeedback;
  d.cardFlipSeconds = 0.15f;
  d.missedFrame = art.missedFrame;
  // The group is evaluated while its last card still turns; the hold starts once it is face up.
  d.delayClosingCandidates = d.cardFlipSeconds + kMissHoldSeconds;
  d.shufflingMessageSeconds = d.cardGlideSeconds;  // "Shuffling ..." while the cards glide
  return *BuildBoard(object, d).board;
}

// ---- the header: title, version, the level and the four displays ----

constexpr float kHeaderHeight = 160;
constexpr float kCellHeight = 88;

// A captioned cell of the header's row: its background and the caption along its top.
SceneObject& HeaderCell(SceneObject& parent, std::string name, Place at, const std::string& caption,
                        std::string key) {
  SceneObject& cell = Node(parent, std::move(name), at);
  Picture(cell, nullptr, kPanel).SetRaycastTarget(false);
  OneLine(Localized(Caption(Anchor(cell.AddChild("Caption"), {0, 1}, {1, 1}, {4, -32}, {-4, -4}),
                            caption, 20, TextAnchor::MiddleCenter),
                    std::move(key)),
          12);
  return cell;
}

NumberTextFlashingController& Display(SceneObject& row, std::string name, Place at,
                                      const std::string& caption, std::string key) {
  SceneObject& cell = HeaderCell(row, std::move(name), at, caption, std::move(key));
  SceneObject& number = Anchor(cell.AddChild("Number"), {0, 0}, {1, 1}, {4, 4}, {-4, -34});
  Text& text = OneLine(Label(number, "", 34, kInk, FontStyle::Bold, TextAnchor::MiddleCenter), 18);
  auto& display = number.AddComponent<NumberTextFlashingController>();
  display.txtContent = &text;
  display.normalColor = kInk;
  display.auxillaryFlashColor = kInk;
  display.basicFlashColor = {1, 0.42f, 0.38f, 1};  // a light red that reads on the dark cell
  text.SetColor(kInk);
  return display;
}

// A timer's cell is drawn as not in use on a board without that timer: darker, its caption dim
// and a dash where the number would be (its text is blank then).
void ShowsWhenUnused(NumberTextFlashingController& display, CounterTimer timer,
                     MatcherManager& manager) {
  SceneObject& cell = *display.Object().Parent();
  auto& view = cell.AddComponent<CounterInUseView>();
  view.timer = timer;
  view.matcherManager = &manager;
  view.background = cell.GetComponent<Image>();
  if (SceneObject* caption = cell.FindChild("Caption"))
    view.caption = caption->GetComponent<Text>();
  // Over the number's blank text, as a part of it.
  SceneObject& dash = Filling(display.Object(), "Unused");
  Caption(dash, "—", 30, TextAnchor::MiddleCenter, {kMutedInk.r, kMutedInk.g, kMutedInk.b, 0.5f});
  view.unusedState = &dash;
  view.usedColor = kPanel;
  view.unusedColor = kWell;
  view.usedCaptionColor = kMutedInk;
  view.unusedCaptionColor = {kMutedInk.r, kMutedInk.g, kMutedInk.b, 0.5f};
}

void BuildHeader(SceneObject& canvas, MatcherManager& manager) {
  // Along the top edge at every height of the screen.
  SceneObject& header =
      Anchor(canvas.AddChild("Header"), {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
  // The controller localises the title itself, keeping the product's name when the table lacks it.
  manager.txtTitle =
      &OneLine(Label(Node(header, "txtTitle", {130, 8, kWidth - 260, 52}), "Tarnwell Match", 40,
                     kGold, FontStyle::Bold, TextAnchor::MiddleCenter),
               24);
  ShiningEmblem(Node(header, "Logo", {kMargin + 8, 5, 56, 56}));
  manager.txtVersion = &Caption(Node(header, "txtVersion", {kWidth - 126, 18, 110, 28}), "", 18,
                                TextAnchor::MiddleRight);

  // One row of five cells: the level, then the four counters.
  const float top = 66;
  const float cell = (kWidth - 2 * kMargin - 4 * kGap) / 5;
  auto at = [&](int i) { return Place{float(i) * (cell + kGap), 0, cell, kCellHeight}; };
  // The level's cell keeps its two labels on the header, where the controller's tests find them.
  Picture(Node(header, "LevelCell", {kMargin, top, cell, kCellHeight}), nullptr, kPanel)
      .SetRaycastTarget(false);
  OneLine(Localized(Caption(Node(header, "LevelCaption", {kMargin + 4, top + 4, cell - 8, 28}),
                            "Level", 20, TextAnchor::MiddleCenter),
                    "LABEL_LEVEL"),
          12);
  manager.txtBoardName =
      &OneLine(Label(Node(header, "txtBoardName", {kMargin + 4, top + 34, cell - 8, 50}), "—", 34,
                     kGold, FontStyle::Bold, TextAnchor::MiddleCenter),
               18);

  SceneObject& row =
      Node(header, "Displays",
           {kMargin + cell + kGap, top, kWidth - 2 * kMargin - cell - kGap, kCellHeight});
  manager.ntfcTimeLapsed = &Display(row, "TimeLapsed", at(0), "Time", "LABEL_TIME");
  manager.ntfcNumMoves = &Display(row, "NumMoves", at(1), "Moves", "LABEL_MOVES");
  manager.ntfcShuffleTimer = &Display(row, "ShuffleTimer", at(2), "Shuffle in", "LABEL_SHUFFLE");
  manager.ntfcTrialTimer = &Display(row, "TrialTimer", at(3), "Time left", "LABEL_TRIAL");
  ShowsWhenUnused(*manager.ntfcShuffleTimer, CounterTimer::Shuffle, manager);
  ShowsWhenUnused(*manager.ntfcTrialTimer, CounterTimer::Trial, manager);
  // The moves are a count: no decimals.
  manager.ntfcNumMoves->formatString = "{0}";
  manager.ntfcTrialTimer->formatString = "{0:F1}";
  manager.ntfcShuffleTimer->formatString = "{0:F0}";
  manager.ntfcTimeLapsed->formatString = "{0:F1}";
}

// ---- the commands along the bottom, above the banner's strip ----

constexpr float kBannerShare = kBannerShareInPortrait;  // along the bottom edge
constexpr float kCommandsHeight = 160;
constexpr float kCommandHeight = 76;

// A sound or music switch: its caption, and under it the state in effect, "On" or "Off", which a
// SwitchStateView reads from the audio pause or the board's music.
Button& SwitchButton(SceneObject& parent, std::string name, Place at, const std::string& caption,
                     std::string key, PersistentListener listener, SwitchSource source,
                     MatcherManager& manager) {
  SceneObject& object = Node(parent, std::move(name), at);
  Image& background = Picture(object, nullptr, kButton);
  Button& button = object.AddComponent<Button>();
  button.onClick.AddPersistentListener(std::move(listener));
  OneLine(Localized(Label(Anchor(object.AddChild("Label"), {0, 0.45f}, {1, 1}, {6, 0}, {-6, -4}),
                          caption, 22, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
                    std::move(key)),
          14);
  auto state = [&](std::string stateName, const std::string& text, std::string stateKey,
                   Color color) -> SceneObject& {
    SceneObject& o =
        Anchor(object.AddChild(std::move(stateName)), {0, 0}, {1, 0.45f}, {6, 6}, {-6, 0});
    OneLine(Localized(Label(o, text, 20, color, FontStyle::Bold, TextAnchor::MiddleCenter),
                      std::move(stateKey)),
            12);
    return o;
  };
  auto& view = object.AddComponent<SwitchStateView>();
  view.source = source;
  view.matcherManager = &manager;
  view.onState = &state("On", "On", "STATE_ON", kAnswer);
  view.offState = &state("Off", "Off", "STATE_OFF", kMutedInk);
  view.background = &background;
  view.onColor = kButton;
  view.offColor = {0.15f, 0.17f, 0.23f, 1};  // a switched-off control sinks into the page
  return button;
}

// Returns the flash of the rim of light around "New game", the next command once a board is done.
ImageFlashController& BuildCommands(SceneObject& canvas, MatcherManager& manager,
                                    PreferenceSettings& prefs) {
  // Just above the banner's strip at every height of the screen.
  SceneObject& bar = Anchor(canvas.AddChild("Commands"), {0, kBannerShare}, {1, kBannerShare},
                            {kMargin, 8}, {-kMargin, 8 + kCommandsHeight});
  bar.AddComponent<FocusGroup>();  // Tab goes between the commands and the board
  const float inner = kWidth - 2 * kMargin;
  const float five = (inner - 4 * kGap) / 5;
  auto at5 = [&](int i, int row) {
    return Place{float(i) * (five + kGap), float(row) * (kCommandHeight + kGap), five,
                 kCommandHeight};
  };
  Button& newGame = CommandButton(bar, "btnNewGame", at5(0, 0), "New game", "BUTTON_NEW_GAME",
                                  TW_BIND(&manager, MatcherManager::NewGame), kAccent);
  Button& anotherRound =
      CommandButton(bar, "btnAnotherRound", at5(1, 0), "Play again", "BUTTON_ANOTHER_ROUND",
                    TW_BIND(&manager, MatcherManager::AnotherRound));
  CommandButton(bar, "btnShuffle", at5(2, 0), "Shuffle", "BUTTON_SHUFFLE",
                TW_BIND(&manager, MatcherManager::Shuffle));
  CommandButton(bar, "btnCloseAll", at5(3, 0), "Close all", "BUTTON_CLOSE_ALL",
                TW_BIND(&manager, MatcherManager::CloseAll));
  // The place of the promotions' "See our other games"; their own wiring puts it there.
  Node(bar, "OtherGamesSlot", at5(4, 0));
  CommandButton(bar, "btnScoreBoard", at5(0, 1), "Scores", "BUTTON_SCORES",
                TW_BIND(&manager, MatcherManager::ScoreBoard));
  CommandButton(bar, "btnPause", at5(1, 1), "Pause", "BUTTON_PAUSE",
                TW_BIND(&manager, MatcherManager::Pause));
  SwitchButton(bar, "btnSound", at5(2, 1), "Sound", "BUTTON_SOUND",
               TW_BIND(&prefs, PreferenceSettings::ToggleSound), SwitchSource::Sound, manager);
  SwitchButton(bar, "btnMusic", at5(3, 1), "Music", "BUTTON_MUSIC",
               TW_BIND(&prefs, PreferenceSettings::ToggleMusic), SwitchSource::Music, manager);
  CommandButton(bar, "btnQuit", at5(4, 1), "Quit", "BUTTON_QUIT",
                TW_BIND(&manager, MatcherManager::Quit), {0.55f, 0.22f, 0.25f, 1});
  // The bar's captions grow no larger than the size at which the longest fits its button, so
  // that neighbours do not each shrink to a size of their own.
  std::vector<Text*> labels;
  bar.GetComponentsInChildren(labels, true);
  for (Text* label : labels)
    if (label->resizeTextForBestFit())
      label->SetResizeTextSizes(label->resizeTextMinSize(),
                                std::min(label->resizeTextMaxSize(), kCommandCaptionFont));
  ImageFlashController& flash = NextCommandFlash(newGame);
  // On a completed board "Play again" sets up the next board at once, as a level button does.
  ClearsForNextBoard(anotherRound, flash, manager);
  return flash;
}

// ---- the level selection: six stages of three, all on one page in portrait ----

// A number of seconds as the level rules show it: "30", "7.5".
std::string Seconds(float seconds) {
  return Format("{0}", seconds);
}

// The stage's board, the same for its three levels: "5 × 4 cards, in pairs".
Text& BoardRule(SceneObject& object, const LevelRow& level) {
  const bool triples = level.boardTemplate == BoardTemplateKind::Board6x5Triples;
  const bool small = level.boardTemplate == BoardTemplateKind::Board5x4Pairs;
  std::vector<std::string> size{small ? "5" : "6", small ? "4" : "5"};
  Text& label = Caption(object, "", 20, TextAnchor::MiddleRight);
  return triples ? LocalizedFormatted(label, "LEVEL_BOARD_TRIPLES", "{0} × {1} cards, in threes",
                                      std::move(size))
                 : LocalizedFormatted(label, "LEVEL_BOARD_PAIRS", "{0} × {1} cards, in pairs",
                                      std::move(size));
}

// The mark of the level played last: a gold frame just inside the button's edge.
Image& LastPlayedMark(SceneObject& button) {
  SceneObject& mark = Filling(button, "imgLastPlayed");
  Image& holder = Picture(mark, nullptr, {0, 0, 0, 0});
  holder.SetRaycastTarget(false);
  constexpr float kEdge = 4;
  for (auto [name, min, max, offMin, offMax] :
       {std::tuple{"Top", Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -kEdge}, Vec2{0, 0}},
        std::tuple{"Bottom", Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, kEdge}},
        std::tuple{"Left", Vec2{0, 0}, Vec2{0, 1}, Vec2{0, kEdge}, Vec2{kEdge, -kEdge}},
        std::tuple{"Right", Vec2{1, 0}, Vec2{1, 1}, Vec2{-kEdge, kEdge}, Vec2{0, -kEdge}}})
    Picture(Anchor(mark.AddChild(name), min, max, offMin, offMax), nullptr, kGold)
        .SetRaycastTarget(false);
  return holder;
}

// A level button: its name, under it its two timers and the player's best on it.
void LevelButton(SceneObject& row, const LevelRow& level, Place at, MatcherManager& manager,
                 MenuLevelSelection& selection, FocusGroup& focus, ImageFlashController& flash) {
  SceneObject& object = Node(row, "btnLevel" + std::to_string(level.level), at);
  Picture(object, nullptr, kButton);
  Button& button = object.AddComponent<Button>();
  auto& record = object.AddComponent<LevelButtonRecord>();
  record.level = level.level;
  record.button = &button;
  record.focusGroup = &focus;
  button.onClick.AddPersistentListener(TW_BIND(&record, LevelButtonRecord::Remember));
  button.onClick.AddPersistentListener(TW_BIND(&manager, MatcherManager::SetLevel, level.level));
  // Chosen: the board is set up under the frozen time, then the list lets time run.
  button.onClick.AddPersistentListener(TW_BIND(&selection, MenuLevelSelection::ShowMenu, false));
  ClearsForNextBoard(button, flash, manager);
  OneLine(Label(Anchor(object.AddChild("Label"), {0, 1}, {1, 1}, {6, -32}, {-6, -2}),
                std::string(level.boardName), 24, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
          18);
  auto line = [&](std::string name, float top) {
    return &Anchor(object.AddChild(std::move(name)), {0, 1}, {1, 1}, {6, top - 22}, {-6, top});
  };
  auto rule = [&](std::string name, float top, std::string key, std::string english,
                  std::vector<std::string> arguments) {
    OneLine(LocalizedFormatted(
                Caption(*line(std::move(name), top), "", 18, TextAnchor::MiddleCenter, kInk),
                std::move(key), std::move(english), std::move(arguments)),
            11);
  };
  if (level.trialLimit > 0)
    rule("TrialRule", -32, "LEVEL_TRIAL_LIMIT", "{0} s for each try", {Seconds(level.trialLimit)});
  else
    rule("TrialRule", -32, "LEVEL_NO_TRIAL_LIMIT", "No time limit", {});
  if (level.shufflePeriod > 0)
    rule("ShuffleRule", -54, "LEVEL_SHUFFLE_PERIOD", "Shuffles every {0} s",
         {Seconds(level.shufflePeriod)});
  else
    rule("ShuffleRule", -54, "LEVEL_NO_SHUFFLE", "No shuffling", {});
  // Filled in each time the list opens.
  record.txtRecord =
      &OneLine(Caption(*line("txtRecord", -76), "", 18, TextAnchor::MiddleCenter), 11);
  record.resultColor = kGold;
  record.noResultColor = kMutedInk;
  record.imgLastPlayed = &LastPlayedMark(object);
}

MenuLevelSelection& BuildLevelSelection(SceneObject& menu, MatcherManager& manager,
                                        ImageFlashController& flash) {
  constexpr float kRow = 154, kTop = 84, kHeading = 34;
  SceneObject& panel =
      MenuPanel(menu, kTop + 6 * kRow + 24, "Choose a level", "LEVEL_SELECT_TITLE");
  // Four fifths of the screen's height: all of the list in portrait, and the list scrolls where
  // the screen is shorter.
  Anchor(panel, {0, 0.1f}, {1, 0.9f}, {kMargin, 0}, {-kMargin, 0});
  // The emblem in the title band's corner; its shine runs on real time, over the list's frozen
  // time.
  ShiningEmblem(
      Anchor(panel.AddChild("Logo"), {0, 1}, {0, 1}, {kMargin, -72}, {kMargin + 60, -12}));
  auto& selection = menu.AddComponent<MenuLevelSelection>();
  FocusGroup& focus = MenuFocus(menu);

  // The list scrolls only where the screen is too short to show it whole.
  SceneObject& view =
      Anchor(panel.AddChild("ScrollView"), {0, 0}, {1, 1}, {kMargin, 16}, {-kMargin, -kTop});
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  SceneObject& content = view.AddChild("Content");
  content.Rect().SetAnchors({0, 1}, {1, 1});
  content.Rect().SetPivot({0.5f, 1});
  content.Rect().SetSizeDelta({0, 6 * kRow});
  scroll.content = &content.Rect();
  selection.scrollRect = &scroll;

  // Each stage: its name and board along the top, its three levels with their timers below.
  const float inner = kWidth - 4 * kMargin;
  const float button = (inner - 24 - 2 * kGap) / 3;  // 12 units to either edge of the row
  int index = 0;
  for (int stage = 1; stage <= 6; ++stage) {
    SceneObject& row = Node(content, "Stage" + std::to_string(stage),
                            {0, float(stage - 1) * kRow, inner, kRow - 12});
    Picture(row, nullptr, kWell).SetRaycastTarget(false);
    const LevelRow& first = MatcherManager::LevelTable()[size_t(index)];
    OneLine(LocalizedFormatted(Label(Node(row, "Caption", {12, 2, inner / 2 - 12, kHeading}), "",
                                     24, kGold, FontStyle::Bold, TextAnchor::MiddleLeft),
                               "LEVEL_STAGE_HEADING", "Stage {0}",
                               {NumeralTranslator::Arabics2Romans(stage)}),
            14);
    OneLine(BoardRule(Node(row, "BoardRule", {inner / 2, 2, inner / 2 - 12, kHeading}), first), 12);
    for (int variant = 0; variant < 3; ++variant, ++index)
      LevelButton(
          row, MatcherManager::LevelTable()[size_t(index)],
          {12 + float(variant) * (button + kGap), kHeading + 2, button, kRow - 12 - kHeading - 8},
          manager, selection, focus, flash);
  }
  return selection;
}

// ---- the pause page ----

// A QR code picture that enlarges when pressed, and the enlarged picture that closes when pressed.
void QrCode(SceneObject& panel, SceneObject& menu, MenuPause& pause, int index, float x,
            std::string_view url, const std::string& caption, std::string key, SpritePtr sprite) {
  const std::string n = "0" + std::to_string(index);
  SceneObject& small = Node(panel, "btnQRCode" + n, {x, 176, 200, 200});
  Picture(small, sprite);
  small.AddComponent<Button>().onClick.AddPersistentListener(
      index == 1 ? TW_BIND(&pause, MenuPause::ShowQRCode01Large, true)
                 : TW_BIND(&pause, MenuPause::ShowQRCode02Large, true));
  Localized(Caption(Node(panel, "QRCodeCaption" + n, {x - 30, 380, 260, 36}), caption, 22,
                    TextAnchor::MiddleCenter),
            std::move(key));
  Caption(Node(panel, "QRCodeUrl" + n, {x - 60, 418, 320, 30}), std::string(url), 18,
          TextAnchor::MiddleCenter);

  // Over the whole page; pressing anywhere on it closes it.
  SceneObject& large = Filling(menu, "btnQRCode" + n + "Large");
  Picture(large, nullptr, {kShade.r, kShade.g, kShade.b, 0.94f});  // the page hardly shows through
  Button& close = large.AddComponent<Button>();
  close.onClick.AddPersistentListener(index == 1
                                          ? TW_BIND(&pause, MenuPause::ShowQRCode01Large, false)
                                          : TW_BIND(&pause, MenuPause::ShowQRCode02Large, false));
  SceneObject& picture = large.AddChild("Picture");
  picture.Rect().SetSizeDelta({600, 600});
  Picture(picture, sprite).SetRaycastTarget(false);
  MenuFocus(large);
  large.SetActive(false);  // shown only when asked for
  Localized(Caption(Anchor(large.AddChild("Hint"), {0, 0.5f}, {1, 0.5f}, {0, -360}, {0, -310}),
                    "Tap to close", 24, TextAnchor::MiddleCenter, kInk),
            "PAUSE_QR_CLOSE_HINT");
  if (index == 1)
    pause.btnQRCode01Large = &close;
  else
    pause.btnQRCode02Large = &close;
}

MenuPause& BuildPause(SceneObject& menu, MatcherManager& manager, MenuAbout& about,
                      MenuAbout& privacy) {
  SceneObject& panel = MenuPanel(menu, 820, "Paused", "PAUSE_TITLE");
  auto& pause = menu.AddComponent<MenuPause>();
  pause.txtDateTime = &Label(Node(panel, "txtDateTime", {kMargin, 96, kWidth - 4 * kMargin, 52}),
                             "", 32, kGold, FontStyle::Bold, TextAnchor::MiddleCenter);

  const std::string folder = QrCodeFolder();
  const float inner = kWidth - 2 * kMargin;
  QrCode(panel, menu, pause, 1, inner / 4 - 100, kWebsiteUrl, "Our website", "PAUSE_QR_WEBSITE",
         MakeQrCodeSprite(kWebsiteUrl, folder));
  QrCode(panel, menu, pause, 2, 3 * inner / 4 - 100, kSupportUrl, "Help and support",
         "PAUSE_QR_SUPPORT", MakeQrCodeSprite(kSupportUrl, folder));

  SceneObject& toggleObject = Node(panel, "tglClearSavedLangPrefOnExit", {32, 470, inner - 64, 64});
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  SceneObject& box = Node(toggleObject, "Box", {0, 6, 52, 52});
  toggle.targetGraphic = &Picture(box, nullptr, kInk);
  // Ticked: a tick in the box, not a filled square that reads as a button.
  SceneObject& check = Anchor(box.AddChild("Checkmark"), {0, 0}, {1, 1}, {2, 2}, {-2, -2});
  toggle.graphic = &Picture(check, SpriteFolder(menu.GetRuntime(), "ui")("check"), kAccent);
  toggle.graphic->SetRaycastTarget(false);
  Text& toggleLabel =
      Localized(Label(Node(toggleObject, "Label", {68, 0, inner - 64 - 68, 64}),
                      "Ask for the language again next time", 24, kInk, FontStyle::Normal),
                "PAUSE_CLEAR_LANGUAGE");
  toggleLabel.SetRaycastTarget(true);  // a press on the words flips the switch too
  toggle.onValueChanged.AddPersistentListener(
      TW_BIND_VALUE(bool, &manager, MatcherManager::SetClearSavedLangPrefOnExit));
  pause.tglClearSavedLangPrefOnExit = &toggle;

  const float third = (inner - 64 - 2 * kGap) / 3;
  CommandButton(panel, "btnAbout", {32, 568, third, 84}, "About", "BUTTON_ABOUT",
                TW_BIND(&about, MenuAbout::ShowMenu, true));
  CommandButton(panel, "btnPrivacyPolicy", {32 + third + kGap, 568, third, 84}, "Privacy policy",
                "BUTTON_PRIVACY", TW_BIND(&privacy, MenuAbout::ShowMenu, true));
  CommandButton(panel, "btnQuit", {32 + 2 * (third + kGap), 568, third, 84}, "Quit", "BUTTON_QUIT",
                TW_BIND(&manager, MatcherManager::Quit), {0.55f, 0.22f, 0.25f, 1});
  Button& resume =
      CommandButton(panel, "btnResume", {32, 680, inner - 64, 96}, "Back to the game",
                    "BUTTON_RESUME", TW_BIND(&pause, MenuPause::ShowMenu, false), kAccent);
  MenuFocus(menu, &resume);
  return pause;
}

// ---- the about and privacy pages ----

// `version` adds the game's version under the title.
MenuAbout& BuildAbout(SceneObject& menu, const std::string& title, std::string titleKey,
                      const std::string& content, std::string contentKey,
                      const std::string& version = "") {
  SceneObject& panel = MenuPanel(menu, 820, "", "");
  auto& about = menu.AddComponent<MenuAbout>();
  // The labels carry the texts (localised); blank strings leave them as they are.
  about.title = "";
  about.buttonText = "";
  about.multilineContent = "";
  about.txtTitle =
      &OneLine(Localized(Label(Node(panel, "txtTitle", {24, 20, kWidth - 80, 56}), title, 34, kInk,
                               FontStyle::Bold, TextAnchor::MiddleCenter),
                         std::move(titleKey)),
               20);
  float top = 96;
  if (!version.empty()) {
    LocalizedFormatted(Caption(Node(panel, "txtAboutVersion", {24, 76, kWidth - 80, 32}), "", 20,
                               TextAnchor::MiddleCenter),
                       "ABOUT_VERSION", "Version {0}", {version});
    top = 124;
  }
  about.txtContent = &Label(Node(panel, "txtContent", {40, top, kWidth - 112, 680 - top}), content,
                            24, kInk, FontStyle::Normal, TextAnchor::UpperLeft);
  // Without a key the content is given in the run's language already.
  if (!contentKey.empty()) Localized(*about.txtContent, std::move(contentKey));
  Button& ok = CommandButton(panel, "btnOK", {(kWidth - 32) / 2 - 140, 704, 280, 92}, "OK",
                             "BUTTON_OK", TW_BIND(&about, MenuAbout::ShowMenu, false), kAccent);
  about.txtButton = &ButtonLabel(ok);
  MenuFocus(menu, &ok);
  return about;
}

// ---- the high-score menu ----

MenuHighScoreBoard& BuildHighScores(SceneObject& menu) {
  SceneObject& panel = MenuPanel(menu, 860, "", "");
  auto& scores = menu.AddComponent<MenuHighScoreBoard>();
  scores.boardByTime = &menu.AddChild("ScoreBoardByTime").AddComponent<ScoreTarnwell>();
  scores.boardByTime->typeOfBoard = ScoreTarnwell::OrderType::ByTime;
  scores.boardByMoves = &menu.AddChild("ScoreBoardByMoves").AddComponent<ScoreTarnwell>();
  scores.boardByMoves->typeOfBoard = ScoreTarnwell::OrderType::ByMoves;
  scores.normalEntryColor = kInk;
  scores.rankedEntryColor = {0.45f, 0.95f, 0.45f, 1};

  const float inner = kWidth - 2 * kMargin;
  scores.txtLevel = &Label(Node(panel, "txtLevel", {24, 20, inner - 48, 56}), "", 32, kInk,
                           FontStyle::Bold, TextAnchor::MiddleCenter);
  // Columns: rank, time, moves, date-time.
  constexpr float kRank = 24, kTime = 130, kMoves = 250, kDate = 350;
  const float dateWidth = inner - kDate - 24;
  auto cell = [&](SceneObject& parent, std::string name, float x, float width, float y) -> Text& {
    return Label(Node(parent, std::move(name), {x, y, width, 44}), "---", 24, kInk,
                 FontStyle::Normal, TextAnchor::MiddleCenter);
  };
  // The heads shrink where the rows stand closer (lying), rather than run into the row below.
  auto heads = [&](float y) {
    OneLine(Localized(Caption(Node(panel, "HeadTime" + std::to_string(int(y)), {kTime, y, 110, 36}),
                              "Time", 20, TextAnchor::MiddleCenter),
                      "SCOREBOARD_COLUMN_TIME"),
            12);
    OneLine(
        Localized(Caption(Node(panel, "HeadMoves" + std::to_string(int(y)), {kMoves, y, 90, 36}),
                          "Moves", 20, TextAnchor::MiddleCenter),
                  "SCOREBOARD_COLUMN_MOVES"),
        12);
    OneLine(Localized(
                Caption(Node(panel, "HeadDate" + std::to_string(int(y)), {kDate, y, dateWidth, 36}),
                        "Date", 20, TextAnchor::MiddleCenter),
                "SCOREBOARD_COLUMN_DATE"),
            12);
  };
  auto row = [&](std::string name, float y, const char* rank, std::string rankKey, Ref<Text>& time,
                 Ref<Text>& moves, Ref<Text>& date) {
    SceneObject& line = Node(panel, std::move(name), {0, y, inner, 44});
    if (rank)
      Localized(Caption(Node(line, "Rank", {kRank, 0, 100, 44}), rank, 22), std::move(rankKey));
    time = &cell(line, "txtTimeLapsed", kTime, 110, 0);
    moves = &cell(line, "txtMovesTaken", kMoves, 90, 0);
    date = &cell(line, "txtDateTime", kDate, dateWidth, 0);
  };
  auto section = [&](std::string name, float y, const std::string& title, std::string key) {
    Localized(Label(Node(panel, std::move(name), {24, y, inner - 48, 44}), title, 26, kGold,
                    FontStyle::Bold, TextAnchor::MiddleLeft),
              std::move(key));
  };

  section("ThisTimeTitle", 96, "This time", "SCOREBOARD_THIS_TIME");
  heads(140);
  row("ThisTime", 176, nullptr, "", scores.txtTimeLapsed_ThisTime, scores.txtMovesTaken_ThisTime,
      scores.txtDateTime_ThisTime);

  section("ByTimeTitle", 252, "Fastest", "SCOREBOARD_BY_TIME");
  heads(296);
  row("ByTime1st", 332, "1st", "RANK_1", scores.txtTimeLapsed_1st_ByTime,
      scores.txtMovesTaken_1st_ByTime, scores.txtDateTime_1st_ByTime);
  row("ByTime2nd", 380, "2nd", "RANK_2", scores.txtTimeLapsed_2nd_ByTime,
      scores.txtMovesTaken_2nd_ByTime, scores.txtDateTime_2nd_ByTime);
  row("ByTime3rd", 428, "3rd", "RANK_3", scores.txtTimeLapsed_3rd_ByTime,
      scores.txtMovesTaken_3rd_ByTime, scores.txtDateTime_3rd_ByTime);

  section("ByMovesTitle", 504, "Fewest moves", "SCOREBOARD_BY_MOVES");
  heads(548);
  row("ByMoves1st", 584, "1st", "RANK_1", scores.txtTimeLapsed_1st_ByMoves,
      scores.txtMovesTaken_1st_ByMoves, scores.txtDateTime_1st_ByMoves);
  row("ByMoves2nd", 632, "2nd", "RANK_2", scores.txtTimeLapsed_2nd_ByMoves,
      scores.txtMovesTaken_2nd_ByMoves, scores.txtDateTime_2nd_ByMoves);
  row("ByMoves3rd", 680, "3rd", "RANK_3", scores.txtTimeLapsed_3rd_ByMoves,
      scores.txtMovesTaken_3rd_ByMoves, scores.txtDateTime_3rd_ByMoves);

  Button& close =
      CommandButton(panel, "btnClose", {inner / 2 - 140, 748, 280, 92}, "Close", "BUTTON_CLOSE",
                    TW_BIND(&scores, MenuHighScoreBoard::ShowMenu, false), kAccent);
  MenuFocus(menu, &close);
  return scores;
}

// ---- the yes/no question ----

MenuConfirmation& BuildConfirmation(SceneObject& menu) {
  SceneObject& panel = MenuPanel(menu, 480, "", "");
  auto& confirmation = menu.AddComponent<MenuConfirmation>();
  const float inner = kWidth - 2 * kMargin;
  // The controller writes the title and the message of each question.
  confirmation.txtTitle = &Label(Node(panel, "txtTitle", {24, 24, inner - 48, 56}), "", 34, kInk,
                                 FontStyle::Bold, TextAnchor::MiddleCenter);
  confirmation.txtMessage = &Label(Node(panel, "txtMessage", {40, 100, inner - 80, 200}), "", 28,
                                   kInk, FontStyle::Normal, TextAnchor::MiddleCenter);
  const float half = (inner - 80 - 24) / 2;
  auto answer = [&](std::string name, float x, const std::string& text, std::string key,
                    Color color, Ref<Button>& button, Ref<Image>& image, Ref<Text>& label) {
    SceneObject& object = Node(panel, std::move(name), {x, 340, half, 100});
    image = &Picture(object, nullptr, color);
    button = &object.AddComponent<Button>();
    label = &Localized(
        Label(Filling(object, "Label"), text, 30, kInk, FontStyle::Bold, TextAnchor::MiddleCenter),
        std::move(key));
    label->SetRaycastTarget(true);
  };
  // A careless Enter answers no, as the focus starts there; so "No" is drawn as the default.
  answer("btnYes", 40, "Yes", "BUTTON_YES", kButton, confirmation.btnYes, confirmation.imgYes,
         confirmation.txtYes);
  answer("btnNo", 40 + half + 24, "No", "BUTTON_NO", kAccent, confirmation.btnNo,
         confirmation.imgNo, confirmation.txtNo);
  MenuFocus(menu, confirmation.btnNo.get());
  return confirmation;
}

}  // namespace

void BuildMatcherScene(Runtime& rt) {
  BuildMatcherSceneWith(rt, MatcherSceneOptions{});
}

void BuildMatcherSceneWith(Runtime& rt, const MatcherSceneOptions& options) {
  UiSystem::Install(rt).SetClearColor(kBackground);
  // Only when the scene is opened first; else the start-up scene's tracker goes on.
  BuildOrientationTracker(rt);
  const CardSprites art = MakeCardSprites(Application::Get(rt).DataPath());
  const BoardSounds sounds = MakeBoardSounds();
  const BoardCues cues = MakeBoardCues(rt);

  SceneObject& canvas = rt.CreateObject("Canvas");
  Canvas& scaler = canvas.AddComponent<Canvas>();
  scaler.SetReferenceResolution({kWidth, 1280});
  // The layouts are made for the reference's width, standing and lying: a taller or wider screen
  // gives the board the spare room instead of cutting the sides off.
  scaler.SetScreenMatchMode(CanvasScreenMatchMode::Expand);
  Picture(Filling(canvas, "Background"), nullptr, kBackground).SetRaycastTarget(false);

  SceneObject& controller = canvas.AddChild("MatcherManager");
  controller.AddComponent<AudioSource>();
  auto& manager = controller.AddComponent<MatcherManager>();
  manager.newGameSound = NewGameSound();
  manager.completeGameSound = CompleteGameSound();
  auto& prefs = canvas.AddChild("PreferenceSettings").AddComponent<PreferenceSettings>();
  prefs.matcherManager = &manager;
  manager.preferenceSettings = &prefs;

  manager.board_5x4_2pc_Template =
      &BoardTemplate(rt, "Board_5x4_2pc", 4, 5, 20, 2, art, sounds, cues, options.cardFeedback);
  manager.board_6x5_2pc_Template =
      &BoardTemplate(rt, "Board_6x5_2pc", 5, 6, 30, 2, art, sounds, cues, options.cardFeedback);
  manager.board_6x5_3pc_Template =
      &BoardTemplate(rt, "Board_6x5_3pc", 5, 6, 30, 3, art, sounds, cues, options.cardFeedback);

  // Four areas, each anchored to the screen so that any height of it is used: the header along
  // the top, the banner's strip along the bottom, the commands just above it and the board in
  // between, as large as that leaves.
  BuildHeader(canvas, manager);
  manager.boardArea = &Anchor(canvas.AddChild("BoardArea"), {0, kBannerShare}, {1, 1},
                              {kMargin, 8 + kCommandsHeight + 8}, {-kMargin, -kHeaderHeight - 4});
  manager.boardArea->AddComponent<FocusGroup>();  // the cards of whichever board is set up
  // After a board is done, a rim of light pulses around "New game" until the next board.
  ImageFlashController& flash = BuildCommands(canvas, manager, prefs);
  for (BoardManager* board :
       {manager.board_5x4_2pc_Template.get(), manager.board_6x5_2pc_Template.get(),
        manager.board_6x5_3pc_Template.get()})
    FlashWhenCompleted(*board, flash);
  CounterWarnings(manager);
  // The house banner's place; it is put there by the ads' own wiring. Nothing else lies in it.
  Anchor(canvas.AddChild("BannerSlot"), {0, 0}, {1, kBannerShare}, {0, 0}, {0, 0});

  const MatcherPromotions promotions = BuildMatcherPromotions(canvas);

  // Later menus lie over earlier ones: the question over everything, the pages over the pause.
  SceneObject& menus = Filling(canvas, "Menus");
  SceneObject& levelMenu = menus.AddChild("MenuLevelSelection");
  SceneObject& pauseMenu = menus.AddChild("MenuPause");
  SceneObject& scoresMenu = menus.AddChild("MenuHighScoreBoard");
  SceneObject& aboutMenu = menus.AddChild("MenuAbout");
  SceneObject& privacyMenu = menus.AddChild("MenuPrivacyPolicy");
  SceneObject& confirmationMenu = menus.AddChild("MenuConfirmation");
  manager.menuLevelSelection = &BuildLevelSelection(levelMenu, manager, flash);
  manager.menuHighScoreBoard = &BuildHighScores(scoresMenu);
  // The level buttons show the bests of the high-score menu's boards.
  std::vector<LevelButtonRecord*> records;
  levelMenu.GetComponentsInChildren(records, true);
  for (LevelButtonRecord* record : records) {
    record->boardByTime = manager.menuHighScoreBoard->boardByTime;
    record->boardByMoves = manager.menuHighScoreBoard->boardByMoves;
  }
  MenuAbout& about = BuildAbout(aboutMenu, "About Tarnwell Match", "ABOUT_TITLE", kAboutContent,
                                "ABOUT_CONTENT", Application::Get(rt).Version());
  MenuAbout& privacy =
      BuildAbout(privacyMenu, "Privacy policy", "PRIVACY_TITLE", PrivacyContent(rt), "");
  manager.menuPause = &BuildPause(pauseMenu, manager, about, privacy);
  manager.menuAbout = &about;
  manager.menuPrivacyPolicy = &privacy;
  manager.menuConfirmation = &BuildConfirmation(confirmationMenu);

  // Over everything: stars over the board the moment it is completed, also over the scores.
  SceneObject& celebrationLayer = Filling(canvas, "Celebration");
  auto& celebration = celebrationLayer.AddComponent<BoardCelebration>();
  ParticleSystem& stars =
      ParticleCue(rt, "CelebrationBurst", 22, 1.1f, 380, kGold, 30, 260, "star");
  stars.unscaledTime = true;
  celebration.burst = &stars.Object();
  celebration.matcherManager = &manager;
  celebration.area = manager.boardArea;
  celebration.layer = &celebrationLayer;

  WireMatcherPromotions(promotions, canvas, manager);
  OrientMatcherScene(rt, canvas);
}

}  // namespace tw
