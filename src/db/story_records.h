// The record kinds a story (and a character bank) stores: their key formats per search
// level, how much of a key each level matches, and the exact bytes of their data. The data
// layouts are in the comment of each kind; all integers are little-endian, a text is a u16
// length followed by its bytes without a NUL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "db/record_store.h"

namespace quill::db {

// Question numbers of the list questions.
inline constexpr int kProtagonists = 16;
inline constexpr int kAntagonists = 26;
inline constexpr int kLoveInterests = 34;
inline constexpr int kAdditionalCharacters = 36;
inline constexpr int kActOne = 39;
inline constexpr int kActTwoA = 45;
inline constexpr int kActTwoB = 51;
inline constexpr int kActThree = 54;
inline constexpr int kMaxListEntries = 100;
inline constexpr int kQuickCheckScales = 10;
inline constexpr std::int16_t kNewRating = 50;
inline constexpr std::size_t kSaveBlockSize = 668;
inline constexpr std::size_t kOldProfileSize = 8805;

bool isCharacterQuestion(int q);
bool isActQuestion(int q);
bool isListQuestion(int q);

// The answer to one question. Keys: 0 "Q"; 1 "Q%05d0000000000"; 2 "Q%05d%05d00000";
// 3 "Q%05d%05d%05d" (full). Data: u16 n, n bytes of text; n = 0 reads back as no text.
class QuestionAnswerRecord : public DataRecord {
 public:
  explicit QuestionAnswerRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t question = 0;
  std::int16_t firstId = 0;
  std::int16_t secondId = 0;
  std::string text;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { text.clear(); }
  std::size_t dataSize() const override { return text.size() + 2; }
};

// A follow-up question about an answer and the writer's reply. Keys: 0 "AI";
// 1 "AI%05d000000000000000"; 2 "AI%05d%05d0000000000"; 3 "AI%05d%05d%05d00000";
// 4 "AI%05d%05d%05d%05d" (full). Data: u16 n, question text, u16 m, reply.
class FollowUpRecord : public DataRecord {
 public:
  explicit FollowUpRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t question = 0;
  std::int16_t firstId = 0;
  std::int16_t secondId = 0;
  std::int16_t followUp = 0;
  std::string questionText;
  std::string reply;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override;
  std::size_t dataSize() const override { return questionText.size() + reply.size() + 4; }
};

// The ordered list of one list question. Keys: 0 "POINTLIST_"; 1 "POINTLIST_%05d" (full).
// Data (402 bytes): u16 count (0..100), 100 u32 point IDs, zero past the count.
class PointListRecord : public DataRecord {
 public:
  explicit PointListRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t question = 0;
  std::uint16_t count = 0;
  std::array<std::uint32_t, kMaxListEntries> ids{};

  // Puts id at slot (0-based; past the count = append), later IDs moving up one slot.
  // False when the list already holds 100 IDs (nothing changes).
  bool insertId(std::uint32_t id, int slot);
  // Removes the first occurrence of id; false when absent.
  bool removeId(std::uint32_t id);

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override;
  std::size_t dataSize() const override { return 402; }
};

// The text of one character name or plot point. Keys: 0 "POINT_ID_"; 1 "POINT_ID_%010lu"
// (full). Data: u16 n, n bytes of text.
class PointRecord : public DataRecord {
 public:
  explicit PointRecord(DatabaseSet& set, int database = kStoryDb);
  std::uint32_t pointId = 0;
  std::string text;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { text.clear(); }
  std::size_t dataSize() const override { return text.size() + 2; }
};

// One of the five parts of a character's profile. Keys: 0 "PROFILE%1d_"; 1
// "PROFILE%1d_%010lu" (full). Data: a fixed block of partSize(part) bytes.
class ProfilePartRecord : public DataRecord {
 public:
  explicit ProfilePartRecord(DatabaseSet& set, int database = kStoryDb);
  int part = 1;
  std::uint32_t pointId = 0;
  // partSize(part) + 1 bytes when allocated (the extra byte keeps texts terminated).
  std::vector<unsigned char> block;

  // 4096, 2304, 3328, 2304, 4356 for parts 1..5, else 0.
  static std::size_t partSize(int part);
  // Allocates the zeroed block for the current part; false when memory is short.
  bool allocateBlock();

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { block.clear(); }
  std::size_t dataSize() const override { return partSize(part); }
};

// The ratings of one protagonist and antagonist pair. Keys: 0 "MMQC_";
// 1 "MMQC_%010lu_0000000000"; 2 "MMQC_%010lu_%010lu" (full). Data: ten i16 ratings.
class QuickCheckRecord : public DataRecord {
 public:
  explicit QuickCheckRecord(DatabaseSet& set, int database = kStoryDb);
  std::uint32_t protagonistId = 0;
  std::uint32_t antagonistId = 0;
  std::array<std::int16_t, kQuickCheckScales> ratings{};

