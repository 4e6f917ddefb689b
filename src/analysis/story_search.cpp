// The story search: one walk over the answers with their follow-ups, then the lists, the
// profiles and the notepad, each text turned into the paragraphs the reports show and
// scanned whole.
#include "analysis/story_search.h"

#include <cstring>
#include <functional>

#include "analysis/report_table.h"
#include "analysis/report_text.h"
#include "analysis/stored_answers.h"
#include "analysis/story_contents.h"
#include "db/story_records.h"
#include "questions/catalogue.h"

namespace quill::analysis {
namespace {

// Finds a text by passing each stored text of the story through a single Search object, which
// holds the prepared needle, the matches so far and the flag that ends the search. searchStory
// runs the walkers in turn, answers, characters, plot points and then the notepad, so the order of
// the scan calls is the order of the matches. Folding replaces bytes one for one, which lets
// offsets found in the folded copy be used in the unfolded text. Places are put into words only
// once a text has matched.
constexpr char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Letters, digits, '_' and every byte of a non-ASCII character make up words.
constexpr bool isWordByte(char c) {
  // Where char is signed, bytes from 0x80 up are negative and the first test would fail without
  // this cast.
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
         u == '_';
}

class Search {
 public:
  // The needle is copied and folded once here, while options are kept by reference and must
  // outlive the object.
  Search(std::string_view text, const StorySearchOptions& options)
      : options_(options), needle_(text) {
    if (!options_.matchCase) {
      for (char& c : needle_) c = foldAscii(c);
    }
  }

  bool done() const { return result_.truncated; }
  // Moves the matches out, so it belongs after the last scan.
  StorySearchResult take() { return std::move(result_); }

  // Scans one stored text; where() names its place, asked only when something matched.
  void scan(std::string_view stored, const StoryPlace& place,
            const std::function<std::string()>& where) {
    // Since a finished search returns here at once, the walkers need their own done() checks only
    // to avoid needless reading.
    if (done() || !mayHold(stored)) return;
    text_.clear();
    appendStoredText(text_, stored);
    std::string_view haystack = text_;
    if (!options_.matchCase) {
      folded_.assign(text_);
      for (char& c : folded_) c = foldAscii(c);
      haystack = folded_;
    }
    std::string label;
    int lineIndex = 0;
    std::size_t counted = 0;  // line ends before this offset are in lineIndex
    // The search goes on at the end of a match, so "aa" is found in "aaaa" at 0 and 2. A candidate
    // refused by wholeWords moves on by one byte only, because the next candidate may overlap it.
    for (std::size_t at = haystack.find(needle_); at != std::string_view::npos;
         at = haystack.find(needle_, at)) {
      const std::size_t end = at + needle_.size();
      // Both neighbours are tested, with the start and end of the text counting as word
      // boundaries: "art" is refused in "part" and in "arts" but accepted in "art,".
      if (options_.wholeWords && ((at > 0 && isWordByte(text_[at - 1])) ||
                                  (end < text_.size() && isWordByte(text_[end])))) {
        ++at;
        continue;
      }
      // Tested before adding, so truncated means that one more match really exists: with
      // maxMatches 2, a story holding exactly two matches is not truncated.
      if (result_.matches.size() == options_.maxMatches) {
        result_.truncated = true;
        return;
      }
      // Counting resumes where the previous match left off, so no byte is counted twice. For "cd"
      // in "ab\ncd\ncd" the matches at 3 and 6 get lineIndex 1 and 2.
      for (; counted < at; ++counted) lineIndex += text_[counted] == '\n';
      // At offset 0, at - 1 would wrap round and rfind would search the whole text, hence the
      // separate case. When no line end precedes the match, npos + 1 wraps to 0, the start of the
      // text.
      const std::size_t lineStart = at == 0 ? 0 : text_.rfind('\n', at - 1) + 1;
      // The last line has no line end after it; npos is then brought down to the text's size.
      const std::size_t lineEnd = std::min(text_.find('\n', at), text_.size());
      if (label.empty()) label = where();
      result_.matches.push_back({place, label, text_.substr(lineStart, lineEnd - lineStart),
                                 lineIndex, at - lineStart, needle_.size()});
      at = end;
    }
  }

 private:
  // False when stored lacks one of the needle's bytes, so that most texts are passed over
  // without being converted. Every byte of a converted text is a byte of the stored one,
  // whatever soft wraps it spans.
  bool mayHold(std::string_view stored) const {
    // This relies on conversion never making a text longer; otherwise a text that does match could
    // be passed over.
    if (stored.size() < needle_.size()) return false;
    const auto holds = [&](char c) {
      return std::memchr(stored.data(), c, stored.size()) != nullptr;
    };
    for (const char c : needle_) {
      const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
      // Without matchCase the needle is already in lower case, so 'v' is satisfied by either 'v'
      // or 'V' in the stored text. The order of the bytes is not looked at, so passing this test
      // does not yet mean a match.
      if (!holds(c) && (options_.matchCase || upper == c || !holds(upper))) return false;
    }
    return true;
  }

