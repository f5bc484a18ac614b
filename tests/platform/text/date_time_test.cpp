/*
 * Checks FormatDateTime against fixed calendar values, and LocalDateTimeNow by its form alone,
 * since the clock's value differs on each run.
 */
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <regex>

namespace tw {
namespace {

// std::tm counts years from 1900 and months from 0, so 2019, 8 is stored as 119, 7. The fields not
// set here, such as the weekday, stay zero.
std::tm Make(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FormatDateTime, PadsEveryField) {
  EXPECT_EQ(FormatDateTime(Make(2019, 8, 10, 11, 22, 33)), "2019/08/10 - 11:22:33");
  EXPECT_EQ(FormatDateTime(Make(2024, 1, 2, 3, 4, 5)), "2024/01/02 - 03:04:05");
  EXPECT_EQ(FormatDateTime(Make(1999, 12, 31, 23, 59, 59)), "1999/12/31 - 23:59:59");
  EXPECT_EQ(FormatDateTime(Make(2000, 1, 1, 0, 0, 0)), "2000/01/01 - 00:00:00");
  // A year before 1900 makes tm_year negative, here -913, and the year is still padded to four
  // digits.
  EXPECT_EQ(FormatDateTime(Make(987, 6, 7, 8, 9, 0)), "0987/06/07 - 08:09:00");
}

TEST(LocalDateTimeNow, HasTheShownForm) {
  EXPECT_TRUE(
      std::regex_match(LocalDateTimeNow(), std::regex(R"(\d{4}/\d{2}/\d{2} - \d{2}:\d{2}:\d{2})")));
}

}  // namespace
}  // namespace tw
