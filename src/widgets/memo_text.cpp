// Conversions between the memo transfer form and the editor's text.
#include "widgets/memo_text.h"

namespace quill::text {

// Turns text into memo bytes and back, and adapts line ends for text that enters or leaves the
// editor. Each converter makes one pass over its input and returns a new string. Going to memo
// form, editorTextToMemo takes its rows from the layout, while unwrappedMemoText looks only at
// '\n'. Reading back drops soft wraps, so both forms give the same editor text.
std::string memoToEditorText(std::string_view memo) {
  std::string out;
  out.reserve(memo.size());
  for (std::size_t i = 0; i < memo.size(); ++i) {
    const char c = memo[i];
    // This test must come before the plain CR LF test, or the marker would stay as text and the
    // paragraph end would vanish as a soft wrap. A marker without CR LF behind it is kept as text.
    if (c == kParagraphMarker && memo.substr(i + 1, 2) == "\r\n") {
      out += '\n';
      i += 2;
    } else if (c == '\r' && i + 1 < memo.size() && memo[i + 1] == '\n') {
      ++i;  // soft wrap
    } else if (c == '\r' || c == '\n') {
      out += '\n';
      const char other = c == '\r' ? '\n' : '\r';
      // Only LF CR can pair up here, because CR LF was already taken as a soft wrap above.
      if (i + 1 < memo.size() && memo[i + 1] == other) ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string editorTextToMemo(const TextBuffer& text, const TextLayout& layout) {
  std::string out;
  out.reserve(memoLength(text, layout));
  std::string scratch;
  const std::size_t rows = layout.rowCount();
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t start = layout.rowStart(row);
    out += text.view(start, layout.rowEnd(row) - start, scratch);
    if (row + 1 == rows) break;
    if (!layout.rowIsSoftWrapped(row)) out += kParagraphMarker;
    out += "\r\n";
  }
  return out;
}

std::string unwrappedMemoText(std::string_view editorText) {
  std::string out;
  out.reserve(editorText.size() + editorText.size() / 16);
  for (const char c : editorText) {
    if (c == '\n') {
      out += kParagraphMarker;
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::size_t memoLength(const TextBuffer& text, const TextLayout& layout) {
  // Every '\n' becomes three bytes, every soft wrap adds two.
  const std::size_t lines = text.lineCount();
  const std::size_t rows = layout.rowCount();
  // The size already counts one byte per '\n', so each adds two more. "ab\ncdef" wrapped at width
  // 2 has 2 lines and 3 rows: 7 + 2 + 2 = 11 bytes.
  return text.size() + 2 * (lines - 1) + 2 * (rows - lines);
}

std::string normalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += '\n';
      const char other = c == '\r' ? '\n' : '\r';
      // Only the opposite character is swallowed, so "\n\n" stays two breaks and "\r\n\r\n"
      // becomes two.
      if (i + 1 < text.size() && text[i + 1] == other) ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Works bytewise, since 0xFF never occurs in valid UTF-8.
std::string withoutParagraphMarkers(std::string_view memo) {
  std::string out;
  out.reserve(memo.size());
  for (const char c : memo)
    if (c != kParagraphMarker) out += c;
  return out;
}

}  // namespace quill::text
