// OSC 52 copy to the terminal's clipboard.
#include "widgets/system_clipboard.h"

namespace quill::text {

// Encodes copied text as base64, wraps it in the terminal's clipboard sequence, and decides from
// two settings whether to offer it. Nothing is written to the terminal here: the caller asks
// systemClipboardWanted and sends the string itself.
std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The unsigned char casts stop bytes from 0x80 up from sign-extending into the other bits.
    const unsigned v = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                       (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       unsigned(static_cast<unsigned char>(bytes[i + 2]));
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i < bytes.size()) {
    unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    // Two left-over bytes give three characters and one '='; a single byte gives two and "==", so
    // "M" becomes "TQ==".
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string osc52Sequence(std::string_view text) {
  // The limit applies to the raw bytes: 74994 / 3 * 4 = 99992 characters of payload.
  if (text.size() > kMaxSystemClipboardBytes) return {};
  return "\x1b]52;c;" + base64(text) + "\x07";
}

bool systemClipboardWanted(const char* osc52Setting, const char* term) {
  // A non-empty setting wins over TERM, and any value but "0" means yes. An empty one counts as
  // unset.
  if (osc52Setting && *osc52Setting) return std::string_view(osc52Setting) != "0";
  if (!term) return false;
  const std::string_view t(term);
  for (std::string_view known :
       {"xterm", "tmux", "screen", "foot", "alacritty", "kitty", "wezterm"})
    if (t.substr(0, known.size()) == known) return true;
  return false;
}

}  // namespace quill::text
