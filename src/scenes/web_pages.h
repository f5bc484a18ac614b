#pragma once
// The game's own web pages, shown as QR codes on the pause page: one place to change them.

#include <string>
#include <string_view>

namespace tw {

inline constexpr std::string_view kWebsiteUrl = "https://tarnwell.example/";
inline constexpr std::string_view kSupportUrl = "https://tarnwell.example/help";

// Where the QR-code pictures are kept once made: the user's cache folder.
std::string QrCodeFolder();

}  // namespace tw
