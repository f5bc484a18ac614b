#pragma once
// QR codes made from text, as sprites the renderer draws like any other SVG.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"

namespace tw {

// The modules of a code, row by row from the top left; true is dark.
struct QrMatrix {
  int size = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// `text` taken as bytes (UTF-8 passes through), medium error correction, the smallest version
// that holds it; nullopt when it does not fit in a code at all.
std::optional<QrMatrix> EncodeQrCode(std::string_view text);

// Dark modules on white with the standard quiet zone of four modules; one unit per module.
std::string QrCodeSvg(const QrMatrix& code);

// The SVG for `text` in `folder` (made when missing), written once and reused by later calls;
// nullptr when the text cannot be encoded or the file cannot be written.
SpritePtr MakeQrCodeSprite(std::string_view text, const std::string& folder);

}  // namespace tw
