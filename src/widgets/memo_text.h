// The memo transfer form of a text and the line-end rules of inserted text.
//
// Memo transfer bytes:
//   | bytes          | meaning                                              |
//   |----------------|------------------------------------------------------|
//   | 0xFF 0x0D 0x0A | hard paragraph end (the writer pressed Enter)         |
//   | 0x0D 0x0A      | soft wrap: the paragraph goes on in the next row      |
//   | 0x0D / 0x0A    | alone (or as LF CR): a hard line break, older texts   |
//   | anything else  | text, stored as it is (UTF-8 for new text)            |
// The last paragraph carries no line end. Inside the editor a paragraph end is '\n' and
// soft wraps are not stored: the layout makes them.
#pragma once

#include <string>
#include <string_view>

#include "widgets/text_buffer.h"
#include "widgets/text_layout.h"

namespace quill::text {

inline constexpr char kParagraphMarker = '\xFF';

// The editor text ('\n' paragraphs) of memo transfer bytes.
std::string memoToEditorText(std::string_view memo);

// The memo transfer bytes of the editor text as the layout wraps it.
std::string editorTextToMemo(const TextBuffer& text, const TextLayout& layout);

// The memo transfer bytes of the editor text without its soft wraps: every paragraph but the
// last ends in 0xFF CR LF, whatever width the memo wraps to. This is the form a stored text
// takes, so a text saved from a narrow window reads the same in a wide one.
std::string unwrappedMemoText(std::string_view editorText);

// Length of editorTextToMemo without building it.
std::size_t memoLength(const TextBuffer& text, const TextLayout& layout);

// Inserted text: CR, LF, CR LF and LF CR each become one '\n'.
std::string normalizeLineEnds(std::string_view text);

// Editor text with '\n' written as CR LF.
std::string withCrLf(std::string_view text);

// Memo text with the paragraph markers removed, for use outside the memo (reports,
// placeholders): CR LF line ends stay.
std::string withoutParagraphMarkers(std::string_view memo);

}  // namespace quill::text
