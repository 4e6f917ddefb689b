// Conversion of story files older than version 30.
//
// Old profile block (8805 bytes), fields 0..49 one after the other with these widths; the
// new part blocks give every field 256 bytes, except fields 48 and 49 which are a u16 length
// followed by 2048 bytes in both layouts:
// clang-format off
//
// | part | fields | old widths                                              | old size | new size |
// |------|--------|---------------------------------------------------------|----------|----------|
// |  1   | 0-15   | 0-9: 20; 10: 100; 11: 50; 12: 20; 13-15: 100            |   670    |   4096   |
// |  2   | 16-24  | 16: 100; 17: 255; 18: 100; 19: 255; 20: 100; 21: 255;   |  1565    |   2304   |
// |      |        | 22: 100; 23, 24: 200                                    |          |          |
// |  3   | 25-37  | 25: 200; 26, 27: 100; 28: 200; 29: 100; 30: 50;         |  1160    |   3328   |
// |      |        | 31: 200; 32-34: 50; 35-37: 20                           |          |          |
// |  4   | 38-46  | 38-40: 100; 41, 42: 255; 43-46: 100                     |  1210    |   2304   |
// |  5   | 47-49  | 47: 100; 48, 49: u16 length + 2048                      |  4200    |   4356   |
// clang-format on
#include "db/conversion_v3.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db/conversion_v2.h"
#include "db/story_operations.h"
#include "db/story_records.h"

namespace quill::db {

// Rewrites the texts and character profiles of an older database for the new format. Answers,
// follow-ups and points are walked in place: empty texts are replaced by a notice and the others
// are re-wrapped. Each old profile block is cut into five part records with the help of this width
// table, and then the old profiles are removed. Pair ratings are built from the protagonist and
// antagonist lists, and the version in the save block is set last, after the other steps have run.
const ProfileFieldWidths kProfileParts[5] = {
    {0, 16, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 100, 50, 20, 100, 100, 100}},
    {16, 9, {100, 255, 100, 255, 100, 255, 100, 200, 200}},
    {25, 13, {200, 100, 100, 200, 100, 50, 200, 50, 50, 50, 20, 20, 20}},
    {38, 9, {100, 100, 100, 255, 255, 100, 100, 100, 100}},
    {47, 3, {100, 2 + 2048, 2 + 2048}},
};

namespace {

constexpr int kWrapFrom = 50;
constexpr int kBreakAt = 72;
constexpr int kNewFieldWidth = 256;
constexpr std::size_t kLongTextBytes = 2048;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Parts count from 1, and the offset is the sum of the old widths of the parts before it: part 3
// starts at 670 + 1565 = 2235, part 5 at 4605.
std::size_t oldPartOffset(int part) {
  std::size_t offset = 0;
  for (int p = 0; p < part - 1; ++p)
    for (int f = 0; f < kProfileParts[p].fieldCount; ++f) offset += kProfileParts[p].oldWidths[f];
  return offset;
}

// Fields 48 and 49: the length grows by one and lone carriage returns become line feeds.
void convertLongText(const unsigned char* from, unsigned char* to) {
  std::size_t length = static_cast<std::size_t>(from[0] | (from[1] << 8));
  // An empty text leaves the new field, its length word included, as the new block already had it.
  if (length == 0) return;
  if (length > kLongTextBytes - 1) length = kLongTextBytes - 1;  // a damaged length stays inside
  // The added byte is counted but not written here, so it keeps the value the new block had. A
  // length of 5 is stored as 6 with five bytes copied; the cap of 2047 lets the grown length just
  // fit the 2048-byte field.
  const std::size_t grown = length + 1;
  to[0] = static_cast<unsigned char>(grown & 0xFF);
  to[1] = static_cast<unsigned char>(grown >> 8);
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = from[2 + i];
    // A carriage return followed by a line feed is kept as a pair. One in the last counted
    // position becomes a line feed whatever follows it, because the length is tested first.
    if (c == '\r' && (i + 1 >= length || from[3 + i] != '\n')) c = '\n';
    to[2 + i] = c;
  }
}

