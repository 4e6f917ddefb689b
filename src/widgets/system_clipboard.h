// The system clipboard through the terminal: the OSC 52 sequence that asks the terminal to
// put a text on its clipboard. Who takes it:
//   - kitty, foot, alacritty, wezterm, ghostty, Windows Terminal: yes, by default;
//   - iTerm2: once "Applications in terminal may access clipboard" is ticked;
//   - xterm: only with allowWindowOps on, or SetSelection taken out of disallowedWindowOps;
//   - tmux: with `set -g set-clipboard on` (its default, "external", drops it), passing it
//     on to the terminal outside;
//   - GNOME Terminal and other VTE terminals, the Linux console, libvterm: ignore it.
// Terminals that ignore it show nothing; the program's own clipboard holds the text anyway.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quill::text {

// Terminals refuse (or cut) longer payloads; longer texts are not offered at all.
inline constexpr std::size_t kMaxSystemClipboardBytes = 74994;  // 100,000 bytes of base64

std::string base64(std::string_view bytes);

// "ESC ] 52 ; c ; <base64 of text> BEL", or "" when the text is too long to offer. The
// payload is base64, so no byte of the text reaches the terminal as it is.
std::string osc52Sequence(std::string_view text);

// Whether to offer copies to the terminal: QUILL3_OSC52=1 or 0 decides; otherwise terminals
// known to take the sequence (TERM of xterm, tmux, screen, foot, alacritty, kitty, wezterm).
bool systemClipboardWanted(const char* osc52Setting, const char* term);

}  // namespace quill::text
