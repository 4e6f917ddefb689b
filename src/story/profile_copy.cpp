// Profile copies with their undo on a failed write.
#include "story/profile_copy.h"

#include <array>
#include <optional>
#include <vector>

#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::story {
namespace {

constexpr int kParts = 5;

db::ProfilePartRecord partOf(db::DatabaseSet& set, CharacterRef who, int part) {
  db::ProfilePartRecord record(set, who.database);
  record.part = part;
  record.pointId = who.pointId;
  return record;
}

// The target part as it was, to put back when a later write fails.
struct Before {
  bool existed = false;
  std::vector<unsigned char> block;
};

}  // namespace

Outcome copyProfile(db::DatabaseSet& set, CharacterRef from, CharacterRef to, MissingPart missing) {
  if (from.database == to.database && from.pointId == to.pointId) return Outcome::done();
  std::array<std::optional<std::vector<unsigned char>>, kParts> source;
  for (int part = 1; part <= kParts; ++part) {
    db::ProfilePartRecord record = partOf(set, from, part);
    if (record.read() == db::kDone) source[part - 1] = std::move(record.block);
  }
  std::array<Before, kParts> before;
  for (int part = 1; part <= kParts; ++part) {
    db::ProfilePartRecord record = partOf(set, to, part);
    const int code = record.read();
    if (code == db::kDone) {
      before[part - 1] = {true, std::move(record.block)};
    } else if (code != db::kNoSuchRecord) {
      // An unreadable target part could not be restored after a failed write: leave it alone.
      source[part - 1].reset();
    }
  }

  for (int part = 1; part <= kParts; ++part) {
    if (!source[part - 1]) continue;
    if (!before[part - 1].existed && missing == MissingPart::kSkip) {
      source[part - 1].reset();
      continue;
    }
    db::ProfilePartRecord record = partOf(set, to, part);
    record.block = *source[part - 1];
    // A part that exists is rewritten in place; the data file grows only for a new one.
    const int code = before[part - 1].existed ? record.update() : record.add();
    if (code == db::kDone) continue;
    // Undo the parts written so far.
    for (int undo = 1; undo < part; ++undo) {
      if (!source[undo - 1]) continue;
      db::ProfilePartRecord back = partOf(set, to, undo);
      if (before[undo - 1].existed) {
        back.block = before[undo - 1].block;
        (void)back.update();
      } else {
        (void)back.remove();
      }
    }
    return Outcome::failed(writeErrorMessage(
        code, "copying the character's profile (part " + std::to_string(part) + ")."));
  }
  return Outcome::done();
}

std::string copyProfileQuestion(std::string_view from, std::string_view to) {
  return "Copy profile of '" + questions::messageName(from) + "' to profile of '" +
         questions::messageName(to) + "?'";
}

}  // namespace quill::story
