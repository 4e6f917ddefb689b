// The story's save block: the desk state, counters and options a story carries in its "SAVE"
// record, as a typed struct with explicit encoding to and validated decoding from its 668 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "base/desk_record.h"

namespace quill {

// Byte layout of the block (little-endian, zero-filled before it is built):
//
// | offset | size | field                                                              |
// |--------|------|--------------------------------------------------------------------|
// |   0    |  2   | block version: 30 (older versions are converted on open)           |
// |   2    |  8   | four u16, always 1, 1001, 2001, 3001                               |
// |  10    |  2   | follow-up count, 0 to 3                                            |
// |  12    |  8   | four u16, always 4001, 5001, 6001, 7001                            |
// |  20    |  2   | notepad open: 1, else 0                                            |
// |  22    |  8   | notepad bounds: left, top, right, bottom (i16 each)                |
// |  30    |  2   | Goto Question window open: 1, else 0                               |
// |  32    |  8   | Goto Question window bounds                                        |
// |  40    |  2   | reserved, 0                                                        |
// |  42    |  2   | number of question window records that follow (0 to 4)             |
// |  44    | 4x10 | question window record: question, left, top, right, bottom (i16)   |
// |  84    |  80  | reserved, 0                                                        |
// | 164    |  8   | printing options, carried as they are                              |
// | 172    |  4   | point identifier counter (u32)                                     |
// | 176    |  2   | reserved, 0                                                        |
// | 178    |  2   | story type: 0 Screenplay, 1 Novel                                  |
// | 180    | 110  | calendar state: last date shown and nine remembered dates, 11 each |
// | 290    |  2   | file kind: 1 story, 2 Reveals file, 3 character bank               |
// | 292    |  2   | settings value carried from block to block unchanged               |
// | 294    |  2   | speller option bits (low 16 bits)                                  |
// | 296    | 372  | reserved, 0                                                        |

inline constexpr std::size_t kSaveBlockSize = 668;
inline constexpr std::uint16_t kSaveBlockVersion = 30;
inline constexpr std::size_t kMaxWindowRecords = 4;
inline constexpr std::size_t kCalendarSize = 110;

using SaveBlockBytes = std::array<std::uint8_t, kSaveBlockSize>;

struct WindowRecord {
  std::int16_t question = 1;
  Bounds bounds;
  bool operator==(const WindowRecord&) const = default;
};

enum class FileKind : std::uint16_t { Story = 1, Reveals = 2, CharacterBank = 3 };

struct SaveBlock {
  std::uint16_t version = kSaveBlockVersion;
  std::uint16_t followUpCount = 1;
  bool notepadOpen = false;
  Bounds notepadBounds;
  bool gotoOpen = false;
  Bounds gotoBounds;
  std::vector<WindowRecord> windows;  // at most four, in the order they were recorded
  std::array<std::uint8_t, 8> printing{};
  std::uint32_t nextPointId = 1;
  std::uint16_t storyType = 0;
  std::array<char, kCalendarSize> calendar{};
  FileKind fileKind = FileKind::Story;
  std::uint16_t carried = 0;
  std::uint16_t spellerBits = 0;

  bool operator==(const SaveBlock&) const = default;

  // Appends a question window's record; a fifth record is refused.
  bool appendWindow(int question, Bounds bounds);
};

// The block as the windows fill it while the desk is gathered (the info of notices 245 and
// 250). The block outlives the recorder.
class SaveBlockDesk final : public DeskRecord {
 public:
  explicit SaveBlockDesk(SaveBlock& block) : block_(block) {}
  bool addQuestionWindow(int question, Bounds bounds) override {
    return block_.appendWindow(question, bounds);
  }
  void setGotoBounds(Bounds bounds) override { block_.gotoBounds = bounds; }
  void setNotepadBounds(Bounds bounds) override {
    block_.notepadOpen = true;
    block_.notepadBounds = bounds;
  }

 private:
  SaveBlock& block_;
};

// What decoding had to set right; everything else in the block was used as stored.
struct SaveBlockRepairs {
  bool windowCount = false;    // more than four window records claimed
  int windowsDropped = 0;      // records with a question outside 1-72 or insane bounds
  bool notepad = false;        // notepad flag or bounds unusable: not reopened
  bool gotoWindow = false;     // Goto Question flag or bounds unusable
  bool followUpCount = false;  // outside 0-3: clamped
  bool storyType = false;      // outside 0-1: Screenplay
  bool fileKind = false;       // outside 1-3: story
  bool nextPointId = false;    // 0: 1
  bool any() const;
};

// A block for a new story (or bank): version 30, the given kind and type, counter 1, the
// follow-up count, and the calendar started at today's local date as MM/DD/YY.
SaveBlock newSaveBlock(FileKind kind, std::uint16_t storyType, std::uint16_t followUpCount,
                       std::time_t today);

// Today's date as MM/DD/YY in local time.
std::string shortDate(std::time_t when);

// A calendar state whose first character is zero starts at `today` (MM/DD/YY).
void startCalendarIfEmpty(SaveBlock& block, std::time_t today);

// The 668 bytes of the block: fixed numbers written, reserved regions zero.
SaveBlockBytes encodeSaveBlock(const SaveBlock& block);

// Reads a stored block into `block`. Returns false and leaves `block` as it was when fewer
// than 668 bytes are given. Otherwise every field is taken, with out-of-range values set
// right as `repairs` tells; the version is returned as stored so that older files convert.
[[nodiscard]] bool decodeSaveBlock(std::span<const std::uint8_t> bytes, SaveBlock& block,
                                   SaveBlockRepairs* repairs = nullptr);

// The version word alone (0 when fewer than two bytes are given).
std::uint16_t saveBlockVersion(std::span<const std::uint8_t> bytes);

}  // namespace quill
