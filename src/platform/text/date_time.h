#pragma once
// The local date and time as the game shows and stores it: "yyyy/MM/dd - HH:mm:ss",
// for example "2019/08/10 - 11:22:33" (24-hour clock, every field zero-padded).

#include <ctime>
#include <string>

namespace tw {

std::string FormatDateTime(const std::tm& time);
// The wall clock, read when called; the game clock (Runtime time) is a different thing.
std::string LocalDateTimeNow();

}  // namespace tw
