// Keyword and template tables of the follow-up engine and the search over an answer's words.
#include "questions/follow_up_rules.h"

#include <array>
#include <cctype>

namespace quill::questions {
namespace {

// Turns a writer's answer into the number of a fitting follow-up question. findKeyword cuts the
// answer into sentences and the sentences into words, and asks matchingSlot for the keyword slot
// of a word. The first word that has a slot ends the search, and a number drawn for its sentence
// picks one of the slot's four templates. followUpTemplate later gives the wording for that
// number, still with its placeholders. The two tables are constant and tied together by position,
// so the only state that changes during a search is that of the random source.
constexpr int kKeywordSlots = 25;

// Word lists must begin and end with a space and keep one space between words, because listHolds
// looks for a word with a space on both sides. Repeating a template number weights the draw: the
// slot for "about" holds {13, 15, 14, 13}, so r = 0 and r = 3 both give template 13. Slot order
// matters for a word in two lists: "poison" stands in slots 0 and 2, and matchingSlot returns 2.
constexpr std::array<FollowUpKeyword, 19> kKeywords = {{
    {" alcohol beer booze bourbon cigar cigarrette cocaine crack dope drug gin liquor lsd "
     "marijuana moonshine poison rum narcotics scotch shoot-up whiskey wine ",
     {1, 2, 3, 4}},
    {" balling blowjob boffing buggery coitus ejaculate ejaculates fellatio fuck fucks fucking "
     "handjob handjobs intercourse masturbate masturbates screw screws screwing ",
     {5, 7, 6, 8}},
    {" annihilate beat-up cannibalism crash crashes execute executes explodes hara-kiri holds-up "
     "kills liquidates liquidate lynch lynches murder murders poison poisons rape rapes sadism "
     "shoot shoots shot slaughters slaughtered slavery slaying stabs stones suicide terminates "
     "vandalism ",
     {9, 11, 10, 12}},
    {" about ", {13, 15, 14, 13}},
    {" always ", {16, 18, 17, 19}},
    {" because ", {20, 22, 21, 20}},
    {" can ", {23, 23, 24, 24}},
    {" everyone ", {26, 27, 26, 25}},
    {" get ", {28, 28, 28, 28}},
    {" if ", {29, 31, 30, 29}},
    {" maybe ", {32, 34, 33, 34}},
    {" perhaps ", {35, 37, 36, 38}},
    {" probably ", {39, 41, 40, 41}},
    {" same ", {42, 42, 42, 42}},
    {" was ", {46, 46, 46, 46}},
    {" why ", {47, 49, 48, 48}},
    {" is ", {50, 52, 51, 53}},
    {" like ", {54, 56, 55, 55}},
    {" remember ", {57, 57, 57, 57}},
}};

// The position in this array is the template number used in kKeywords, so the empty entries at 0
// and 43 to 45 hold their places: removing one would shift the later texts under the wrong
// keywords. For example "everyone" with r = 3 gives number 25, "Everyone?". A new template can go
// at the end if the array size grows with it.
constexpr std::array<std::string_view, 58> kTemplates = {
    "",
    "How does this drug use define your character?",
    "How do you think (AUDIENCE) will respond to this use of drugs?",
    "How does (*) propel (PROTAGONIST) into action?",
    "Does this drug use move your story forward?",
    "How does this sex act define your characters?",
    "How do you think (AUDIENCE) will respond to this sexual activity?",
    "How does this sex act propel (PROTAGONIST) into action?",
    "Is this sex act necessary to motivate your character?",
    "How does this violence define your character?",
    "How do you think (AUDIENCE) will respond to this violent act?",
    "How does this violence propel (PROTAGONIST) into action?",
    "How does violence add to (PROTAGONIST)'s momentum?",
    "What is intriguing about (0)?",
    "Please explain (0), in greater detail:",
    "What would your character say about (0)?",
    "Can your character think of another behavior?",
    "When?",
    "Detail a specific incident?",
    "Always?",
    "Do other reasons come to mind?",
    "Does that reason explain anything else?",
    "Please develop more detail:",
    "Does (PROTAGONIST) wish (0)?",
    "Why does this character think (0)?",
    "Everyone?",
    "Please be more specific:",
    "Which characters are you thinking of?",
    "Please explain how (PROTAGONIST) gets (0).",
    "Does (PROTAGONIST) think it is advisable that (0)?",
    "Does (PROTAGONIST) wish that (0)?",
    "What happens if (0)?",
    "Are there alternatives?",
    "Can you be more positive?",
    "Are there other possibilities?",
    "Is this the best answer?",
    "Are there alternatives?",
    "Is there a clearer way of expressing that idea?",
    "Other possibilities?",
    "What are the alternatives?",
    "Please be more positive.",
    "What are the other possibilities?",
    "Does that similarity suggest anything more?",
    "",
    "",
    "",
    "In what way is that important?",
    "Why is that a reasonable assumption?",
    "Please explain.",
    "Does it make a difference to your characters?",
    "What would (PROTAGONIST) think about (0)?",
    "Please develop some more detail.",
    "Can supporting details be developed?",
    "Can that be made more understandable?",
    "What about your other characters?",
    "Does this behavior suit this character?",
    "What are the implications of this action?",
    "Why should (0) be remembered now?",
};

// Decides where words end, for ASCII letters and digits only and whatever the locale. Apostrophes,
// hyphens and bytes above 127 separate words, so "well-known" is looked up as "well" and then
// "known".
bool isWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

// Folds only A to Z, which is enough because the keyword lists are plain ASCII; other bytes come
// back unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when list holds " word " (case ignored).
bool listHolds(std::string_view list, std::string_view word) {
  // A match needs the word plus the space on either side, so a shorter list cannot hold it.
  if (list.size() < word.size() + 2) return false;
  // Here i is the position of the space before a candidate. The bound keeps the space after it, at
  // i + word.size() + 1, inside the list: for "is" in " is " the list has 4 characters, so only i
  // = 0 is tried and the closing space is at 3.
  for (std::size_t i = 0; i + word.size() + 2 <= list.size(); ++i) {
    // Checking both spaces before the letters makes this a whole-word test: "is" is not found
    // inside "whiskey", nor "can" inside "cannibalism".
    if (list[i] != ' ' || list[i + word.size() + 1] != ' ') continue;
    bool same = true;
    for (std::size_t k = 0; k < word.size() && same; ++k) {
      // Both sides are folded, so "Maybe" at the start of a sentence matches the lower-case list
      // entry.
      same = lower(list[i + 1 + k]) == lower(word[k]);
    }
    if (same) return true;
  }
  return false;
}

// The last slot whose list holds the word, or -1.
int matchingSlot(std::string_view word) {
  // Stays -1 when no list holds the word, which findKeyword takes as a sign to go on to the next
  // word.
  int found = -1;
  for (int slot = 0; slot < static_cast<int>(kKeywords.size()) && slot < kKeywordSlots; ++slot) {
    // An empty list marks the end of the table, so slots placed after one would not be searched.
    if (kKeywords[slot].words.empty()) break;
    // The loop goes on after a hit, so a later slot overrides an earlier one. Breaking here would
    // move "poison" from the violence templates of slot 2 to the drug templates of slot 0.
    if (listHolds(kKeywords[slot].words, word)) found = slot;
  }
  return found;
}

// Characters cut from the end of the text that replaces (0), so that the template's own
// punctuation follows it directly: "the money, " becomes "the money" before the "?" of "What
// happens if (0)?". Question marks, exclamation marks and quotes are kept.
bool isTrailingJunk(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '.' ||
         c == ',';
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and the caller
// owns nothing.
std::span<const FollowUpKeyword> followUpKeywords() { return kKeywords; }

std::string_view followUpTemplate(int n) {
  // Valid numbers run from 0 to 57. Others give an empty text instead of reading outside the
  // array, so a caller can treat them like the empty entries.
  if (n < 0 || n >= static_cast<int>(kTemplates.size())) return "";
  return kTemplates[n];
}

// The leftmost keyword of the earliest sentence wins, whatever its slot; slot order only matters
// for one word in several lists. Traced on "She is happy." with r = 0: "She" has no slot, "is" has
// slot 16, whose templates are {50, 52, 51, 53}, so the result is word "is", rest "happy" and
// template 50, "What would (PROTAGONIST) think about (0)?".
std::optional<KeywordMatch> findKeyword(std::string_view text, RandomSource& random) {
  std::size_t pos = 0;
  // A full stop at pos means an empty sentence and ends the whole search. In "Well... maybe" the
  // first sentence stops at 4, pos becomes 5, and text[5] is another full stop, so "maybe" is not
  // reached. A sentence of blanks is not empty and is still examined.
  while (pos < text.size() && text[pos] != '.') {
    std::size_t stop = text.find('.', pos);
    // The last sentence may lack its full stop; it then runs to the end of the text.
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view sentence = text.substr(pos, stop - pos);
    // Steps over the full stop, or lands on text.size() and so ends the outer loop. Moving pos
    // before the words are scanned is harmless, since sentence already holds its own range.
    pos = stop < text.size() ? stop + 1 : stop;

    // Drawn before the words are looked at, so a sentence without a keyword uses up a draw too.
    // Drawing only on a match would change which templates a given random sequence leads to. The
    // remainder keeps r within the four templates of a slot.
    const int r = static_cast<int>(random.next(4) % 4);
    std::size_t i = 0;
    while (i < sentence.size()) {
      // Skips blanks and punctuation between words, so the word taken below has at least one
      // character and the scan moves forward each time.
      if (!isWordChar(sentence[i])) {
        ++i;
        continue;
      }
      // Ends one past the last character of the word; the same position is where the rest of the
      // sentence begins.
      std::size_t end = i;
      while (end < sentence.size() && isWordChar(sentence[end])) ++end;
      const std::string_view word = sentence.substr(i, end - i);
      const int slot = matchingSlot(word);
      if (slot >= 0) {
        std::string_view rest = sentence.substr(end);
        // The rest is empty when the keyword closes the sentence, so that is tested before
        // front(). The loop below stops at one character, so a rest made up only of blanks and
        // commas shrinks to its first character and not to nothing.
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        while (rest.size() > 1 && isTrailingJunk(rest.back())) rest.remove_suffix(1);
        // Word and rest are copied into strings because they are views into the caller's text,
        // which may change or go away while the match is still in use.
        return KeywordMatch{std::string(word), std::string(rest), kKeywords[slot].templates[r]};
      }
      // Resumes after the whole word; advancing by one character would look up its tail as well
      // and find "is" at the end of "this".
      i = end;
    }
  }
  // Reached when the sentences ran out without a keyword or an empty one stopped the search; the
  // draws already made remain used.
  return std::nullopt;
}

}  // namespace quill::questions