  // Every rating 50, as in a new record.
  void resetRatings();

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { ratings.fill(0); }
  std::size_t dataSize() const override { return 20; }
};

// The story's notepad. Key "NOTEPAD" at every level. Data: u16 n, n bytes of text.
class NotepadRecord : public DataRecord {
 public:
  explicit NotepadRecord(DatabaseSet& set, int database = kStoryDb);
  std::string text;

  int matchesKey() const override { return wholeMatches(); }
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { text.clear(); }
  std::size_t dataSize() const override { return text.size() + 2; }
};

// The story's (or bank's) save block. Key "SAVE" at every level. Data: 668 bytes; the
// fields the database uses are at the offsets below, the rest belong to the shell.
class SaveBlockRecord : public DataRecord {
 public:
  static constexpr std::size_t kVersionAt = 0;        // u16, 30 = current
  static constexpr std::size_t kNextPointIdAt = 172;  // u32
  static constexpr std::size_t kStoryTypeAt = 178;    // u16, 0 Screenplay, 1 Novel
  static constexpr std::size_t kCalendarAt = 180;     // 110-byte text, MM/DD/YY in a new story
  static constexpr std::size_t kCalendarSize = 110;
  static constexpr std::size_t kFileKindAt = 290;  // u16, 1 story, 2 Reveals, 3 bank
  static constexpr std::uint16_t kCurrentVersion = 30;

  explicit SaveBlockRecord(DatabaseSet& set, int database = kStoryDb);
  std::array<unsigned char, kSaveBlockSize> block{};

  std::uint16_t u16At(std::size_t offset) const;
  void setU16At(std::size_t offset, std::uint16_t v);
  std::uint32_t u32At(std::size_t offset) const;
  void setU32At(std::size_t offset, std::uint32_t v);
  // A new story's or bank's block: zero apart from version 30, next point ID 1, the story
  // type, the file kind and the date "MM/DD/YY" of today.
  void initialise(std::uint16_t fileKind, std::uint16_t storyType, std::time_t today);

  int matchesKey() const override { return wholeMatches(); }
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { block.fill(0); }
  std::size_t dataSize() const override { return kSaveBlockSize; }
};

// Older kinds, read and removed only by the conversion of older story files.

// Keys: 0 "CHAR_"; 1 "CHAR_%03d_"; 2 "CHAR_%03d_%s" (name at most 61 characters, full).
// Data: i16 character ID.
class CharacterNameRecord : public DataRecord {
 public:
  explicit CharacterNameRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t type = 0;
  std::string name;
  std::int16_t characterId = 0;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { characterId = 0; }
  std::size_t dataSize() const override { return 2; }
};

// Keys: 0 "CHAR_ID_"; 1 "CHAR_ID_%05d" (full). Data (64 bytes): i16 type, name in 62
// NUL-padded bytes.
class CharacterIdRecord : public DataRecord {
 public:
  explicit CharacterIdRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t characterId = 0;
  std::int16_t type = 0;
  std::string name;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override;
  std::size_t dataSize() const override { return 64; }
};

// Keys: 0 "PART_TEXT_"; 1 "PART_TEXT_%03d_"; 2 "PART_TEXT_%03d_%03d_%05u_%s" (type, text
// length, sum of the text's bytes as signed values taken as u16, the text or its first 69
// characters when longer than 70; full). Data: i16 part ID.
class PartTextRecord : public DataRecord {
 public:
  explicit PartTextRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t type = 0;
  std::string text;
  std::int16_t partId = 0;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { partId = 0; }
  std::size_t dataSize() const override { return 2; }
};

// Keys: 0 "PART_ID_"; 1 "PART_ID_%05d" (full). Data (262 bytes): i16 type, text in 260
// NUL-padded bytes.
class PartIdRecord : public DataRecord {
 public:
  explicit PartIdRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t partId = 0;
  std::int16_t type = 0;
  std::string text;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override;
  std::size_t dataSize() const override { return 262; }
};

// Keys: 0 "PROFILE_"; 1 "PROFILE_%05d" (full). Data: the old 8805-byte profile block.
class ProfileRecord : public DataRecord {
 public:
  explicit ProfileRecord(DatabaseSet& set, int database = kStoryDb);
  std::int16_t characterId = 0;
  std::vector<unsigned char> block;  // kOldProfileSize bytes after read

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { block.clear(); }
  std::size_t dataSize() const override { return kOldProfileSize; }
};

// A record of any key and raw bytes, for tools and repairs: the key is used whole at every
// level above 0; at level 0 it is a prefix, which later seekNext(0) calls keep matching.
class RawRecord : public DataRecord {
 public:
  explicit RawRecord(DatabaseSet& set, int database = kStoryDb);
  std::string key;
  std::vector<unsigned char> bytes;

  int matchesKey() const override;
  void decodeKey() override;
  void buildKey(int level) override;
  int writeData(std::vector<unsigned char>& out) const override;
  int readData(RecordReader& in) override;
  void clearData() override { bytes.clear(); }
  std::size_t dataSize() const override { return bytes.size(); }

 private:
  std::size_t prefixLength_ = 0;
};

}  // namespace quill::db
