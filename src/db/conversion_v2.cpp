// Conversion of story files older than version 22.
#include "db/conversion_v2.h"

#include <algorithm>
#include <cctype>

#include "db/story_records.h"

namespace quill::db {
namespace {

// Turns each old list answer into a point list. The answer text is split into paragraphs, each
// paragraph is used as a key to find its older character or plot point record, and the ID found
// there becomes the ID of a new point record holding the paragraph. The older records are used up
// on the way, and the largest ID is handed back.
constexpr std::size_t kShownCharacters = 35;
constexpr std::size_t kMaxParagraphs = 100;
constexpr std::size_t kNameKeyLength = 59;
constexpr std::size_t kPartKeyLength = 255;
constexpr int kListQuestions[] = {
    kProtagonists, kAntagonists, kLoveInterests, kAdditionalCharacters,
    kActOne,       kActTwoA,     kActTwoB,       kActThree};

// The cast matters because std::isspace is undefined for negative values, which a plain char above
// 127 can have.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Looks up the older record that names paragraph `text` in list q; on success `id` holds its
// ID and the older records (name and ID) are gone.
bool takeOlderRecord(DatabaseSet& dbs, int q, const std::string& text, std::int16_t& id) {
  if (isCharacterQuestion(q)) {
    CharacterNameRecord name(dbs);
    name.type = static_cast<std::int16_t>(q);
    // The lookup uses only the first 59 characters, so longer names that agree that far find the
    // same record.
    name.name = text.substr(0, kNameKeyLength);
    if (name.seek(name.fullKeyLevel()) != 1 || name.read() != kDone) return false;
    id = name.characterId;
    CharacterIdRecord byId(dbs);
    byId.characterId = id;
    if (byId.seek(byId.fullKeyLevel()) == 1) (void)byId.remove();
    (void)name.remove();
    return true;
  }
  PartTextRecord part(dbs);
  part.type = static_cast<std::int16_t>(q);
  part.text = text.substr(0, kPartKeyLength);
  if (part.seek(part.fullKeyLevel()) != 1 || part.read() != kDone) return false;
  id = part.partId;
  PartIdRecord byId(dbs);
  byId.partId = id;
  if (byId.seek(byId.fullKeyLevel()) == 1) (void)byId.remove();
  (void)part.remove();
  return true;
}

}  // namespace

std::string conversionProgressText(std::string_view text, std::string_view version) {
  std::string shown(text.substr(0, kShownCharacters));
  // A text of exactly 35 characters is shown whole; one of 36 shows 35 and the dots.
  if (text.size() > kShownCharacters) shown += "...";
  return "Converting ~" + shown + "~ to " + std::string(version) + " file format...";
}

std::vector<std::string> splitParagraphs(std::string_view text) {
  std::vector<std::string> paragraphs;
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  // Text after the hundredth paragraph is ignored.
  while (at < text.size() && paragraphs.size() < kMaxParagraphs) {
    const std::size_t blank = text.find("\r\n\r\n", at);
    std::string_view paragraph;
    if (blank == std::string_view::npos) {
      std::size_t end = text.size();
      while (end > at && isSpace(text[end - 1])) --end;
      paragraph = text.substr(at, end - at);
      at = text.size();
    } else {
      paragraph = text.substr(at, blank - at);
      // Skipping all white space here makes a run of blank lines one separator:
      // "A\r\n\r\n\r\n\r\nB" gives "A" and "B". Spaces before the separator stay with the
      // paragraph.
      at = blank + 4;
      while (at < text.size() && isSpace(text[at])) ++at;
    }
    if (!paragraph.empty()) paragraphs.emplace_back(paragraph);
  }
  return paragraphs;
}

std::uint32_t convertToV22(DatabaseSet& dbs, ProgressLine& progress) {
  std::uint32_t counter = 0;
  for (int q : kListQuestions) {
    QuestionAnswerRecord answer(dbs);
    answer.question = static_cast<std::int16_t>(q);
    // A question without a readable answer gets neither a marker nor a list.
    if (answer.seek(1) != 1 || answer.read() != kDone) continue;
    PointListRecord list(dbs);
    list.question = static_cast<std::int16_t>(q);
    for (const std::string& paragraph : splitParagraphs(answer.text)) {
      progress.show(conversionProgressText(paragraph, "V2.2"));
      std::int16_t id = 0;
      if (!takeOlderRecord(dbs, q, paragraph, id)) continue;
      PointRecord point(dbs);
      // Going through 16 unsigned bits keeps large IDs positive: a stored -1 becomes 65535.
      point.pointId = static_cast<std::uint16_t>(id);
      point.text = paragraph;
      if (point.add() != kDone) continue;
      (void)list.insertId(point.pointId, kMaxListEntries);
      // This is a maximum, not a count, because the points keep their old IDs: 3, 7 and 5 give 7.
      counter = std::max(counter, point.pointId);
    }
    (void)answer.remove();
    // The marker has only its question set, so it carries no text. It is added after the old
    // answer is removed because both can have the same key.
    QuestionAnswerRecord marker(dbs);
    marker.question = static_cast<std::int16_t>(q);
    (void)marker.add();
    (void)list.add();
  }
  return counter;
}

}  // namespace quill::db
