// Encoding and validated decoding of the story's 668-byte save block.
#include "app/save_block.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quill {
namespace {

// The words stored on either side of the follow-up count at offset 10. Encoding writes them and
// decoding never compares them, so a block with other numbers here still loads without a repair.
constexpr std::uint16_t kFixedLow[4] = {1, 1001, 2001, 3001};
constexpr std::uint16_t kFixedHigh[4] = {4001, 5001, 6001, 7001};
// Window coordinates beyond this are taken as damage: no terminal is that large.
constexpr int kMaxCoordinate = 1000;

void put16(SaveBlockBytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(SaveBlockBytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the highest byte, so each shift makes room for the next lower one: bytes 01 02 00 00
  // build up 0, 0, 2 and then 0x0201, which is 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}
void putBounds(SaveBlockBytes& b, std::size_t at, const Bounds& r) {
  // A negative coordinate survives the trip through the unsigned word: -1 is stored as 0xFFFF, and
  // getBounds casts it back to -1.
  put16(b, at, static_cast<std::uint16_t>(r.left));
  put16(b, at + 2, static_cast<std::uint16_t>(r.top));
  put16(b, at + 4, static_cast<std::uint16_t>(r.right));
  put16(b, at + 6, static_cast<std::uint16_t>(r.bottom));
}
Bounds getBounds(std::span<const std::uint8_t> b, std::size_t at) {
  return Bounds{
      static_cast<std::int16_t>(get16(b, at)), static_cast<std::int16_t>(get16(b, at + 2)),
      static_cast<std::int16_t>(get16(b, at + 4)), static_cast<std::int16_t>(get16(b, at + 6))};
}
// The strict comparisons refuse empty rectangles, so all-zero bounds fail. With the limit on right
// and bottom they also keep left and top below 1000.
bool sane(const Bounds& r) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         r.right <= kMaxCoordinate && r.bottom <= kMaxCoordinate;
}

}  // namespace

bool SaveBlock::appendWindow(int question, Bounds bounds) {
  if (windows.size() >= kMaxWindowRecords) return false;
  windows.push_back(WindowRecord{static_cast<std::int16_t>(question), bounds});
  return true;
}

bool SaveBlockRepairs::any() const {
  return windowCount || windowsDropped != 0 || notepad || gotoWindow || followUpCount ||
         storyType || fileKind || nextPointId;
}

std::string shortDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so March 5, 2024 arrives as 2, 5 and 124 and gives
  // 03/05/24.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100);
  return text;
}

void startCalendarIfEmpty(SaveBlock& block, std::time_t today) {
  if (block.calendar[0] != '\0') return;
  const std::string date = shortDate(today);
  // Copies the eight characters without a terminator; the rest of the calendar keeps its bytes,
  // which are zero in a new block.
  std::memcpy(block.calendar.data(), date.data(), date.size());
}

SaveBlock newSaveBlock(FileKind kind, std::uint16_t storyType, std::uint16_t followUpCount,
                       std::time_t today) {
  SaveBlock block;
  block.fileKind = kind;
  block.storyType = storyType;
  block.followUpCount = followUpCount;
  block.nextPointId = 1;
  startCalendarIfEmpty(block, today);
  return block;
}

SaveBlockBytes encodeSaveBlock(const SaveBlock& block) {
  SaveBlockBytes b{};
  put16(b, 0, block.version);
  for (int i = 0; i < 4; ++i) put16(b, 2 + 2 * i, kFixedLow[i]);
  put16(b, 10, block.followUpCount);
  for (int i = 0; i < 4; ++i) put16(b, 12 + 2 * i, kFixedHigh[i]);
  put16(b, 20, block.notepadOpen ? 1 : 0);
  putBounds(b, 22, block.notepadBounds);
  put16(b, 30, block.gotoOpen ? 1 : 0);
  putBounds(b, 32, block.gotoBounds);
  // The list is public and can grow past appendWindow's limit. A fifth record would start at 44 +
  // 40 = 84, outside the window slots, so the surplus is left out and the stored count agrees with
  // what is written.
  const std::size_t count = std::min(block.windows.size(), kMaxWindowRecords);
  put16(b, 42, static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    put16(b, 44 + 10 * i, static_cast<std::uint16_t>(block.windows[i].question));
    putBounds(b, 46 + 10 * i, block.windows[i].bounds);
  }
  std::copy(block.printing.begin(), block.printing.end(), b.begin() + 164);
  put32(b, 172, block.nextPointId);
  put16(b, 178, block.storyType);
  std::memcpy(b.data() + 180, block.calendar.data(), kCalendarSize);
  put16(b, 290, static_cast<std::uint16_t>(block.fileKind));
  put16(b, 292, block.carried);
  put16(b, 294, block.spellerBits);
  return b;
}

