// Keys and data bytes of every record kind.
#include "db/story_records.h"

#include <cstring>
#include <ctime>
#include <new>

namespace quill::db {

// Translates the story's record kinds between their fields and the keys and bytes kept in the
// store. For a search, buildKey formats the fields for a level and remembers that level;
// matchesKey then uses it to decide how much of a found key must agree, and decodeKey turns the
// found key back into fields. The data travels separately through writeData and readData, which
// must agree on field order and widths. Key formats, prefix lengths and decode offsets depend on
// each other, so a change to one needs the same change in the others, and stored files rely on all
// of them.
bool isCharacterQuestion(int q) {
  return q == kProtagonists || q == kAntagonists || q == kLoveInterests ||
         q == kAdditionalCharacters;
}
bool isActQuestion(int q) {
  return q == kActOne || q == kActTwoA || q == kActTwoB || q == kActThree;
}
bool isListQuestion(int q) { return isCharacterQuestion(q) || isActQuestion(q); }

namespace {

// The number in key characters [from, from + width): an optional sign, then digits; parsing
// stops at the first other character, as the stored keys may be damaged.
long long numberAt(std::string_view key, std::size_t from, std::size_t width) {
  // substr throws when the start lies past the end, so a key cut short yields 0 instead. A width
  // that runs past the end is simply clipped.
  if (from >= key.size()) return 0;
  std::string_view part = key.substr(from, width);
  std::size_t i = 0;
  bool negative = false;
  // A negative number takes one of its padded places for the sign: -5 is written by %05d as
  // "-0005" and read back here as -5.
  if (i < part.size() && (part[i] == '-' || part[i] == '+')) negative = part[i++] == '-';
  long long v = 0;
  for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) v = v * 10 + (part[i] - '0');
  return negative ? -v : v;
}

std::int16_t i16At(std::string_view key, std::size_t from, std::size_t width) {
  // Going through the unsigned type keeps the low 16 bits, so a damaged "65535" becomes -1 instead
  // of being rejected.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(numberAt(key, from, width)));
}

std::uint32_t u32At(std::string_view key, std::size_t from) {
  // Ten digits hold every 32-bit value, up to 4294967295; larger damaged numbers keep their low 32
  // bits.
  return static_cast<std::uint32_t>(numberAt(key, from, 10));
}

void putText(std::vector<unsigned char>& out, const std::string& text) {
  // The prefix can express at most 65535 bytes, so callers must keep texts within that length.
  putU16(out, static_cast<std::uint16_t>(text.size()));
  putBytes(out, text.data(), text.size());
}

int readCountedText(RecordReader& in, std::string& text) {
  std::uint16_t n = 0;
  if (!in.readU16(n)) return kShortTextRead;
  // A zero length leaves text untouched, so old contents disappear only if the record was cleared
  // beforehand.
  return n ? in.readText(n, text) : kDone;
}

// A NUL-padded fixed field.
void putPadded(std::vector<unsigned char>& out, const std::string& text, std::size_t width) {
  // At least one byte is kept for the NUL. With width 62, a 70-byte name is cut to 61 bytes and
  // one zero, while a 5-byte name gets 57 zeros.
  std::size_t n = text.size() < width - 1 ? text.size() : width - 1;
  putBytes(out, text.data(), n);
  out.insert(out.end(), width - n, 0);
}

int readPadded(RecordReader& in, std::string& text, std::size_t width) {
  std::string raw;
  if (int r = in.readText(width, raw); r != kDone) return r;
  // Going through c_str() stops at the first NUL and drops the padding. The whole width has still
  // been consumed, so the reader stands at the next field.
  text.assign(raw.c_str());
  return kDone;
}

// %lu requires unsigned long, which need not be the type behind std::uint32_t.
unsigned long ul(std::uint32_t v) { return static_cast<unsigned long>(v); }

}  // namespace

// --- QuestionAnswerRecord -------------------------------------------------------------------

QuestionAnswerRecord::QuestionAnswerRecord(DatabaseSet& set, int database)
    : DataRecord(set, database, 3) {}

// The lengths grow by one five-character field per level: 1 for "Q", 6 with the question, 11 with
// firstId.
int QuestionAnswerRecord::matchesKey() const {
  switch (currentLevel()) {
    case 0:
      return prefixMatches(1);
    case 1:
      return prefixMatches(6);
    case 2:
      return prefixMatches(11);
    default:
      return wholeMatches();
  }
}

