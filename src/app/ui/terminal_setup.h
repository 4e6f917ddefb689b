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

// Why the full-screen interface cannot start here ("" when it can): standard input and
// output must both be a terminal.
std::string terminalProblem();

}  // namespace quill::ui
