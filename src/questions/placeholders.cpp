// Placeholder expansion over the story's answers and lists.
#include "questions/placeholders.h"

#include <algorithm>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/stored_text.h"

namespace quill::questions {
namespace {

constexpr std::string_view kJoiner = " and ";

// Reads list listQ whole; false when it is missing or unreadable.
bool readList(int listQ, db::PointListRecord& list) {
  list.question = static_cast<std::int16_t>(listQ);
  return list.read() == db::kDone;
}

// The answer of question q whose first qualifier is firstId, if any.
bool answerAbout(db::DatabaseSet& set, int q, std::int16_t firstId, std::string* text) {
  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(q);
  answer.firstId = firstId;
  if (answer.seek(2) != 1) return false;
  if (text != nullptr) {
    if (answer.read() != db::kDone) answer.text.clear();
    *text = answer.text;
  }
  return true;
}

}  // namespace

std::size_t placeholderNameEnd(std::string_view text, std::size_t open) {
  const std::size_t close = text.find_first_of(") ", open + 1);
  if (close == std::string_view::npos || text[close] != ')' || close == open + 1) {
    return std::string_view::npos;
  }
  return close;
}

void appendInsertion(std::string& out, std::string text) {
  // Markers go before the trim: a stored paragraph ends in one, and "Heat.\xFF" must not
  // leave its full stop in front of the question's own.
  removeParagraphMarkers(text);
  out += text;
  while (!out.empty() && (out.back() == '.' || out.back() == ',' || out.back() == '\r')) {
    out.pop_back();
  }
}

void removeParagraphMarkers(std::string& text) {
  text.erase(std::remove(text.begin(), text.end(), kParagraphMarker), text.end());
}

void trimTrailingSpace(std::string& text) {
  // The memo ends every line the writer closed with Enter in a paragraph marker: a marker
  // at the end is a line end like CR LF, and a memo of empty lines holds no text.
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n' ||
          text.back() == '\v' || text.back() == '\f' || text.back() == kParagraphMarker)) {
    text.pop_back();
  }
}

std::string messageName(std::string_view name) {
  return name.size() > 14 ? std::string(name.substr(0, 15)) + "..." : std::string(name);
}

void logToDialog(db::DatabaseSet& set, std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(loggedText(line));
    text.append("\r\n");
  }
  // The dialog file is the story's log: a line it cannot take (a read-only Reveals file
  // takes none) costs the log that line, never the story its text.
  (void)set.log(db::kStoryDb, "%s", text.c_str());
}

int listEntryCount(db::DatabaseSet& set, int listQ) {
  db::PointListRecord list(set);
  if (!readList(listQ, list)) return 1;
  return list.count;
}

bool listEntryText(db::DatabaseSet& set, int listQ, int n, std::string& out) {
  out.clear();
  db::PointListRecord list(set);
  if (!readList(listQ, list) || n < 1 || n > list.count) return false;
  out = db::pointText(set, list.ids[n - 1]);
  return true;
}

bool joinListEntries(db::DatabaseSet& set, int listQ, std::string& out) {
  out.clear();
  db::PointListRecord list(set);
  if (!readList(listQ, list)) return false;
  for (int i = 0; i < list.count && out.size() < kJoinLimit; ++i) {
    out += db::pointText(set, list.ids[i]);
    if (out.size() > kJoinLimit) out.resize(kJoinLimit);
    if (i + 1 < list.count) out += kJoiner;
  }
  if (out.size() > kJoinLimit) out.resize(kJoinLimit);
  return true;
}

bool firstAnswer(db::DatabaseSet& set, int q, std::string* text) {
  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(q);
  if (answer.seek(1) != 1) return false;
  if (text != nullptr) {
    if (answer.read() != db::kDone) answer.text.clear();
    *text = answer.text;
  }
  return true;
}

CombinationEntries combinationEntries(db::DatabaseSet& set, const QuestionLink& link, int c) {
  if (link.secondaryList == 0) return {c, 0};
  const int n = std::max(1, listEntryCount(set, link.secondaryList));
  const int secondary = c % n == 0 ? n : c % n;
  return {(c - 1) / n + 1, secondary};
}

Expansion expandPlaceholders(db::DatabaseSet& set, int q, int combination, std::string& text) {
  Expansion found;
  const QuestionLink link = questionLink(q);
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size() && out.size() < kExpansionLimit) {
    if (text[i] != '(') {
      out += text[i++];
      continue;
    }
    const std::size_t close = placeholderNameEnd(text, i);
    const Placeholder* placeholder = nullptr;
    if (close != std::string_view::npos) {
      placeholder = findPlaceholder(std::string_view(text).substr(i + 1, close - i - 1));
    }
    if (placeholder == nullptr) {
      out += text[i++];
      continue;
    }
    const int pq = placeholder->question;
    (found.firstPlaceholder == -1 ? found.firstPlaceholder : found.secondPlaceholder) =
        static_cast<std::int16_t>(pq);

    std::string answer;
    bool present = false;
    if (pq == 18) {
      present = answerAbout(set, 18, found.secondId, &answer);
    } else if (pq == 27) {
      present = answerAbout(set, 27, found.firstId, &answer);
    } else {
      present = firstAnswer(set, pq, &answer);
    }

    std::string replacement;
    bool replaced = present;
    if (present) {
      const bool ownPrimary = pq == link.primaryList;
      const bool ownSecondary = !ownPrimary && pq == link.secondaryList;
      if ((ownPrimary || ownSecondary) && link.joinAll != 0) {
        replaced = joinListEntries(set, pq, replacement);
      } else if (ownPrimary || ownSecondary) {
        const CombinationEntries entries = combinationEntries(set, link, combination);
        const int n = ownPrimary ? entries.primary : entries.secondary;
        replaced = listEntryText(set, pq, n, replacement);
        if (replaced) {
          const auto id = static_cast<std::int16_t>(db::pointIdAt(set, pq, n));
          (ownPrimary ? found.firstId : found.secondId) = id;
        }
      } else if (isListQuestion(pq)) {
        // A list of another question: its answer record is only a marker, the names are
        // what the writer expects to read.
        replaced = joinListEntries(set, pq, replacement);
      } else {
        replacement = db::shownText(answer);
      }
    }
    if (!replaced) {
      out += text[i++];
      continue;
    }
    appendInsertion(out, std::move(replacement));
    i = close + 1;
  }
  if (out.size() > kExpansionLimit) out.resize(kExpansionLimit);
  removeParagraphMarkers(out);
  text = std::move(out);
  return found;
}

void refreshAnsweredFlags(db::DatabaseSet& set, QuestionCatalogue& catalogue, Notices& notices) {
  const std::array<bool, 73> flags = db::answeredFlags(set);
  for (int q = 1; q <= kQuestionCount; ++q) catalogue.setAnswered(q, flags[q]);
  notices.notify(notice::AnsweredFlagsChanged);
}

}  // namespace quill::questions