void QuestionAnswerRecord::decodeKey() {
  std::string_view k = foundKey();
  question = i16At(k, 1, 5);
  firstId = i16At(k, 6, 5);
  secondId = i16At(k, 11, 5);
}

void QuestionAnswerRecord::buildKey(int level) {
  setCurrentLevel(level);
  switch (level) {
    case 0:
      formatKey("Q");
      break;
    case 1:
      // The zeros stand in for the fields that this level leaves open and keep the key at its full
      // 16 characters. Question 16 gives "Q000160000000000", of which matchesKey compares only
      // "Q00016".
      formatKey("Q%05d0000000000", question);
      break;
    case 2:
      formatKey("Q%05d%05d00000", question, firstId);
      break;
    default:
      formatKey("Q%05d%05d%05d", question, firstId, secondId);
      break;
  }
}

int QuestionAnswerRecord::writeData(std::vector<unsigned char>& out) const {
  putText(out, text);
  return kDone;
}

int QuestionAnswerRecord::readData(RecordReader& in) { return readCountedText(in, text); }

// --- FollowUpRecord -------------------------------------------------------------------------

FollowUpRecord::FollowUpRecord(DatabaseSet& set, int database) : DataRecord(set, database, 4) {}

// "AI" takes two characters and every further level adds five, so 17 covers question, firstId and
// secondId but leaves followUp open.
int FollowUpRecord::matchesKey() const {
  switch (currentLevel()) {
    case 0:
      return prefixMatches(2);
    case 1:
      return prefixMatches(7);
    case 2:
      return prefixMatches(12);
    case 3:
      return prefixMatches(17);
    default:
      return wholeMatches();
  }
}

void FollowUpRecord::decodeKey() {
  std::string_view k = foundKey();
  question = i16At(k, 2, 5);
  firstId = i16At(k, 7, 5);
  secondId = i16At(k, 12, 5);
  followUp = i16At(k, 17, 5);
}

void FollowUpRecord::buildKey(int level) {
  setCurrentLevel(level);
  switch (level) {
    case 0:
      formatKey("AI");
      break;
    case 1:
      formatKey("AI%05d000000000000000", question);
      break;
    case 2:
      formatKey("AI%05d%05d0000000000", question, firstId);
      break;
    case 3:
      formatKey("AI%05d%05d%05d00000", question, firstId, secondId);
      break;
    default:
      formatKey("AI%05d%05d%05d%05d", question, firstId, secondId, followUp);
      break;
  }
}

int FollowUpRecord::writeData(std::vector<unsigned char>& out) const {
  putText(out, questionText);
  putText(out, reply);
  return kDone;
}

int FollowUpRecord::readData(RecordReader& in) {
  // If the second text is short, questionText already holds the new value, so a failed read must
  // not be taken as leaving the record unchanged.
  if (int r = readCountedText(in, questionText); r != kDone) return r;
  return readCountedText(in, reply);
}

// Both texts need emptying because a stored length of 0 does not overwrite them on reading.
void FollowUpRecord::clearData() {
  questionText.clear();
  reply.clear();
}

// --- PointListRecord ------------------------------------------------------------------------

PointListRecord::PointListRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

bool PointListRecord::insertId(std::uint32_t id, int slot) {
  if (count >= kMaxListEntries) return false;
  // Any slot outside the list means append, which also keeps the shift below within the used part.
  if (slot < 0 || slot > count) slot = count;
  // Shifting starts at the top so that no ID is overwritten before it has moved: inserting 7 at
  // slot 1 of {5, 8, 9} gives {5, 7, 8, 9}.
  for (int i = count; i > slot; --i) ids[i] = ids[i - 1];
  ids[slot] = id;
  ++count;
  return true;
}

bool PointListRecord::removeId(std::uint32_t id) {
  for (int i = 0; i < count; ++i) {
    if (ids[i] != id) continue;
    for (int j = i; j + 1 < count; ++j) ids[j] = ids[j + 1];
    // Removing 7 from {5, 7, 8} leaves {5, 8} and a zero in the freed slot. Later copies of the
    // same ID stay.
    ids[--count] = 0;
    return true;
  }
  return false;
}

int PointListRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(10) : wholeMatches();
}

void PointListRecord::decodeKey() { question = i16At(foundKey(), 10, 5); }

void PointListRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("POINTLIST_");
  else
    formatKey("POINTLIST_%05d", question);
}

int PointListRecord::writeData(std::vector<unsigned char>& out) const {
  putU16(out, count);
  // All hundred slots are written whatever the count, giving 2 + 100 * 4 = 402 bytes. Testing
  // against count keeps leftover IDs in unused slots out of the file.
  for (int i = 0; i < kMaxListEntries; ++i) putU32(out, i < count ? ids[i] : 0);
  return kDone;
}

int PointListRecord::readData(RecordReader& in) {
  // Emptied before anything is read, so a short record leaves an empty list and not the previous
  // one.
  ids.fill(0);
  count = 0;
  std::uint16_t n = 0;
  if (!in.readU16(n)) return kShortTextRead;
  for (auto& id : ids) {
    if (!in.readU32(id)) {
      ids.fill(0);
      return kShortTextRead;
    }
  }
  // A damaged count never lets a caller walk past the hundred slots.
  count = n > kMaxListEntries ? kMaxListEntries : n;
  // Restores the rule that slots past the count are zero, even if the stored record had something
  // there.
  for (int i = count; i < kMaxListEntries; ++i) ids[i] = 0;
  return kDone;
}

// The IDs stay in memory; with a count of 0 they are neither searched nor written.
void PointListRecord::clearData() { count = 0; }

// --- PointRecord ----------------------------------------------------------------------------

PointRecord::PointRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

// Nine is the length of "POINT_ID_"; the ten digits after it are compared only for a full key.
int PointRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(9) : wholeMatches();
}

void PointRecord::decodeKey() { pointId = u32At(foundKey(), 9); }

void PointRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("POINT_ID_");
  else
    formatKey("POINT_ID_%010lu", ul(pointId));
}

int PointRecord::writeData(std::vector<unsigned char>& out) const {
  putText(out, text);
  return kDone;
}

int PointRecord::readData(RecordReader& in) { return readCountedText(in, text); }

// --- ProfilePartRecord ----------------------------------------------------------------------

ProfilePartRecord::ProfilePartRecord(DatabaseSet& set, int database)
    : DataRecord(set, database, 1) {}

std::size_t ProfilePartRecord::partSize(int part) {
  static constexpr std::size_t kSizes[] = {4096, 2304, 3328, 2304, 4356};
  // An unknown part has size 0, so allocateBlock then makes a single zero byte and no data is
  // written.
  return part >= 1 && part <= 5 ? kSizes[part - 1] : 0;
}

bool ProfilePartRecord::allocateBlock() {
  try {
    // assign replaces old contents as well, so a block reused for another part starts zeroed at
    // the new size.
    block.assign(partSize(part) + 1, 0);
  } catch (const std::bad_alloc&) {
    block.clear();
    return false;
  }
  return true;
}

// The nine characters include the part digit, so a level-0 walk stays within one part. They also
// differ from the older "PROFILE_" keys at the eighth character.
int ProfilePartRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(9) : wholeMatches();
}

// The part is not decoded: it belongs to the prefix being searched and stays as the caller set it.
void ProfilePartRecord::decodeKey() { pointId = u32At(foundKey(), 9); }

void ProfilePartRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("PROFILE%1d_", part);
  else
    formatKey("PROFILE%1d_%010lu", part, ul(pointId));
}

int ProfilePartRecord::writeData(std::vector<unsigned char>& out) const {
  std::size_t n = partSize(part);
  // The extra terminating byte is never stored. A block that is too short, or was cleared, is
  // filled up with zeros to the fixed size.
  std::size_t have = block.size() < n ? block.size() : n;
  putBytes(out, block.data(), have);
  out.insert(out.end(), n - have, 0);
  return kDone;
}

int ProfilePartRecord::readData(RecordReader& in) {
  // The caller must have set part already, as it fixes how many bytes are expected. The read
  // leaves the last allocated byte at zero.
  std::size_t n = partSize(part);
  if (!allocateBlock()) return kNoMemoryForText;
  if (!in.read(block.data(), n)) {
    block.clear();
    return kShortTextRead;
  }
  return kDone;
}

// --- QuickCheckRecord -----------------------------------------------------------------------

QuickCheckRecord::QuickCheckRecord(DatabaseSet& set, int database) : DataRecord(set, database, 2) {
  // Replaces the zeros of the member initialiser, so a pair that is added without further changes
  // stores 50 on every scale.
  resetRatings();
}