// Shows the notice of a missing text, or the progress of a text to be re-wrapped, and gives
// back the text to store.
std::string convertText(const std::string& text, const std::string& notice, ProgressLine& progress,
                        V3Conversion& result) {
  // The notice is stored in place of the empty text, without re-wrapping, and counted for the
  // caller.
  if (text.empty()) {
    progress.show(notice);
    ++result.missingTexts;
    return notice;
  }
  progress.show(conversionProgressText(text, "V3.x"));
  return rewrapForEditor(text);
}

std::string format(const char* pattern, unsigned long value) {
  char text[96];
  // snprintf cuts the result at 95 characters, and the pattern must hold exactly one %lu to match
  // the argument.
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

void convertAnswers(DatabaseSet& dbs, ProgressLine& progress, V3Conversion& result) {
  QuestionAnswerRecord answer(dbs);
  for (int found = answer.seek(0); found == 1; found = answer.seekNext(0)) {
    if (answer.question == 0) break;
    if (answer.read() != kDone) continue;
    // An empty answer to a list question is the marker that convertToV22 leaves, not a missing
    // text, so it must stay empty.
    if (answer.text.empty() && isListQuestion(answer.question)) continue;
    answer.text =
        convertText(answer.text, format("Question #%lu - missing answer text.", answer.question),
                    progress, result);
    (void)answer.update();
  }
}

void convertFollowUps(DatabaseSet& dbs, ProgressLine& progress, V3Conversion& result) {
  FollowUpRecord followUp(dbs);
  for (int found = followUp.seek(0); found == 1; found = followUp.seekNext(0)) {
    if (followUp.read() != kDone) continue;
    const auto q = static_cast<unsigned long>(followUp.question);
    // Question and reply are converted separately, so one record can add two to the missing count.
    followUp.questionText =
        convertText(followUp.questionText, format("AI Question #%lu - missing question text.", q),
                    progress, result);
    followUp.reply =
        convertText(followUp.reply, format("AI Question Answer #%lu - missing answer text.", q),
                    progress, result);
    (void)followUp.update();
  }
}

void convertPoints(DatabaseSet& dbs, ProgressLine& progress, V3Conversion& result) {
  PointRecord point(dbs);
  for (int found = point.seek(0); found == 1; found = point.seekNext(0)) {
    if (point.read() != kDone) continue;
    point.text = convertText(point.text,
                             format("Char/Plot Point #%lu - missing answer text.", point.pointId),
                             progress, result);
    (void)point.update();
  }
}

void convertProfiles(DatabaseSet& dbs, ProgressLine& progress) {
  ProfileRecord old(dbs);
  for (int found = old.seek(0); found == 1; found = old.seekNext(0)) {
    // Widening through 16 unsigned bits keeps a stored -1 at 65535 instead of 4294967295.
    const auto id = static_cast<std::uint32_t>(static_cast<std::uint16_t>(old.characterId));
    progress.show(conversionProgressText(std::to_string(id), "V3.x"));
    // convertProfilePart reads at fixed offsets without checking the size, so a shorter block must
    // not reach it.
    if (old.read() != kDone || old.block.size() < kOldProfileSize) continue;
    // The new profile has to exist first, since the loop below reads its part records and updates
    // them.
    if (createProfile(dbs, id) != kDone) continue;
    for (int part = 1; part <= 5; ++part) {
      ProfilePartRecord record(dbs);
      record.part = part;
      record.pointId = id;
      // The part is read before it is filled because fields that are empty in the old block keep
      // what the new record holds.
      if (record.read() != kDone) continue;
      convertProfilePart(old.block.data(), part, record.block.data());
      (void)record.update();
    }
  }
  // Removing while walking: step on first, then remove the record left behind.
  ProfileRecord walker(dbs);
  for (int found = walker.seek(0); found == 1;) {
    ProfileRecord current = walker;
    found = walker.seekNext(0);
    (void)current.remove();
  }
}

void makePairRatings(DatabaseSet& dbs) {
  QuestionAnswerRecord marker(dbs);
  marker.question = kProtagonists;
  // Both lists must have been marked as answered before any pair is made. The marker is looked up
  // with only the question set.
  if (marker.seek(marker.fullKeyLevel()) != 1) return;
  marker.question = kAntagonists;
  if (marker.seek(marker.fullKeyLevel()) != 1) return;
  PointListRecord protagonists(dbs), antagonists(dbs);
  protagonists.question = kProtagonists;
  antagonists.question = kAntagonists;
  if (protagonists.read() != kDone || antagonists.read() != kDone) return;
  // Every protagonist is paired with every antagonist, so lists of 2 and 3 give 6 records; an
  // empty list gives none.
  for (int p = 0; p < protagonists.count; ++p) {
    for (int a = 0; a < antagonists.count; ++a) {
      QuickCheckRecord pair(dbs);
      pair.protagonistId = protagonists.ids[p];
      pair.antagonistId = antagonists.ids[a];
      pair.resetRatings();
      (void)pair.add();
    }
  }
}

}  // namespace

