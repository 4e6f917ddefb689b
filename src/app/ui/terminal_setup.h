// Preparing the terminal side before the windowing library starts: a UTF-8 locale (the
// library falls back to VT100 line drawing without one) and the library's own options.
#pragma once

#include <string>
#include <vector>

namespace quill::ui {

// Makes the process locale UTF-8: when the environment's locale is not, sets
// LC_ALL=C.UTF-8 so that the library sees it too.
void ensureUtf8Locale();

// The argument vector handed to the library: the program name and the options that skip
// its slow terminal queries. Our own command line never reaches the library, so that its
// option parser cannot take one of ours for one of its own.
std::vector<std::string> libraryArguments(const char* programName);

// What primeAnswerback found.
enum class AnswerbackPriming {
  kPrimed,           // the terminal has no answerback: the library's wait is answered
  kTerminalAnswers,  // the terminal answers ENQ itself, quickly
  kNoReply,          // the terminal did not answer a status request in time
  kNotTried,         // no terminal, or one the library does not ask
};

// The library asks the terminal for its answerback message (ENQ) at start-up and waits
// 150 ms for a reply that most terminals never send. Called just before the library starts,
// this asks first: ENQ and then a device status request, whose reply ("ESC [ 0 n") every
// VT100-like terminal sends in order after whatever it answers to ENQ. A terminal without an
// answerback gets a second status request whose reply is left unread for the library: its
// ENQ wait then ends at once on a reply it ignores (it only looks for "PuTTY"). A terminal
// with an answerback answers the library's own ENQ just as quickly. Echo is off while the
// replies arrive; the terminal's settings are as they were when this returns.
AnswerbackPriming primeAnswerback();

// Why the full-screen interface cannot start here ("" when it can): standard input and
// output must both be a terminal.
std::string terminalProblem();

}  // namespace quill::ui