  const StorySearchOptions& options_;
  std::string needle_;
  std::string text_, folded_;
  StorySearchResult result_;
};

void searchAnswers(db::DatabaseSet& set, Search& search, AnswerPlaces& places) {
  const StoredAnswers answers = StoredAnswers::readAll(set);
  for (const StoredAnswer& answer : answers.all()) {
    // One place serves the answer and its follow-ups. Each match stores a copy, so changing kind
    // and followUp afterwards leaves earlier matches as they were.
    StoryPlace place{.kind = FoundIn::kAnswer,
                     .question = answer.question,
                     .firstId = answer.firstId,
                     .secondId = answer.secondId};
    const auto label = [&] {
      return places.label(answer.question, answer.firstId, answer.secondId);
    };
    search.scan(answer.text, place, label);
    for (std::size_t n = 0; n < answer.followUps.size(); ++n) {
      place.followUp = static_cast<int>(n + 1);
      // place is captured by reference, so the label shows the followUp number set just above;
      // scan calls it before the next change.
      const auto followUpLabel = [&] {
        return label() + " (follow-up " + std::to_string(place.followUp) + ")";
      };
      place.kind = FoundIn::kFollowUpQuestion;
      search.scan(answer.followUps[n].question, place, followUpLabel);
      place.kind = FoundIn::kFollowUpReply;
      search.scan(answer.followUps[n].reply, place, followUpLabel);
    }
    if (search.done()) return;
  }
}

void searchCharacters(db::DatabaseSet& set, Search& search) {
  for (const int list : kCharacterListQuestions) {
    const std::vector<ListedPoint> characters = listedPoints(set, list);
    // Testing done() for each character keeps a finished search from reading further profiles.
    for (std::size_t i = 0; i < characters.size() && !search.done(); ++i) {
      const ListedPoint& character = characters[i];
      StoryPlace place{.kind = FoundIn::kCharacterName,
                       .question = list,
                       .pointId = character.id,
                       .listIndex = static_cast<int>(i)};
      search.scan(character.text, place,
                  [list] { return std::string(questions::questionTitle(list)); });
      place.kind = FoundIn::kProfileField;
      const CharacterProfile profile = readProfile(set, character.id);
      // Only fields that were read are searched; unreadableParts is not passed on to the result.
      for (const FilledField& filled : profile.fields) {
        place.profilePage = filled.field->part;
        place.profileField = filled.field->index;
        search.scan(filled.text, place, [&] {
          return shortName(character.text) + " - profile page " +
                 std::to_string(filled.field->part) + ": " + std::string(fieldName(*filled.field));
        });
      }
    }
  }
}

void searchPlotPoints(db::DatabaseSet& set, Search& search) {
  for (const int act : kActListQuestions) {
    const std::vector<ListedPoint> points = listedPoints(set, act);
    for (std::size_t i = 0; i < points.size() && !search.done(); ++i) {
      const StoryPlace place{.kind = FoundIn::kPlotPoint,
                             .question = act,
                             .pointId = points[i].id,
                             .listIndex = static_cast<int>(i)};
      search.scan(points[i].text, place, [act, i] {
        // The writer counts points from 1 while listIndex counts from 0: index 1 is "point 2".
        return std::string(questions::questionTitle(act)) + ", point " + std::to_string(i + 1);
      });
    }
  }
}

}  // namespace

StorySearchResult searchStory(db::DatabaseSet& set, std::string_view text,
                              const StorySearchOptions& options) {
  // A match is reported within a single line, so a needle with a line end is turned away here. An
  // empty needle would match at the same offset again and again, as the scan moves on by its
  // length.
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos ||
      options.maxMatches == 0 || !set.isOpen(db::kStoryDb)) {
    return {};
  }
  Search search(text, options);
  // Made anew for each search, so the lists it keeps cannot be left over from an earlier state of
  // the story.
  AnswerPlaces places(set);
  searchAnswers(set, search, places);
  if (!search.done()) searchCharacters(set, search);
  if (!search.done()) searchPlotPoints(set, search);
  db::NotepadRecord notepad(set);
  // done() is tested first, so the notepad is not read once the search has been cut short.
  if (!search.done() && notepad.read() == db::kDone) {
    search.scan(notepad.text, StoryPlace{.kind = FoundIn::kNotepad},
                [] { return std::string(reportRow(kNotepadRow)->title); });
  }
  return search.take();
}

}  // namespace quill::analysis
