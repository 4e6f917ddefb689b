// The spelling engine as the spell check sees it: test a word, suggest others, and take
// the words of the user dictionary for the rest of the run. Tests use a fake.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::words {

class Speller {
 public:
  virtual ~Speller() = default;

  // True when `word` (UTF-8, one word without blanks) is spelt right.
  virtual bool check(std::string_view word) = 0;

  // Replacements for `word`, best first (UTF-8); empty when there are none.
  virtual std::vector<std::string> suggest(std::string_view word) = 0;

  // From now on `word` counts as spelt right (a user dictionary word). False when the
  // engine cannot take it (not representable in its dictionary's character set).
  virtual bool accept(std::string_view word) = 0;

  // Undoes accept(): `word` is judged by the main dictionary again.
  virtual void forget(std::string_view word) = 0;
};

}  // namespace quill::words