std::uint16_t saveBlockVersion(std::span<const std::uint8_t> bytes) {
  return bytes.size() < 2 ? 0 : get16(bytes, 0);
}

bool decodeSaveBlock(std::span<const std::uint8_t> b, SaveBlock& block, SaveBlockRepairs* repairs) {
  if (b.size() < kSaveBlockSize) return false;
  SaveBlockRepairs fixed;
  // Everything is gathered in a local block and assigned at the end. Past the size check nothing
  // returns false; bad values are only replaced and noted.
  SaveBlock out;
  out.version = get16(b, 0);
  out.followUpCount = get16(b, 10);
  if (out.followUpCount > 3) {
    out.followUpCount = 3;
    fixed.followUpCount = true;
  }
  const std::uint16_t notepadFlag = get16(b, 20);
  out.notepadBounds = getBounds(b, 22);
  out.notepadOpen = notepadFlag == 1 && sane(out.notepadBounds);
  // A stored 0 means closed and is no repair, whatever the bounds. A flag of 2, or a flag of 1
  // with bounds such as 10, 5, 10, 20 (no width), closes the notepad and reports it.
  fixed.notepad = notepadFlag > 1 || (notepadFlag == 1 && !out.notepadOpen);
  const std::uint16_t gotoFlag = get16(b, 30);
  out.gotoBounds = getBounds(b, 32);
  out.gotoOpen = gotoFlag == 1 && sane(out.gotoBounds);
  fixed.gotoWindow = gotoFlag > 1 || (gotoFlag == 1 && !out.gotoOpen);
  std::size_t count = get16(b, 42);
  if (count > kMaxWindowRecords) {
    count = kMaxWindowRecords;
    fixed.windowCount = true;
  }
  for (std::size_t i = 0; i < count; ++i) {
    WindowRecord w{static_cast<std::int16_t>(get16(b, 44 + 10 * i)), getBounds(b, 46 + 10 * i)};
    // The question is read as signed, so 0xFFFF is -1 and falls out here. Later records move up:
    // three records with a bad second one leave two windows in their order and windowsDropped at
    // 1.
    if (w.question < 1 || w.question > 72 || !sane(w.bounds)) {
      ++fixed.windowsDropped;
      continue;
    }
    out.windows.push_back(w);
  }
  std::copy(b.begin() + 164, b.begin() + 172, out.printing.begin());
  out.nextPointId = get32(b, 172);
  if (out.nextPointId == 0) {
    out.nextPointId = 1;
    fixed.nextPointId = true;
  }
  out.storyType = get16(b, 178);
  if (out.storyType > 1) {
    out.storyType = 0;
    fixed.storyType = true;
  }
  std::memcpy(out.calendar.data(), b.data() + 180, kCalendarSize);
  const std::uint16_t kind = get16(b, 290);
  // Checked before the cast, so the enum only takes one of its named values.
  if (kind < 1 || kind > 3) {
    out.fileKind = FileKind::Story;
    fixed.fileKind = true;
  } else {
    out.fileKind = static_cast<FileKind>(kind);
  }
  out.carried = get16(b, 292);
  out.spellerBits = get16(b, 294);
  block = out;
  if (repairs) *repairs = fixed;
  return true;
}

}  // namespace quill
