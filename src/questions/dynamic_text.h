// The row a one-line dynamic text view shows for a text: what fits, control characters as
// blanks, and dots over the last columns so that a cut text says it goes on.
#pragma once

#include <string>
#include <string_view>

namespace quill::questions {

// The shown row of a view `width` columns wide: at most width - 1 characters of text, every
// character outside 32..126 as a blank, and the characters at columns width - 4 to width - 2
// (from 0) that the text reaches shown as ".".
std::string dynamicTextRow(std::string_view text, int width);

}  // namespace quill::questions