void QuickCheckRecord::resetRatings() { ratings.fill(kNewRating); }

int QuickCheckRecord::matchesKey() const {
  switch (currentLevel()) {
    case 0:
      return prefixMatches(5);
    case 1:
      // Fifteen covers "MMQC_" and the ten digits of the protagonist, so level 1 walks all
      // antagonists paired with that protagonist.
      return prefixMatches(15);
    default:
      return wholeMatches();
  }
}

void QuickCheckRecord::decodeKey() {
  std::string_view k = foundKey();
  protagonistId = u32At(k, 5);
  // The second number starts at 16 because position 15 holds the underscore.
  antagonistId = u32At(k, 16);
}

void QuickCheckRecord::buildKey(int level) {
  setCurrentLevel(level);
  switch (level) {
    case 0:
      formatKey("MMQC_");
      break;
    case 1:
      formatKey("MMQC_%010lu_0000000000", ul(protagonistId));
      break;
    default:
      formatKey("MMQC_%010lu_%010lu", ul(protagonistId), ul(antagonistId));
      break;
  }
}

int QuickCheckRecord::writeData(std::vector<unsigned char>& out) const {
  for (std::int16_t r : ratings) putU16(out, static_cast<std::uint16_t>(r));
  return kDone;
}

int QuickCheckRecord::readData(RecordReader& in) {
  ratings.fill(0);
  // Values are collected aside and copied only when all ten have arrived, so a short record leaves
  // zeros and not a mixture.
  std::array<std::int16_t, kQuickCheckScales> read{};
  for (auto& r : read) {
    if (!in.readI16(r)) return kShortTextRead;
  }
  ratings = read;
  return kDone;
}

// --- NotepadRecord --------------------------------------------------------------------------

NotepadRecord::NotepadRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

// This kind has no key fields to fill, so the found key is taken over as it stands.
void NotepadRecord::decodeKey() { setKeyText(foundKey()); }

void NotepadRecord::buildKey(int level) {
  // The level is recorded although the key text does not depend on it, as in the other kinds.
  setCurrentLevel(level);
  formatKey("NOTEPAD");
}

int NotepadRecord::writeData(std::vector<unsigned char>& out) const {
  putText(out, text);
  return kDone;
}

int NotepadRecord::readData(RecordReader& in) { return readCountedText(in, text); }

// --- SaveBlockRecord ------------------------------------------------------------------------

SaveBlockRecord::SaveBlockRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

// Builds the value from single bytes, low byte first, so neither the machine's byte order nor
// alignment matters. The offset is not checked: both bytes must lie inside the 668-byte block,
// which makes 666 the last usable offset.
std::uint16_t SaveBlockRecord::u16At(std::size_t offset) const {
  return static_cast<std::uint16_t>(block[offset] | block[offset + 1] << 8);
}

void SaveBlockRecord::setU16At(std::size_t offset, std::uint16_t v) {
  block[offset] = static_cast<unsigned char>(v);
  block[offset + 1] = static_cast<unsigned char>(v >> 8);
}

std::uint32_t SaveBlockRecord::u32At(std::size_t offset) const {
  // Each half is widened to 32 unsigned bits before the shift, so a set top bit cannot run into
  // the sign of an int.
  return static_cast<std::uint32_t>(u16At(offset)) | static_cast<std::uint32_t>(u16At(offset + 2))
                                                         << 16;
}

void SaveBlockRecord::setU32At(std::size_t offset, std::uint32_t v) {
  setU16At(offset, static_cast<std::uint16_t>(v));
  setU16At(offset + 2, static_cast<std::uint16_t>(v >> 16));
}

void SaveBlockRecord::initialise(std::uint16_t fileKind, std::uint16_t storyType,
                                 std::time_t today) {
  // Must come first: it removes old shell fields and supplies the NUL after the date, which the
  // memcpy below does not copy.
  block.fill(0);
  setU16At(kVersionAt, kCurrentVersion);
  // Numbering starts at 1, which leaves 0 free as the "no such point" result of pointIdAt.
  setU32At(kNextPointIdAt, 1);
  setU16At(kStoryTypeAt, storyType);
  setU16At(kFileKindAt, fileKind);
  std::tm tm{};
  // Uses local time, so the date is the user's calendar day rather than the UTC one.
  localtime_r(&today, &tm);
  char date[16];
  // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 (2, 5, 124) becomes "03/05/24".
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", (tm.tm_mon + 1) % 100, tm.tm_mday % 100,
                tm.tm_year % 100);
  std::memcpy(block.data() + kCalendarAt, date, std::strlen(date));
}

