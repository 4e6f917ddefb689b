// Finding a string in the editor's text: forward or backward, with or without regard to
// letter case, optionally whole words only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "widgets/text_buffer.h"

namespace quill::text {

struct SearchOptions {
  bool caseSensitive = false;
  bool wholeWords = false;
  bool backward = false;
};

// Which characters make up a word (for whole-word search and word movement).
using WordPredicate = std::function<bool(char32_t)>;

// The default word characters: letters, digits and '_' (any non-ASCII character counts
// as a letter, so accented words stay whole).
bool isDefaultWordChar(char32_t c);

// The first match starting at or after from (forward), or the last one starting before
// from (backward). Case folding covers ASCII letters. An empty needle finds nothing.
std::optional<std::size_t> find(const TextBuffer& text, std::string_view needle, std::size_t from,
                                const SearchOptions& options, const WordPredicate& isWordChar);
// The same over bytes already at hand (one view of the text for many searches).
std::optional<std::size_t> find(std::string_view all, std::string_view needle, std::size_t from,
                                const SearchOptions& options, const WordPredicate& isWordChar);

}  // namespace quill::text
