// The top sheet's loading and saving of its eight fields.
#include "story/top_sheet.h"

#include <algorithm>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/follow_up.h"
#include "questions/placeholders.h"
#include "story/character_names.h"

namespace quill::story {
namespace {

// The order matters to saveAll and reloadAll: selector 16 comes before the goal (17) and 26 before
// the rivalry (29), so a changed choice is dealt with before the memo that depends on it.
constexpr std::array<TopSheetField, 8> kFields = {{
    {1, false},
    {16, true},
    {17, false},
    {26, true},
    {29, false},
    {13, false},
    {11, false},
    {38, false},
}};
constexpr int kGoal = 17;
constexpr int kRivalry = 29;
constexpr std::size_t kMaxSelectorText = 255;

// The answer key's ID fields are signed 16-bit numbers, so an ID such as 40000 is carried as
// -25536, with the same bits.
std::int16_t low16(std::uint32_t id) { return static_cast<std::int16_t>(id & 0xFFFF); }

bool isMemo(int question) {
  return std::any_of(kFields.begin(), kFields.end(), [question](const TopSheetField& f) {
    return f.question == question && !f.selector;
  });
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): a letter stored as
// 0xC3 0xA9 counts once.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::string readFailure(int question) {
  if (question == kGoal) return "Error reading Protag OBJ Answer (out of memory)";
  if (question == kRivalry) return "Error reading Antag Oppose Answer (out of memory)";
  return "Error reading TOP SHEET Answer " + std::to_string(question) + " (out of memory)";
}

// The first failure of several steps that all run.
void keepFirst(Outcome& first, Outcome next) {
  // The step passed as next has already run when this is called, so an earlier failure does not
  // stop later steps; it only decides which message is kept.
  if (first.ok && !next.ok) first = std::move(next);
}

}  // namespace

std::span<const TopSheetField> topSheetFields() { return kFields; }

std::string topSheetNameDisplay(std::string_view name) {
  const auto characters = std::count_if(name.begin(), name.end(), startsCharacter);
  if (characters <= 21) return std::string(name);
  std::size_t end = 0;
  for (int kept = 0; end < name.size(); ++end) {
    // The loop stops at the first byte of the 19th character, so the cut never splits a multi-byte
    // character. A name of 22 characters becomes 18 plus three dots, 21 in all.
    if (startsCharacter(name[end]) && kept++ == 18) break;
  }
  return std::string(name.substr(0, end)) + "...";
}

// The key is built from the characters whose answer the memo holds, not from chosen_. During a
// change of selector the two differ, and this is what files typed text under the old character.
// The rivalry's key is the antagonist first, then the protagonist; the other memos use zero for
// both.
bool TopSheet::memoKey(int question, std::int16_t& first, std::int16_t& second) const {
  first = second = 0;
  if (question == kGoal) {
    first = low16(goalProtagonist_);
    return goalProtagonist_ != 0;
  }
  if (question == kRivalry) {
    first = low16(opposingAntagonist_);
    second = low16(opposingProtagonist_);
    return opposingAntagonist_ != 0 && opposingProtagonist_ != 0;
  }
  return true;
}

Outcome TopSheet::loadMemo(int question) {
  std::int16_t first = 0, second = 0;
  if (!memoKey(question, first, second)) return Outcome::done();
  db::QuestionAnswerRecord answer(ctx_.databases);
  answer.question = static_cast<std::int16_t>(question);
  answer.firstId = first;
  answer.secondId = second;
  // A memo whose answer is gone shows nothing rather than the text that was removed.
  if (answer.seek(answer.fullKeyLevel()) != 1) {
    view_.setMemoText(question, "");
    return Outcome::done();
  }
  if (answer.read() != db::kDone) {
    view_.setMemoText(question, "");
    return Outcome::failed(readFailure(question));
  }
  view_.setMemoText(question, answer.text);
  return Outcome::done();
}