std::string rewrapForEditor(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 8);
  int column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // This test comes before the column tests so that an original line break is not taken for a
    // space to wrap at. The marker sets it apart from the breaks added below, which have none.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += kParagraphMarker;
      out += "\r\n";
      ++i;
      column = 0;
    } else if (column < kWrapFrom) {
      out += c;
      // Up to column 50 everything is copied, including spaces and lone line ends, which count as
      // one column each.
      ++column;
    } else if (isSpace(c)) {
      // The first white space from column 50 on is replaced by the break, not kept beside it.
      out += "\r\n";
      column = 0;
    } else if (column >= kBreakAt) {
      // A word that reaches column 72 is split, and its next character opens the new line, hence
      // column 1. A run of 80 letters becomes lines of 72 and 8.
      out += "\r\n";
      out += c;
      column = 1;
    } else {
      out += c;
      ++column;
    }
  }
  return out;
}

// The two pointers move at different rates: by the old width in the old block and by 256 bytes in
// the new one. In part 2, field 17 is read at 670 + 100 = 770 and written at 256. The part must be
// 1 to 5, and the new block must have room for the whole part.
void convertProfilePart(const unsigned char* oldBlock, int part, unsigned char* newBlock) {
  const ProfileFieldWidths& widths = kProfileParts[part - 1];
  const unsigned char* from = oldBlock + oldPartOffset(part);
  unsigned char* to = newBlock;
  for (int f = 0; f < widths.fieldCount; ++f) {
    const int field = widths.firstField + f;
    const int oldWidth = widths.oldWidths[f];
    if (field == 48 || field == 49) {
      convertLongText(from, to);
      to += 2 + kLongTextBytes;
    } else {
      // The widest of these old fields is 255 bytes, so the copy stays within its 256-byte slot.
      if (from[0] != 0) std::memcpy(to, from, static_cast<std::size_t>(oldWidth));
      to += kNewFieldWidth;
    }
    from += oldWidth;
  }
}

V3Conversion convertToV3(DatabaseSet& dbs, ProgressLine& progress) {
  V3Conversion result;
  convertAnswers(dbs, progress, result);
  convertFollowUps(dbs, progress, result);
  convertPoints(dbs, progress, result);
  convertProfiles(dbs, progress);
  makePairRatings(dbs);
  SaveBlockRecord save(dbs);
  if (save.read() == kDone) {
    save.setU16At(SaveBlockRecord::kVersionAt, SaveBlockRecord::kCurrentVersion);
    (void)save.update();
  }
  return result;
}

}  // namespace quill::db
