// Encoding, checked reading and safe writing of the palette file.
#include "app/palette_file.h"

#include <algorithm>

namespace quill {
namespace {

// Converts the palette set to and from a fixed file image, in which each palette takes one length
// byte and its colours, and moves that image to and from disk. Loading checks the file's size,
// reads it in one go and hands the bytes to the decoder, which checks the length bytes before it
// touches the caller's palettes. Saving encodes first, writes a temporary file and renames it over
// the old one.
constexpr std::size_t kStride = 1 + kPaletteLength;

std::string damaged(const std::string& name, const std::string& why) {
  return "The palette file " + name + " is damaged (" + why + "); the colours stay as they are.";
}

std::string wrongSize(const std::string& name, std::int64_t size) {
  return damaged(name,
                 std::to_string(size) + " bytes instead of " + std::to_string(kPaletteFileSize));
}

}  // namespace

PaletteFileBytes encodePaletteFile(const PaletteSet& palettes) {
  PaletteFileBytes bytes{};
  for (std::size_t i = 0; i < kPaletteCount; ++i) {
    // Palette 2, for example, has its length at offset 512 and its colours at 513 to 767.
    bytes[i * kStride] = static_cast<std::uint8_t>(kPaletteLength);
    std::copy(palettes[i].begin(), palettes[i].end(), bytes.begin() + i * kStride + 1);
  }
  return bytes;
}

PaletteLoad decodePaletteFile(std::span<const std::uint8_t> bytes, const std::string& name,
                              PaletteSet& palettes) {
  if (bytes.size() != kPaletteFileSize) {
    return {PaletteLoadStatus::kDamaged, wrongSize(name, static_cast<std::int64_t>(bytes.size()))};
  }
  // Checks every length byte before the first copy: a bad palette 3 found while copying would
  // leave palettes 0 to 2 already replaced.
  for (std::size_t i = 0; i < kPaletteCount; ++i) {
    if (bytes[i * kStride] != kPaletteLength) {
      return {PaletteLoadStatus::kDamaged,
              damaged(name, "palette " + std::to_string(i) + " has the length " +
                                std::to_string(bytes[i * kStride]) + " instead of 255")};
    }
  }
  for (std::size_t i = 0; i < kPaletteCount; ++i) {
    std::copy_n(bytes.begin() + i * kStride + 1, kPaletteLength, palettes[i].begin());
  }
  return {PaletteLoadStatus::kLoaded, {}};
}

PaletteLoad loadPaletteFile(db::FileSystem& fs, const std::string& path, PaletteSet& palettes) {
  if (!fs.exists(path)) return {PaletteLoadStatus::kMissing, {}};
  // Shared by the three failures below: no file object, a negative size and a failed read.
  const PaletteLoad unreadable{PaletteLoadStatus::kUnreadable,
                               "The palette file " + path + " could not be read."};
  const std::unique_ptr<db::File> file = fs.open(path, db::OpenMode::kReadOnly);
  if (!file) return unreadable;
  const std::int64_t size = file->size();
  if (size < 0) return unreadable;
  // Tested before the read, so that a short file is reported as damaged with its size, not as
  // unreadable, and a longer one is not accepted by its first 1024 bytes.
  if (size != static_cast<std::int64_t>(kPaletteFileSize)) {
    return {PaletteLoadStatus::kDamaged, wrongSize(path, size)};
  }
  PaletteFileBytes bytes{};
  if (!db::readAt(*file, 0, bytes.data(), bytes.size())) return unreadable;
  return decodePaletteFile(bytes, path, palettes);
}

bool savePaletteFile(db::FileSystem& fs, const std::string& path, const PaletteSet& palettes) {
  const std::string temporary = path + ".new";
  const PaletteFileBytes bytes = encodePaletteFile(palettes);
  std::unique_ptr<db::File> file = fs.open(temporary, db::OpenMode::kCreate);
  if (!file) return false;
  // A failed write skips the flush, but the close below runs either way, so the file is closed
  // before it is renamed or removed.
  const bool written = db::writeAt(*file, 0, bytes.data(), bytes.size()) && file->flush();
  const bool closed = file->close();
  // The rename comes last and only after write, flush and close succeeded; until then `path` still
  // holds the old palettes.
  if (!written || !closed || !fs.rename(temporary, path)) {
    fs.remove(temporary);
    return false;
  }
  return true;
}

}  // namespace quill
