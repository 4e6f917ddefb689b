// Reading the lists and profiles of a story, and naming the places of its answers.
#include "analysis/story_contents.h"

#include "analysis/report_text.h"
#include "db/story_records.h"
#include "questions/catalogue.h"

namespace quill::analysis {
namespace {

// Turns stored records into plain values and short names. listedPoints and readProfile read on
// after a failed record, so callers get whatever could be read. AnswerPlaces builds on
// listedPoints: label takes the question's title and asks entryName for the entries its qualifiers
// point at, and entryName shortens their texts with shortName. The lists it reads stay in lists_
// for later calls.
constexpr std::size_t kShortNameBytes = 40;

}  // namespace

std::vector<ListedPoint> listedPoints(db::DatabaseSet& set, int q) {
  std::vector<ListedPoint> points;
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(q);
  if (list.read() != db::kDone) return points;
  points.reserve(list.count);
  for (int i = 0; i < list.count; ++i) {
    db::PointRecord point(set);
    point.pointId = list.ids[static_cast<std::size_t>(i)];
    // The entry stays in the result with an empty text, so that positions still agree with the
    // stored list; the search reports them as listIndex.
    if (point.read() != db::kDone) point.text.clear();
    points.push_back({point.pointId, std::move(point.text)});
  }
  return points;
}

CharacterProfile readProfile(db::DatabaseSet& set, std::uint32_t id) {
  CharacterProfile profile;
  for (int part = 1; part <= story::kProfilePartCount; ++part) {
    db::ProfilePartRecord record(set);
    record.part = part;
    record.pointId = id;
    const int code = record.read();
    if (code == db::kNoSuchRecord) continue;
    if (code != db::kDone) {
      profile.unreadableParts.push_back(part);
      continue;
    }
    for (const story::ProfileField& field : story::profilePartFields(part)) {
      std::string text = story::profileFieldText(field, record.block);
      // Only a pointer to the field entry is kept, so the table behind profilePartFields must
      // outlive the profile.
      if (!text.empty()) profile.fields.push_back({&field, std::move(text)});
    }
  }
  return profile;
}

std::string profileReadError(std::uint32_t id, int part) {
  return "Error reading Profile ID = " + std::to_string(id) + "; Record #" + std::to_string(part);
}

std::string_view fieldName(const story::ProfileField& field) {
  std::string_view label = field.label;
  if (!label.empty() && label.back() == ':') label.remove_suffix(1);
  return label;
}

std::string shortName(std::string_view stored) {
  std::string text = storedText(stored);
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  // The limit counts bytes before the dots are added: 40 bytes pass unchanged, 41 are cut.
  if (text.size() <= kShortNameBytes) return text;
  std::string cut = cutUtf8(text, kShortNameBytes);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "...";
}

std::string AnswerPlaces::entryName(int listQ, std::int16_t qualifier) {
  auto list = lists_.find(listQ);
  // A missing list is kept as an empty one, so it is not read again either.
  if (list == lists_.end()) list = lists_.emplace(listQ, listedPoints(set_, listQ)).first;
  for (const ListedPoint& point : list->second) {
    // Qualifiers are signed, so the low half is cast before comparing: identifier 0x00018001
    // matches qualifier -32767.
    if (static_cast<std::int16_t>(point.id & 0xFFFF) == qualifier) return shortName(point.text);
  }
  return "";
}

std::string AnswerPlaces::label(int q, std::int16_t firstId, std::int16_t secondId) {
  std::string place(questions::questionTitle(q));
  const questions::QuestionLink link = questions::questionLink(q);
  if (link.primaryList == 0 || link.joinAll != 0) return place;
  std::string about = entryName(link.primaryList, firstId);
  if (link.secondaryList != 0) {
    const std::string second = entryName(link.secondaryList, secondId);
    // The separator needs both names; with only the second found, the place reads "Title: Vera".
    if (!about.empty() && !second.empty()) about += " / ";
    about += second;
  }
  if (!about.empty()) place += ": " + about;
  return place;
}

}  // namespace quill::analysis
