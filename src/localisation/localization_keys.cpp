/*
 * Holds the fixed table of string keys, each with the placeholders its text must carry and whether
 * that text is shown as written or filled in as a format string. From the placeholders it also
 * works out how many arguments a format text is given. After a load the localization manager walks
 * the table, picks the entries marked as formats and checks each loaded text against that count,
 * so editing a placeholder list here changes what the check measures a text by.
 */
#include "localisation/localization_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tw {

namespace {

constexpr TextUse kFormat = TextUse::Format;

// The array's size is deduced from the entries, so adding one needs no count kept in step. An
// entry without a third part is Verbatim by the struct's default, and the manager's format check
// passes over it; a format text must say kFormat even when its placeholder list is empty.
constexpr std::array kKeys{
    LocalizationKey{"APP_TITLE", ""},
    LocalizationKey{"INSTRUCTION_FORMAT_FLIP_OPEN", "{0}", kFormat},
    LocalizationKey{"INSTRUCTION_FORMAT_FLIP_MORE", "{0}", kFormat},
    // Formatted with no arguments, so any placeholder would show as written.
    LocalizationKey{"INSTRUCTION_FORMAT_SHUFFLING", "", kFormat},
    LocalizationKey{"INSTRUCTION_FORMAT_COMPLETED", "{0}", kFormat},
    LocalizationKey{"CONFIRM_TITLE_NEW", ""},
    LocalizationKey{"MESSAGE_CONFIRM_NEW", ""},
    LocalizationKey{"CONFIRM_TITLE_RESTART", ""},
    LocalizationKey{"MESSAGE_CONFIRM_RESTART", ""},
    LocalizationKey{"CONFIRM_TITLE_QUIT", ""},
    LocalizationKey{"MESSAGE_CONFIRM_QUIT", ""},
    LocalizationKey{"SCOREBOARD_FORMAT_RESULT_LEVEL", "{0} {1:D2}", kFormat},
    // The fixed texts of the play scene.
    LocalizationKey{"LABEL_LEVEL", ""},
    LocalizationKey{"LABEL_TIME", ""},
    LocalizationKey{"LABEL_MOVES", ""},
    LocalizationKey{"LABEL_SHUFFLE", ""},
    LocalizationKey{"LABEL_TRIAL", ""},
    LocalizationKey{"LEVEL_STAGE_HEADING", "{0}", kFormat},
    LocalizationKey{"LEVEL_BOARD_PAIRS", "{0} {1}", kFormat},
    LocalizationKey{"LEVEL_BOARD_TRIPLES", "{0} {1}", kFormat},
    LocalizationKey{"LEVEL_TRIAL_LIMIT", "{0}", kFormat},
    LocalizationKey{"LEVEL_NO_TRIAL_LIMIT", "", kFormat},
    LocalizationKey{"LEVEL_SHUFFLE_PERIOD", "{0}", kFormat},
    LocalizationKey{"LEVEL_NO_SHUFFLE", "", kFormat},
    LocalizationKey{"BUTTON_NEW_GAME", ""},
    LocalizationKey{"BUTTON_ANOTHER_ROUND", ""},
    LocalizationKey{"BUTTON_SHUFFLE", ""},
    LocalizationKey{"BUTTON_CLOSE_ALL", ""},
    LocalizationKey{"BUTTON_SCORES", ""},
    LocalizationKey{"BUTTON_PAUSE", ""},
    LocalizationKey{"BUTTON_SOUND", ""},
    LocalizationKey{"BUTTON_MUSIC", ""},
    LocalizationKey{"STATE_ON", ""},
    LocalizationKey{"STATE_OFF", ""},
    LocalizationKey{"BUTTON_QUIT", ""},
    LocalizationKey{"LEVEL_SELECT_TITLE", ""},
    LocalizationKey{"PAUSE_TITLE", ""},
    LocalizationKey{"PAUSE_QR_WEBSITE", ""},
    LocalizationKey{"PAUSE_QR_SUPPORT", ""},
    LocalizationKey{"PAUSE_QR_CLOSE_HINT", ""},
    LocalizationKey{"PAUSE_CLEAR_LANGUAGE", ""},
    LocalizationKey{"BUTTON_ABOUT", ""},
    LocalizationKey{"BUTTON_PRIVACY", ""},
    LocalizationKey{"BUTTON_RESUME", ""},
    LocalizationKey{"ABOUT_TITLE", ""},
    LocalizationKey{"ABOUT_VERSION", "{0}", kFormat},
    LocalizationKey{"ABOUT_CONTENT", ""},
    LocalizationKey{"PRIVACY_TITLE", ""},
    LocalizationKey{"PRIVACY_CONTENT", ""},
    // The privacy page's last paragraph: what removing the game leaves, by platform.
    LocalizationKey{"PRIVACY_REMOVAL_DEVICE", ""},
    LocalizationKey{"PRIVACY_REMOVAL_DESKTOP", "{0}", kFormat},
    LocalizationKey{"PRIVACY_REMOVAL_BROWSER", ""},
    LocalizationKey{"BUTTON_OK", ""},
    LocalizationKey{"SCOREBOARD_THIS_TIME", ""},
    LocalizationKey{"SCOREBOARD_BY_TIME", ""},
    LocalizationKey{"SCOREBOARD_BY_MOVES", ""},
    LocalizationKey{"SCOREBOARD_COLUMN_TIME", ""},
    LocalizationKey{"SCOREBOARD_COLUMN_MOVES", ""},
    LocalizationKey{"SCOREBOARD_COLUMN_DATE", ""},
    LocalizationKey{"RANK_1", ""},
    LocalizationKey{"RANK_2", ""},
    LocalizationKey{"RANK_3", ""},
    LocalizationKey{"BUTTON_CLOSE", ""},
    LocalizationKey{"BUTTON_YES", ""},
    LocalizationKey{"BUTTON_NO", ""},
    // The house promotions on the play screen.
    LocalizationKey{"BUTTON_OTHER_GAMES", ""},
    LocalizationKey{"PROMOTION_THANKS", ""},
    // The name of each game on its promotion pictures, and a line about it.
    LocalizationKey{"PROMOTION_LANTERN_LANE_NAME", ""},
    LocalizationKey{"PROMOTION_LANTERN_LANE_LINE", ""},
    LocalizationKey{"PROMOTION_ORCHARD_SUMS_NAME", ""},
    LocalizationKey{"PROMOTION_ORCHARD_SUMS_LINE", ""},
    LocalizationKey{"PROMOTION_TIDEPOOL_PATIENCE_NAME", ""},
    LocalizationKey{"PROMOTION_TIDEPOOL_PATIENCE_LINE", ""},
};

}  // namespace

std::span<const LocalizationKey> KnownLocalizationKeys() {
  // The span views the constant array itself: nothing is copied, and a caller may keep it for the
  // whole run.
  return kKeys;
}

// Takes the highest index plus one, not the number of placeholders. "{0} {1:D2}" has the indices 0
// and 1 and gives 2, an empty list gives 0, and a lone "{2}" would give 3, because the arguments
// before it have to be passed too.
std::size_t ArgumentCount(const LocalizationKey& key) {
  std::size_t count = 0;
  for (std::size_t open = key.placeholders.find('{'); open != std::string_view::npos;
       open = key.placeholders.find('{', open + 1)) {
    std::size_t index = 0;
    // Reading stops at the first character that is no digit, so the ":D2" of "{1:D2}" stays out of
    // the index.
    for (std::size_t i = open + 1; i < key.placeholders.size() && std::isdigit(key.placeholders[i]);
         ++i)
      index = index * 10 + std::size_t(key.placeholders[i] - '0');
    // The maximum makes order and repeats irrelevant: "{1} {0} {1}" still gives 2.
    count = std::max(count, index + 1);
  }
  return count;
}

}  // namespace tw