void SaveBlockRecord::decodeKey() { setKeyText(foundKey()); }

void SaveBlockRecord::buildKey(int level) {
  setCurrentLevel(level);
  formatKey("SAVE");
}

int SaveBlockRecord::writeData(std::vector<unsigned char>& out) const {
  putBytes(out, block.data(), block.size());
  return kDone;
}

int SaveBlockRecord::readData(RecordReader& in) {
  // Read into a separate array so that a short record leaves the current block as it was.
  std::array<unsigned char, kSaveBlockSize> read{};
  if (!in.read(read.data(), read.size())) return kShortTextRead;
  block = read;
  return kDone;
}

// --- Older kinds ----------------------------------------------------------------------------

CharacterNameRecord::CharacterNameRecord(DatabaseSet& set, int database)
    : DataRecord(set, database, 2) {}

int CharacterNameRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(5) : wholeMatches();
}

void CharacterNameRecord::decodeKey() {
  std::string_view k = foundKey();
  type = i16At(k, 5, 3);
  // The name follows "CHAR_", three digits and an underscore, nine characters in all. The size
  // test gives an empty name for a shorter key, where substr would throw.
  name = k.size() > 9 ? std::string(k.substr(9)) : std::string();
}

void CharacterNameRecord::buildKey(int level) {
  setCurrentLevel(level);
  switch (level) {
    case 0:
      formatKey("CHAR_");
      break;
    case 1:
      formatKey("CHAR_%03d_", type);
      break;
    default:
      // Names are cut at 61 bytes, the same limit that the 62-byte padded field of
      // CharacterIdRecord imposes. Names of one type that agree in those bytes therefore share a
      // key.
      formatKey("CHAR_%03d_%.61s", type, name.c_str());
      break;
  }
}

int CharacterNameRecord::writeData(std::vector<unsigned char>& out) const {
  putU16(out, static_cast<std::uint16_t>(characterId));
  return kDone;
}

int CharacterNameRecord::readData(RecordReader& in) {
  return in.readI16(characterId) ? kDone : kShortTextRead;
}

CharacterIdRecord::CharacterIdRecord(DatabaseSet& set, int database)
    : DataRecord(set, database, 1) {}

int CharacterIdRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(8) : wholeMatches();
}

void CharacterIdRecord::decodeKey() { characterId = i16At(foundKey(), 8, 5); }

void CharacterIdRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("CHAR_ID_");
  else
    formatKey("CHAR_ID_%05d", characterId);
}

int CharacterIdRecord::writeData(std::vector<unsigned char>& out) const {
  putU16(out, static_cast<std::uint16_t>(type));
  // Together with the two bytes of type this makes the fixed 64 bytes that dataSize reports.
  putPadded(out, name, 62);
  return kDone;
}

int CharacterIdRecord::readData(RecordReader& in) {
  if (!in.readI16(type)) return kShortTextRead;
  // type has already been replaced when this read fails, while name keeps its old value.
  return readPadded(in, name, 62);
}

void CharacterIdRecord::clearData() {
  type = 0;
  name.clear();
}

PartTextRecord::PartTextRecord(DatabaseSet& set, int database) : DataRecord(set, database, 2) {}

int PartTextRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(10) : wholeMatches();
}

// Only the type is recovered. The key may hold just the beginning of a long text, so text is left
// alone.
void PartTextRecord::decodeKey() { type = i16At(foundKey(), 10, 3); }

void PartTextRecord::buildKey(int level) {
  setCurrentLevel(level);
  switch (level) {
    case 0:
      formatKey("PART_TEXT_");
      break;
    case 1:
      formatKey("PART_TEXT_%03d_", type);
      break;
    default: {
      int sum = 0;
      // The cast makes bytes from 0x80 up count as negative on every platform, whether plain char
      // is signed or not. "AB" sums to 131, while a single 0xE9 gives -23, which appears as 65513
      // once taken as 16 bits.
      for (char c : text) sum += static_cast<signed char>(c);
      // A text of 70 bytes is shown whole, but one of 71 shows only 69. Length and sum cover the
      // full text, so they can tell apart long texts with the same beginning.
      std::size_t shown = text.size() <= 70 ? text.size() : 69;
      // Type 2 with the text "AB" gives "PART_TEXT_002_002_00131_AB". Any change to the padding or
      // the sum would stop existing records from being found.
      formatKey("PART_TEXT_%03d_%03d_%05u_%.*s", type, static_cast<int>(text.size()),
                static_cast<unsigned>(static_cast<std::uint16_t>(sum)), static_cast<int>(shown),
                text.c_str());
      break;
    }
  }
}

