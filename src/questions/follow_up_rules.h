// The keyword rules of the follow-up engine: which word of an answer calls for which follow-up
// template, chosen as a conversation program would.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/ports.h"

namespace quill::questions {

// One keyword slot: a word list (" word word ... ") and the template for each draw r = 0..3.
struct FollowUpKeyword {
  std::string_view words;
  int templates[4];
};

// The 19 keyword slots in scan order.
std::span<const FollowUpKeyword> followUpKeywords();
// Template n (1..57); empty for 0, for the unused 43..45 and outside the table.
std::string_view followUpTemplate(int n);

// What the search found in an answer.
struct KeywordMatch {
  std::string word;  // as written in the answer: stands for (*)
  std::string rest;  // the rest of its sentence: stands for (0)
  int templateNumber = 0;
};

// Searches an answer for the first keyword, sentence by sentence (sentences end at "." only).
// Draws one r in 0..3 from random per sentence examined. Returns nothing when a sentence is
// empty before a keyword was found, or when no sentence holds one.
std::optional<KeywordMatch> findKeyword(std::string_view text, RandomSource& random);

}  // namespace quill::questions
