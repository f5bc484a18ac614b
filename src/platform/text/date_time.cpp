/*
 * Turns a broken-down time into fixed-width text; the current local time goes through the same
 * formatter.
 */
#include "platform/text/date_time.h"

#include <cstdio>

namespace tw {

std::string FormatDateTime(const std::tm& time) {
  char buffer[96];
  // tm_year counts from 1900 and tm_mon from 0, so 119 and 7 print as "2019/08".
  std::snprintf(buffer, sizeof buffer, "%04lld/%02d/%02d - %02d:%02d:%02d",
                static_cast<long long>(time.tm_year) + 1900, time.tm_mon + 1, time.tm_mday,
                time.tm_hour, time.tm_min, time.tm_sec);
  return buffer;
}

std::string LocalDateTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the conversion fails, a zeroed tm is formatted, which gives "1900/01/00 - 00:00:00".
  if (!localtime_r(&now, &local)) return FormatDateTime(std::tm{});
  return FormatDateTime(local);
}

}  // namespace tw