Outcome TopSheet::loadCharacters(int type, bool keepChoice) {
  const int side = sideOf(type);
  const bool protagonists = side == 0;
  // The fields about the old choice keep what was typed in them.
  Outcome saved = Outcome::done();
  if (protagonists) keepFirst(saved, saveField(kGoal));
  keepFirst(saved, saveField(kRivalry));
  // Returning here, before anything is cleared, keeps the lists, the choice and the typed text as
  // they were.
  if (!saved.ok) return saved;

  const std::uint32_t previous = chosen_[side];
  characters_[side].clear();
  chosen_[side] = 0;
  lastSeen_[side].clear();
  view_.setSelectorText(type, "");
  if (protagonists) {
    view_.showProtagonistName("");
    // With these at zero, applyProtagonist sees even a kept choice as new and loads its goal
    // again, and memoKey refuses to save under the old character meanwhile.
    goalProtagonist_ = opposingProtagonist_ = 0;
  } else {
    view_.setMemoText(kRivalry, "");
    opposingAntagonist_ = 0;
  }
  db::DatabaseSet& set = ctx_.databases;
  db::QuestionAnswerRecord marker(set);
  marker.question = static_cast<std::int16_t>(type);
  // The names are read only when the type question itself has an answer record; without one the
  // side is treated as having no characters.
  if (marker.seek(marker.fullKeyLevel()) != 1) {
    if (protagonists) view_.enableMemo(kGoal, false);
    view_.enableMemo(kRivalry, false);
    view_.setSelectorNames(type, {});
    return protagonists ? applyProtagonist() : applyAntagonist();
  }
  if (marker.read() != db::kDone) {
    return Outcome::failed(protagonists ? "Error reading Protag Names (out of memory)"
                                        : "Error reading Antag Name Record (out of memory)");
  }
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(type);
  if (list.read() != db::kDone) {
    return Outcome::failed(protagonists ? "Error reading Protag Point List (record not found)"
                                        : "Error reading Antag Point List (record not found)");
  }
  std::vector<std::string> names;
  for (int i = 0; i < list.count; ++i) {
    db::PointRecord point(set);
    point.pointId = list.ids[static_cast<std::size_t>(i)];
    // A character whose record cannot be read is left out, and the others still load.
    if (point.read() != db::kDone) continue;
    // The name is copied here before the next line moves it away, so these two lines cannot be
    // swapped.
    names.push_back(point.text);
    characters_[side].push_back({type, point.pointId, std::move(point.text)});
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return compareNames(a, b) < 0;
  });
  // unique drops only neighbouring repeats, so the sort must come first. Only the offered names
  // are reduced: characters_ keeps list order and characters that share a name.
  names.erase(std::unique(names.begin(), names.end(), sameName), names.end());
  view_.setSelectorNames(type, names);

  // The first character in list order, or the one chosen before a reload while it is there.
  const std::vector<Character>& all = characters_[side];
  const bool kept = keepChoice && std::any_of(all.begin(), all.end(), [&](const Character& c) {
                      return c.pointId == previous;
                    });
  if (!all.empty()) choose(type, kept ? previous : all.front().pointId);
  return protagonists ? applyProtagonist() : applyAntagonist();
}

// An id that is not in the side's list changes nothing. lastSeen_ is set along with the shown name
// so that selectorChanged does not take that name for a new choice.
void TopSheet::choose(int type, std::uint32_t id) {
  const int side = sideOf(type);
  for (const Character& c : characters_[side]) {
    if (c.pointId != id) continue;
    chosen_[side] = id;
    lastSeen_[side] = c.name.substr(0, kMaxSelectorText);
    view_.setSelectorText(type, c.name);
    return;
  }
}

Outcome TopSheet::applyProtagonist() {
  if (characters_[0].empty()) {
    view_.setMemoText(kGoal, "");
    view_.setMemoText(kRivalry, "");
    view_.enableMemo(kGoal, false);
    view_.enableMemo(kRivalry, false);
    view_.showProtagonistName("");
    goalProtagonist_ = opposingProtagonist_ = 0;
    return Outcome::done();
  }
  Outcome result = Outcome::done();
  const std::uint32_t chosen = chosen_[0];
  // When the goal memo already belongs to the chosen character, it is neither saved nor loaded
  // again here.
  if (chosen != 0 && chosen != goalProtagonist_) {
    // The previous protagonist's goal and rivalry are stored under the previous ID first; when
    // that fails the choice goes back, so nothing typed is lost or filed under another name.
    Outcome saved = saveField(kGoal);
    keepFirst(saved, saveField(kRivalry));
    if (!saved.ok) {
      choose(db::kProtagonists, goalProtagonist_);
      return saved;
    }
    // Both IDs move together and only after the saves, since memoKey uses them; loadMemo then
    // finds the new character's goal.
    goalProtagonist_ = opposingProtagonist_ = chosen;
    keepFirst(result, loadMemo(kGoal));
  }
  view_.enableMemo(kGoal, goalProtagonist_ != 0);
  std::string name;
  for (const Character& c : characters_[0]) {
    if (c.pointId == chosen_[0]) name = c.name;
  }
  view_.showProtagonistName(topSheetNameDisplay(name));
  // The rivalry depends on both characters, so a new protagonist needs it loaded again. Its text
  // was saved above and is no longer marked modified, so the save inside does not file it under
  // the new pair.
  keepFirst(result, applyAntagonist());
  return result;
}