int PartTextRecord::writeData(std::vector<unsigned char>& out) const {
  putU16(out, static_cast<std::uint16_t>(partId));
  return kDone;
}

int PartTextRecord::readData(RecordReader& in) {
  return in.readI16(partId) ? kDone : kShortTextRead;
}

PartIdRecord::PartIdRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

int PartIdRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(8) : wholeMatches();
}

void PartIdRecord::decodeKey() { partId = i16At(foundKey(), 8, 5); }

void PartIdRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("PART_ID_");
  else
    formatKey("PART_ID_%05d", partId);
}

int PartIdRecord::writeData(std::vector<unsigned char>& out) const {
  putU16(out, static_cast<std::uint16_t>(type));
  // At most 259 bytes of text are kept, since the field always ends in a NUL.
  putPadded(out, text, 260);
  return kDone;
}

int PartIdRecord::readData(RecordReader& in) {
  if (!in.readI16(type)) return kShortTextRead;
  return readPadded(in, text, 260);
}

void PartIdRecord::clearData() {
  type = 0;
  text.clear();
}

ProfileRecord::ProfileRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

// The eighth character is the underscore, which keeps the newer "PROFILE1_" to "PROFILE5_" keys
// out of this walk.
int ProfileRecord::matchesKey() const {
  return currentLevel() == 0 ? prefixMatches(8) : wholeMatches();
}

void ProfileRecord::decodeKey() { characterId = i16At(foundKey(), 8, 5); }

void ProfileRecord::buildKey(int level) {
  setCurrentLevel(level);
  if (level == 0)
    formatKey("PROFILE_");
  else
    formatKey("PROFILE_%05d", characterId);
}

int ProfileRecord::writeData(std::vector<unsigned char>& out) const {
  std::size_t have = block.size() < kOldProfileSize ? block.size() : kOldProfileSize;
  putBytes(out, block.data(), have);
  // A missing or short block is completed with zeros, so the record always has its fixed length.
  out.insert(out.end(), kOldProfileSize - have, 0);
  return kDone;
}

int ProfileRecord::readData(RecordReader& in) {
  try {
    // No extra terminating byte is allocated here, unlike in ProfilePartRecord, so text at the
    // very end of the block may lack a NUL.
    block.assign(kOldProfileSize, 0);
  } catch (const std::bad_alloc&) {
    block.clear();
    return kNoMemoryForText;
  }
  if (!in.read(block.data(), block.size())) {
    block.clear();
    return kShortTextRead;
  }
  return kDone;
}

// --- RawRecord ------------------------------------------------------------------------------

RawRecord::RawRecord(DatabaseSet& set, int database) : DataRecord(set, database, 1) {}

int RawRecord::matchesKey() const {
  // The length comes from the last level-0 buildKey, not from key, because decodeKey replaces key
  // with the complete key of each record found.
  return currentLevel() == 0 ? prefixMatches(prefixLength_) : wholeMatches();
}

void RawRecord::decodeKey() { key = std::string(foundKey().substr(0, kMaxKeyLength)); }

void RawRecord::buildKey(int level) {
  setCurrentLevel(level);
  setKeyText(key);
  // A walk keeps matching the prefix it started with, even after a read rebuilt the key.
  if (level == 0) prefixLength_ = keyText().size();
}

int RawRecord::writeData(std::vector<unsigned char>& out) const {
  putBytes(out, bytes.data(), bytes.size());
  return kDone;
}

int RawRecord::readData(RecordReader& in) {
  try {
    // The format has no length of its own, so the size is taken from the reader before any byte is
    // read.
    bytes.assign(in.lengthHint(), 0);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return kNoMemoryForText;
  }
  if (!in.read(bytes.data(), bytes.size())) {
    // After a failure the buffer is emptied, so zeros or partial bytes cannot pass for the
    // record's contents.
    bytes.clear();
    return kShortTextRead;
  }
  return kDone;
}

}  // namespace quill::db
