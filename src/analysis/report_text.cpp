// Conversions of stored texts into report text.
#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

constexpr char kParagraphMarker = static_cast<char>(0xFF);

constexpr bool isBreakOrMarker(char c) { return c == '\r' || c == '\n' || c == kParagraphMarker; }

// Copies text to out with "\n" line ends and without markers. Plain runs go over in one
// piece; a soft wrap (a bare CR LF) is dropped when softWraps is set, and a marker ends a
// paragraph only when CR LF follows it.
void appendConverted(std::string& out, std::string_view text, bool softWraps) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t end = i;
    while (end < n && !isBreakOrMarker(text[end])) ++end;
    out.append(text.data() + i, end - i);
    if (end == n) break;
    i = end;
    const char c = text[i];
    if (c == kParagraphMarker) {
      if (softWraps && text.substr(i + 1, 2) == "\r\n") {
        out += '\n';
        i += 2;
      }
    } else if (softWraps && c == '\r' && i + 1 < n && text[i + 1] == '\n') {
      ++i;  // soft wrap: the paragraph goes on
    } else {
      out += '\n';
      const char other = c == '\r' ? '\n' : '\r';
      if (i + 1 < n && text[i + 1] == other) ++i;
    }
    ++i;
  }
}

}  // namespace

void appendStoredText(std::string& out, std::string_view stored) {
  appendConverted(out, stored, true);
}

std::string storedText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  appendStoredText(out, stored);
  return out;
}

void appendTextLines(std::string& out, std::string_view text) { appendConverted(out, text, false); }

std::string fillPlaceholders(std::string_view text, std::initializer_list<Filling> fillings) {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size()) {
    const Filling* found = nullptr;
    if (text[i] == '(') {
      for (const Filling& f : fillings) {
        if (text.substr(i, f.placeholder.size()) == f.placeholder) found = &f;
      }
    }
    if (found == nullptr) {
      out += text[i++];
      continue;
    }
    out += found->value;
    i += found->placeholder.size();
  }
  return out;
}

std::string cutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  // Step back over continuation bytes so the character that straddles the cut goes whole.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace quill::analysis