Outcome TopSheet::applyAntagonist() {
  if (characters_[1].empty()) {
    view_.enableMemo(kRivalry, false);
    return Outcome::done();
  }
  // The rivalry is stored under the pair it was typed for before the memo shows another pair;
  // when that fails the antagonist goes back.
  if (Outcome saved = saveField(kRivalry); !saved.ok) {
    choose(db::kAntagonists, opposingAntagonist_);
    return saved;
  }
  if (chosen_[1] != 0) opposingAntagonist_ = chosen_[1];
  // A pair needs both: with no protagonist chosen the rivalry could be filed under none.
  view_.enableMemo(kRivalry, opposingAntagonist_ != 0 && opposingProtagonist_ != 0);
  // With an incomplete pair memoKey fails and the memo is left as it is.
  return loadMemo(kRivalry);
}

// Goal and rivalry are left out of the loop because loading the two character lists already loads
// them through the apply methods.
Outcome TopSheet::open() {
  Outcome result = loadCharacters(db::kProtagonists, false);
  keepFirst(result, loadCharacters(db::kAntagonists, false));
  for (const TopSheetField& field : kFields) {
    if (!field.selector && field.question != kGoal && field.question != kRivalry) {
      keepFirst(result, loadMemo(field.question));
    }
  }
  return result;
}

Outcome TopSheet::selectorChanged(int type) {
  const int side = sideOf(type);
  const std::string text = view_.selectorText(type);
  if (text == lastSeen_[side]) return Outcome::done();
  // The text is remembered even when no name matches it, so the same unmatched text is not looked
  // up again. In that case the earlier choice stays.
  lastSeen_[side] = text.substr(0, kMaxSelectorText);
  for (const Character& c : characters_[side]) {
    // When several characters share a name, the first in list order is chosen.
    if (!sameName(c.name, lastSeen_[side])) continue;
    chosen_[side] = c.pointId;
    return side == 0 ? applyProtagonist() : applyAntagonist();
  }
  return Outcome::done();
}

Outcome TopSheet::saveField(int question) {
  if (question == db::kProtagonists || question == db::kAntagonists) {
    return selectorChanged(question);
  }
  if (!isMemo(question) || !view_.memoModified(question)) return Outcome::done();
  std::int16_t first = 0, second = 0;
  if (!memoKey(question, first, second)) return Outcome::done();
  db::DatabaseSet& set = ctx_.databases;
  ProgressLine& progress = ctx_.progress;
  progress.show("Saving answer ");
  std::string text = view_.memoText(question);
  progress.append("*");
  questions::trimTrailingSpace(text);

  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(question);
  answer.firstId = first;
  answer.secondId = second;
  const bool exists = answer.seek(answer.fullKeyLevel()) == 1;
  int code = db::kDone;
  // A memo of nothing but white space is empty by now. If it had no stored answer either, there is
  // nothing to remove and the step counts as done.
  if (text.empty()) {
    if (exists) code = answer.remove();
  } else {
    answer.text = text;
    code = exists ? answer.update() : answer.add();
  }
  if (code != db::kDone) {
    progress.close();
    return Outcome::failed(writeErrorMessage(code, "saving the answer."));
  }
  progress.append("*");
  // Follow-ups are discarded for this key only, and only once the answer itself was written or
  // removed.
  questions::discardFollowUps(set, question, first, second, 0);
  // Other characters' answers to the goal or rivalry may remain: the flag follows the store.
  ctx_.catalogue.setAnswered(question, !text.empty() || db::isAnswered(set, question));
  ctx_.notices.notify(notice::AnsweredFlagsChanged);
  progress.append("*");
  ctx_.notices.notify(notice::AnswerSaved, question);
  progress.close();
  view_.clearMemoModified(question);
  return Outcome::done();
}

Outcome TopSheet::saveAll() {
  Outcome result = Outcome::done();
  for (const TopSheetField& field : kFields) keepFirst(result, saveField(field.question));
  return result;
}

Outcome TopSheet::reloadField(int question) {
  if (question == db::kProtagonists || question == db::kAntagonists) {
    return loadCharacters(question, true);
  }
  if (!isMemo(question)) return Outcome::done();
  // Saving first keeps loadMemo from overwriting typed text. If the save fails, the load is
  // skipped and the text stays in the memo.
  if (Outcome saved = saveField(question); !saved.ok) return saved;
  return loadMemo(question);
}

Outcome TopSheet::reloadAll() {
  Outcome result = Outcome::done();
  for (const TopSheetField& field : kFields) keepFirst(result, reloadField(field.question));
  return result;
}

}  // namespace quill::story
