#include "localisation/localization_keys.h"

#include <array>

namespace tw {

namespace {

constexpr std::array kKeys{
    LocalizationKey{"APP_TITLE", ""},
    LocalizationKey{"INSTRUCTION_FORMAT_FLIP_OPEN", "{0}"},
    LocalizationKey{"INSTRUCTION_FORMAT_FLIP_MORE", "{0}"},
    // Formatted with no arguments, so any placeholder would show as written.
    LocalizationKey{"INSTRUCTION_FORMAT_SHUFFLING", ""},
    LocalizationKey{"INSTRUCTION_FORMAT_COMPLETED", "{0}"},
    LocalizationKey{"CONFIRM_TITLE_NEW", ""},
    LocalizationKey{"MESSAGE_CONFIRM_NEW", ""},
    LocalizationKey{"CONFIRM_TITLE_RESTART", ""},
    LocalizationKey{"MESSAGE_CONFIRM_RESTART", ""},
    LocalizationKey{"CONFIRM_TITLE_QUIT", ""},
    LocalizationKey{"MESSAGE_CONFIRM_QUIT", ""},
    LocalizationKey{"SCOREBOARD_FORMAT_RESULT_LEVEL", "{0} {1:D2}"},
};

}  // namespace

std::span<const LocalizationKey> KnownLocalizationKeys() {
  return kKeys;
}

}  // namespace tw
