// The top sheet's logic: eight answers of the story on one page, two of them about the chosen
// protagonist and antagonist. Editing a field is answering its question: the text is stored in
// the question's answer, a blanked field removes the answer and its follow-ups, and the
// question windows are told. The dialog implements TopSheetView; TopSheet drives it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ports.h"
#include "db/record_store.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "story/character_operations.h"
#include "story/outcome.h"

namespace quill::story {

// One field of the sheet: its question and whether it is a character selector (16, 26) or a
// memo holding the question's answer.
struct TopSheetField {
  int question;
  bool selector;
};
// The eight fields in the order the sheet saves and reloads them: 1, 16, 17, 26, 29, 13, 11, 38.
std::span<const TopSheetField> topSheetFields();

// The protagonist's name as the name display shows it: a name longer than 21 characters is cut
// to its first 18 followed by "...".
std::string topSheetNameDisplay(std::string_view name);

// What the sheet shows. Memos are named by their question (1, 11, 13, 17, 29, 38), selectors by
// their type question (16, 26). Texts are in the memo's transfer form.
class TopSheetView {
 public:
  virtual ~TopSheetView() = default;
  virtual std::string memoText(int question) const = 0;
  virtual bool memoModified(int question) const = 0;
  // Replaces the memo's text and clears its modified flag.
  virtual void setMemoText(int question, std::string_view text) = 0;
  // Clears the modified flag after the text was stored.
  virtual void clearMemoModified(int question) = 0;
  virtual void enableMemo(int question, bool on) = 0;
  // The names the selector offers: sorted without regard to case, each once.
  virtual void setSelectorNames(int type, const std::vector<std::string>& names) = 0;
  virtual std::string selectorText(int type) const = 0;
  virtual void setSelectorText(int type, std::string_view text) = 0;
  // The one-line display of the chosen protagonist's name (topSheetNameDisplay form).
  virtual void showProtagonistName(std::string_view shown) = 0;
};

struct TopSheetContext {
  db::DatabaseSet& databases;
  questions::QuestionCatalogue& catalogue;
  Notices& notices;
  ProgressLine& progress;
};

class TopSheet {
 public:
  // Both outlive the sheet.
  TopSheet(TopSheetContext ctx, TopSheetView& view) : ctx_(ctx), view_(view) {}

  // Loads the protagonists, the antagonists (each choosing the first in list order) and every
  // memo. A read failure gives its message; the rest is still loaded.
  Outcome open();
  // The writer chose a name in selector type (16 or 26), notice 362: the field depending on the
  // old choice is saved under the old character, then the new character's answer is loaded.
  Outcome selectorChanged(int type);
  // Saves field question (notice 362 of a memo; a selector's question acts as selectorChanged).
  // A memo without changes is left alone; a memo whose characters are not chosen saves nothing.
  // A blank text (once trailing white space is cut) removes the answer and its follow-ups.
  // Notices 301 and 361 with the question follow. A failed write leaves the memo modified.
  Outcome saveField(int question);
  // Notice 246 and closing: every field in table order. The first failure is reported.
  Outcome saveAll();
  // Notices 241 and 242: the field of question (a memo with changes is saved first; a
  // character list reload keeps the chosen character while it is still there).
  Outcome reloadField(int question);
  // Notice 383: every field in table order.
  Outcome reloadAll();

  std::uint32_t protagonistId() const { return chosen_[0]; }
  std::uint32_t antagonistId() const { return chosen_[1]; }

 private:
  // 0 for protagonists (16), 1 for antagonists (26).
  static int sideOf(int type) { return type == db::kAntagonists ? 1 : 0; }
  Outcome loadCharacters(int type, bool keepChoice);
  // Makes character id of type the selector's choice, showing its name.
  void choose(int type, std::uint32_t id);
  Outcome applyProtagonist();
  Outcome applyAntagonist();
  Outcome loadMemo(int question);
  // The answer key of memo question: false when its characters are not chosen.
  bool memoKey(int question, std::int16_t& first, std::int16_t& second) const;

  TopSheetContext ctx_;
  TopSheetView& view_;
  std::array<std::vector<Character>, 2> characters_;
  std::array<std::uint32_t, 2> chosen_{};  // the selectors' characters
  std::array<std::string, 2> lastSeen_;    // the selectors' texts last acted on
  std::uint32_t goalProtagonist_ = 0;      // the character the goal memo holds the answer of
  std::uint32_t opposingProtagonist_ = 0;  // the pair the opposition memo holds the answer of
  std::uint32_t opposingAntagonist_ = 0;
};

}  // namespace quill::story
