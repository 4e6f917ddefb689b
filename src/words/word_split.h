// Splitting a text into the words a spell check looks at: runs of letters (ASCII and UTF-8),
// with apostrophes between letters ("don't", "isn’t"); tokens holding digits are skipped.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quill::words {

// One word of a text, by byte position and length.
struct WordSpan {
  std::size_t position = 0;
  std::size_t length = 0;

  bool operator==(const WordSpan&) const = default;
};

// True when the code point counts as a letter of a word: ASCII letters and the letters of
// other scripts; punctuation, symbols, spaces and dashes of every block are not letters.
bool isWordLetter(char32_t cp);

// The first word of `text` that ends after byte `from`, so that a scan resumed at the end of
// a word skips it and one resumed inside a word (the text changed) takes that word whole.
// Bytes that are not valid UTF-8 (the paragraph marker 255 among them), line ends,
// punctuation and symbols separate words. A token that holds a digit ("3rd", "1990s",
// "R2D2") is no word. Nothing when no word is left.
bool nextWord(std::string_view text, std::size_t from, WordSpan& word);

// Every word of `text`, in order.
std::vector<WordSpan> splitWords(std::string_view text);

}  // namespace quill::words
