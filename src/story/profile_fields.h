// The 50 fields of a character profile, where each is stored in the five profile part records,
// and the codec between a part record's bytes and the field texts. The profile editor, the
// profile report and the character copies all walk this one table.
//
// Part record layouts (all five are fixed-size blocks; every byte not named here is zero):
//
// | part | fields | size | layout                                                          |
// |------|--------|------|-----------------------------------------------------------------|
// |  1   | 0-15   | 4096 | 16 one-line fields of 256 bytes                                 |
// |  2   | 16-24  | 2304 |  9 one-line fields of 256 bytes                                 |
// |  3   | 25-37  | 3328 | 13 one-line fields of 256 bytes                                 |
// |  4   | 38-46  | 2304 |  9 one-line fields of 256 bytes                                 |
// |  5   | 47-49  | 4356 | field 47 (256 bytes) at 0; u16 length at 256, field 48 text at  |
// |      |        |      | 258 (2048 bytes); u16 length at 2306, field 49 text at 2308     |
//
// A one-line field is a zero-terminated string in its 256 bytes, so it holds at most 255
// bytes of text. A note field (48, 49) is the u16 little-endian length in the two bytes before
// its offset and 2048 bytes of text; its text is the first `length` bytes (at most 2048), up
// to any zero byte among them. Texts are bytes, copied without any re-encoding.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::story {

inline constexpr int kProfileFieldCount = 50;
inline constexpr int kProfilePartCount = 5;
inline constexpr int kProfileLineBytes = 256;   // storage of a one-line field
inline constexpr int kProfileNoteBytes = 2048;  // storage of a note field's text

struct ProfileField {
  int index;      // 0..49, the field's place in the table
  int part;       // 1..5, the part record (and editor page) that stores it
  int offset;     // where its text starts inside the part's block
  int maxLength;  // what the editor's input line or memo accepts
  int bytes;      // its storage: 256 (one-line) or 2048 (note, after its u16 length)
  std::string_view label;
};

// All 50 fields in table order.
std::span<const ProfileField> profileFields();
// The fields part (1..5) stores, in table order; empty for any other part.
std::span<const ProfileField> profilePartFields(int part);
// The size of part's block: 4096, 2304, 3328, 2304, 4356; 0 outside 1..5.
std::size_t profilePartSize(int part);
// True for the two multi-line note fields (48, 49).
constexpr bool isProfileNote(const ProfileField& field) { return field.bytes == kProfileNoteBytes; }
// The most bytes of text the field can store: 255 for a one-line field, 2048 for a note.
constexpr int profileFieldCapacity(const ProfileField& field) {
  return isProfileNote(field) ? field.bytes : field.bytes - 1;
}

// The text of one field in a part's block. block must hold at least the part's size; a
// shorter block gives "" for fields that do not lie wholly inside it. A damaged note length
// above 2048 is read as 2048.
std::string profileFieldText(const ProfileField& field, std::span<const unsigned char> block);
// Stores text into the field's bytes of block (the rest of the field zeroed; a note's length
// word set). False, and block unchanged, when text is longer than the field's capacity or the
// block is shorter than the part.
bool setProfileFieldText(const ProfileField& field, std::string_view text,
                         std::span<unsigned char> block);

// The texts of part's fields in table order (profilePartFields(part).size() of them).
std::vector<std::string> decodeProfilePart(int part, std::span<const unsigned char> block);

// What encoding a part found wrong; ok() when the block was written.
struct ProfileEncoding {
  int tooLongField = -1;    // index of the first text longer than its field's capacity
  bool wrongCount = false;  // texts did not hold one text per field of the part
  bool ok() const { return tooLongField < 0 && !wrongCount; }
};
// Builds part's block from one text per field in table order: block becomes the part's size
// plus one zero byte (the form a profile part record keeps in memory), all unused bytes zero.
// Texts are never cut: a text too long for its field leaves block unchanged and is reported.
[[nodiscard]] ProfileEncoding encodeProfilePart(int part, std::span<const std::string> texts,
                                                std::vector<unsigned char>& block);

}  // namespace quill::story
