// The palette file: the four application palettes (default colours, black and white,
// monochrome, alternate colours) as the writer keeps them on disk after editing colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "db/file_io.h"

namespace quill {

// Byte layout (1024 bytes, any extension; "*.PAL" by custom):
//
// | offset | size | field                                                  |
// |--------|------|--------------------------------------------------------|
// |    0   |   1  | length of palette 0 (default colours): always 255      |
// |    1   |  255 | its attributes (background nibble high, foreground low) |
// |  256   |  256 | palette 1 (black and white), laid out the same way     |
// |  512   |  256 | palette 2 (monochrome)                                 |
// |  768   |  256 | palette 3 (alternate colours)                          |
//
// A file of another size, or a palette whose length byte is not 255, is refused whole: no
// palette is taken from it.
inline constexpr std::size_t kPaletteCount = 4;
inline constexpr std::size_t kPaletteLength = 255;
inline constexpr std::size_t kPaletteFileSize = kPaletteCount * (1 + kPaletteLength);

using Palette = std::array<std::uint8_t, kPaletteLength>;
using PaletteSet = std::array<Palette, kPaletteCount>;
using PaletteFileBytes = std::array<std::uint8_t, kPaletteFileSize>;

// Shown when the file cannot be written.
inline constexpr const char* kSaveColorsError = "Error saving colors";

PaletteFileBytes encodePaletteFile(const PaletteSet& palettes);

enum class PaletteLoadStatus {
  kLoaded,
  kMissing,     // no file at the path (start-up then keeps the built-in palettes quietly)
  kUnreadable,  // there, but it could not be read
  kDamaged,     // the wrong size or a wrong length byte
};

struct PaletteLoad {
  PaletteLoadStatus status = PaletteLoadStatus::kMissing;
  std::string message;  // what to tell the writer; empty for kLoaded and kMissing
};

// Takes the palettes from a file's bytes into `palettes`. On damage returns kDamaged with the
// message naming `name` and leaves `palettes` as they were.
PaletteLoad decodePaletteFile(std::span<const std::uint8_t> bytes, const std::string& name,
                              PaletteSet& palettes);

// Reads the palette file at `path` into `palettes`; on any status but kLoaded `palettes`
// are left as they were.
PaletteLoad loadPaletteFile(db::FileSystem& fs, const std::string& path, PaletteSet& palettes);

// Writes all four palettes to `path` through a temporary file beside it that replaces the
// file only once it is whole. False on any failure (show kSaveColorsError); the file that was
// there is then left as it was.
[[nodiscard]] bool savePaletteFile(db::FileSystem& fs, const std::string& path,
                                   const PaletteSet& palettes);

}  // namespace quill
