/*
 * Turns a string into an SVG file on disk and a sprite that refers to it by path. MakeQrCodeSprite
 * hashes the text into a file name and, only when no such file exists, runs EncodeQrCode and
 * QrCodeSvg to write it. The folder is the whole cache, so a later call finds the file by its name
 * alone and skips the encoder.
 */
#include "platform/ui/qr_code.h"

#include <qrencode.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace tw {

namespace {

constexpr int kQuietZone = 4;

// A stable name for the cached file: the same text always maps to the same file.
std::uint64_t Fnv1a(std::string_view text) {
  // The bytes are read as unsigned so that UTF-8 bytes above 127 hash alike on every platform.
  // Changing either constant renames every file, and nothing cached earlier would be found again.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::optional<QrMatrix> EncodeQrCode(std::string_view text) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                        QR_ECLEVEL_M),
      &QRcode_free);
  if (!code) return std::nullopt;
  QrMatrix matrix;
  matrix.size = code->width;
  size_t count = size_t(code->width) * size_t(code->width);
  matrix.dark.resize(count);
  // The library keeps one byte per module; only its lowest bit says dark, the others describe the
  // module's role.
  for (size_t i = 0; i < count; ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  return matrix;
}

std::string QrCodeSvg(const QrMatrix& code) {
  // A 21-module code gives 21 + 2 * 4 = 29 units, and its module (0, 0) is drawn at "M4 4".
  int side = code.size + 2 * kQuietZone;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(side) + " " + std::to_string(side) +
                    "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + std::to_string(side) +
                    "\" height=\"" + std::to_string(side) + "\" fill=\"#ffffff\"/>\n<path d=\"";
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size; ++x) {
      if (!code.At(x, y)) continue;
      svg +=
          "M" + std::to_string(x + kQuietZone) + " " + std::to_string(y + kQuietZone) + "h1v1h-1z";
    }
  }
  svg += "\" fill=\"#000000\"/>\n</svg>\n";
  return svg;
}

SpritePtr MakeQrCodeSprite(std::string_view text, const std::string& folder) {
  char name[32];
  std::snprintf(name, sizeof name, "qr_%016llx.svg", static_cast<unsigned long long>(Fnv1a(text)));
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    std::optional<QrMatrix> code = EncodeQrCode(text);
    if (!code) return nullptr;
    std::filesystem::create_directories(folder, error);
    // Written beside and renamed, so that a half-written file is never taken for a finished one.
    std::filesystem::path partial = path;
    partial += ".part";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << QrCodeSvg(*code);
      // Flushing brings buffered write errors out before the rename; a stream that never opened
      // fails here too.
      if (!out.flush()) return nullptr;
    }
    std::filesystem::rename(partial, path, error);
    if (error) return nullptr;
  }
  return std::make_shared<const Sprite>(Sprite{"QR " + std::string(text), path.string()});
}

}  // namespace tw
