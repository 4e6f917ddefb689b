// Keeps what a C or C++ library writes to standard error off the screen: the terminal is
// the program's window, and a stray line there spoils it.
#pragma once

namespace quill::words {

// While alive, file descriptor 2 goes to /dev/null; the old one is put back on
// destruction. When /dev/null cannot be opened, standard error is left as it is.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace quill::words
