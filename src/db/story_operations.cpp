// Story-level operations: list entries, point texts, answered flags, and the relations
// between characters, their answers, profiles and QuickCheck pairs.
#include "db/story_operations.h"

#include <cstdio>

namespace quill::db {

// Maintains the relations around a story's list questions: the ordered IDs, the text behind each
// ID, the profile parts, the rating pairs and the answers that mention an ID. Functions that touch
// the store keep no state between calls; they fill in the key fields of a record object, then
// seek, read, add, update or remove it. Pair ratings need both character lists and the marker
// answers of markListAnswered in place first. Nothing here undoes earlier writes when a later one
// fails, so callers must act on the result, which is 1 for success in the two pair functions but
// kDone in the store-code ones.
bool storyPointIdAvailable(std::uint32_t nextPointId) {
  return nextPointId >= 1 && nextPointId <= kMaxStoryPointId;
}

std::string maximumEntriesMessage(const std::string& questionTitle) {
  char buf[64];
  // Only the fixed part goes through the buffer: 44 characters with a three-digit limit. The title
  // is appended as a string, so its length cannot overrun the 64 bytes.
  std::snprintf(buf, sizeof buf, "Maximum number of entries (%d) reached for ", kMaxListEntries);
  return buf + questionTitle;
}

std::uint16_t pointIdAt(DatabaseSet& dbs, int q, int n, int database) {
  PointListRecord list(dbs, database);
  list.question = static_cast<std::int16_t>(q);
  // The read comes first because count is meaningful only after it succeeds. Slot n = 1 is ids[0],
  // and n = count is the last valid slot.
  if (list.read() != kDone || n < 1 || n > list.count) return 0;
  // Only the low half of the ID survives, so 65537 would come back as 1.
  return static_cast<std::uint16_t>(list.ids[static_cast<std::size_t>(n - 1)] & 0xFFFF);
}

std::string shownText(std::string text) {
  // Exactly 2048 bytes pass unchanged, while 3000 bytes become 2048 plus the 15-character mark,
  // 2063 in all.
  if (text.size() > kMaxShownText) {
    text.resize(kMaxShownText);
    text += kContinuedMark;
  }
  return text;
}

std::string pointText(DatabaseSet& dbs, std::uint32_t id, int database) {
  PointRecord point(dbs, database);
  point.pointId = id;
  if (point.read() != kDone) return std::string();
  return shownText(std::move(point.text));
}

bool isAnswered(DatabaseSet& dbs, int q, int database) {
  QuestionAnswerRecord answer(dbs, database);
  answer.question = static_cast<std::int16_t>(q);
  // Level 1 compares only "Q" and the question number, so an answer about any character counts, as
  // does the empty marker answer.
  return answer.seek(1) == 1;
}

std::array<bool, 73> answeredFlags(DatabaseSet& dbs, int database) {
  std::array<bool, 73> answered{};
  for (int q = 1; q <= 72; ++q)
    answered[static_cast<std::size_t>(q)] = isAnswered(dbs, q, database);
  return answered;
}

namespace {

// Walks every record of a kind from a level-0 seek, removing those `about` selects; the
// walk steps on before each removal. 0, or the first failed removal's code.
template <typename Record, typename Pred>
int removeWhere(Record& r, Pred about) {
  int result = kDone;
  for (int found = r.seek(0); found;) {
    if (!about(r)) {
      found = r.seekNext(0);
      continue;
    }
    // The copy keeps the key of the record to delete while r moves on, so the walk never has to
    // continue from a record that is already gone.
    Record doomed = r;
    found = r.seekNext(0);
    int code = doomed.remove();
    if (code != kDone && result == kDone) result = code;
  }
  return result;
}

}  // namespace

int discardAnswersAbout(DatabaseSet& dbs, std::int16_t id, int keep) {
  if (keep != 0) return kDone;
  QuestionAnswerRecord answers(dbs, kStoryDb);
  if (!answers.seek(0)) return kDone;
  int result = removeWhere(
      answers, [id](const QuestionAnswerRecord& a) { return a.firstId == id || a.secondId == id; });
  FollowUpRecord followUps(dbs, kStoryDb);
  int more = removeWhere(
      followUps, [id](const FollowUpRecord& f) { return f.firstId == id || f.secondId == id; });
  return result != kDone ? result : more;
}

namespace {

bool answerExists(DatabaseSet& dbs, int q) {
  QuestionAnswerRecord a(dbs, kStoryDb);
  a.question = static_cast<std::int16_t>(q);
  // Both IDs are still 0, so this full-key search finds only the (q, 0, 0) marker and not answers
  // about particular characters.
  return a.seek(3) == 1;
}

bool readList(int q, PointListRecord& list) {
  list.question = static_cast<std::int16_t>(q);
  return list.read() == kDone;
}

}  // namespace

int createPairRatings(DatabaseSet& dbs, int type, std::uint32_t id) {
  if (type != kProtagonists && type != kAntagonists) return 1;
  // Until both sides carry their marker there is nothing to pair, which counts as success.
  if (!answerExists(dbs, kProtagonists) || !answerExists(dbs, kAntagonists)) return 1;
  PointListRecord protagonists(dbs, kStoryDb), antagonists(dbs, kStoryDb);
  if (!readList(kProtagonists, protagonists) || !readList(kAntagonists, antagonists)) return 0;
  const PointListRecord& others = type == kProtagonists ? antagonists : protagonists;
  int done = 1;
  for (int i = 0; i < others.count; ++i) {
    QuickCheckRecord pair(dbs, kStoryDb);
    // The protagonist always takes the first key field. Adding protagonist 7 against antagonists 3
    // and 9 makes (7, 3) and (7, 9); adding antagonist 7 against protagonists 3 and 9 makes (3, 7)
    // and (9, 7).
    pair.protagonistId = type == kProtagonists ? id : others.ids[static_cast<std::size_t>(i)];
    pair.antagonistId = type == kProtagonists ? others.ids[static_cast<std::size_t>(i)] : id;
    pair.resetRatings();
    if (pair.add() != kDone) done = 0;
  }
  return done;
}

int removePairRatings(DatabaseSet& dbs, int type, std::uint32_t id) {
  if (type != kProtagonists && type != kAntagonists) return 1;
  PointListRecord others(dbs, kStoryDb);
  if (!readList(type == kProtagonists ? kAntagonists : kProtagonists, others)) return 0;
  int done = 1;
  for (int i = 0; i < others.count; ++i) {
    QuickCheckRecord pair(dbs, kStoryDb);
    pair.protagonistId = type == kProtagonists ? id : others.ids[static_cast<std::size_t>(i)];
    pair.antagonistId = type == kProtagonists ? others.ids[static_cast<std::size_t>(i)] : id;
    int code = pair.remove();
    // A pair that was never made is no failure, and after a real one the loop still tries the
    // remaining pairs.
    if (code != kDone && code != kNoSuchRecord) done = 0;
  }
  return done;
}

int createProfile(DatabaseSet& dbs, std::uint32_t id, int database) {
  for (int part = 1; part <= 5; ++part) {
    ProfilePartRecord p(dbs, database);
    p.part = part;
    p.pointId = id;
    // The part number must be set before this call, since it decides the block size.
    if (!p.allocateBlock()) return kNoMemoryForText;
    if (int r = p.add(); r != kDone) return r;
  }
  return kDone;
}

int removeProfile(DatabaseSet& dbs, std::uint32_t id, int database) {
  int result = kDone;
  for (int part = 1; part <= 5; ++part) {
    ProfilePartRecord p(dbs, database);
    p.part = part;
    p.pointId = id;
    // Missing parts are skipped and failures do not stop the loop, so this also clears a profile
    // that createProfile left half made.
    if (!p.seek(1)) continue;
    if (int r = p.remove(); r != kDone && result == kDone) result = r;
  }
  return result;
}

ListInsert insertIntoList(DatabaseSet& dbs, int q, std::uint32_t id, int slot, int& code,
                          int database) {
  PointListRecord list(dbs, database);
  list.question = static_cast<std::int16_t>(q);
  int r = list.read();
  if (r == kDone) {
    if (!list.insertId(id, slot)) {
      // A full list reports kDone in code, so callers must test the returned enum rather than code
      // alone.
      code = kDone;
      return ListInsert::kListFull;
    }
    code = list.update();
  } else if (r == kNoSuchRecord) {
    list.clearData();
    // clearData resets only the count, so the slots are zeroed here before the first ID goes in.
    list.ids.fill(0);
    (void)list.insertId(id, 0);
    code = list.add();
  } else {
    // Any other read error ends here without a write, so a list that exists but cannot be read is
    // not replaced by a new one.
    code = r;
  }
  return code == kDone ? ListInsert::kInserted : ListInsert::kFailed;
}

int markListAnswered(DatabaseSet& dbs, int q, int database) {
  QuestionAnswerRecord answer(dbs, database);
  answer.question = static_cast<std::int16_t>(q);
  if (answer.seek(3)) return kDone;
  answer.text.clear();
  return answer.add();
}

int writePointText(DatabaseSet& dbs, std::uint32_t id, const std::string& text, int database) {
  PointRecord point(dbs, database);
  point.pointId = id;
  bool exists = point.seek(1) == 1;
  // Assigned after the seek, so the new text is what gets written whatever the search left in the
  // record.
  point.text = text;
  return exists ? point.update() : point.add();
}

int removeFromList(DatabaseSet& dbs, int q, std::uint32_t id, int database) {
  PointListRecord list(dbs, database);
  list.question = static_cast<std::int16_t>(q);
  if (int r = list.read(); r != kDone) return r;
  if (!list.removeId(id)) return kNoSuchRecord;
  // The list is rewritten before the text is removed. If the update fails, the text record is
  // still there for the ID the stored list names.
  if (int r = list.update(); r != kDone) return r;
  PointRecord point(dbs, database);
  point.pointId = id;
  int r = point.remove();
  // An ID without a text record is already in the wanted state, so this counts as done.
  return r == kNoSuchRecord ? kDone : r;
}

}  // namespace quill::db
