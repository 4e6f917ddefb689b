// Locale and library options at start-up.
#include "app/ui/terminal_setup.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace quill::ui {

namespace {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

void ensureUtf8Locale() {
  if (std::setlocale(LC_ALL, "") && localeIsUtf8()) return;
  ::setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
}

std::vector<std::string> libraryArguments(const char* programName) {
  // Without the data request every start waits for the terminal to answer font and title
  // queries.
  return {programName ? programName : "quill3", "--no-terminal-data-request"};
}

std::string terminalProblem() {
  if (!::isatty(STDIN_FILENO)) return "Standard input is not a terminal.";
  if (!::isatty(STDOUT_FILENO)) return "Standard output is not a terminal.";
  return "";
}

}  // namespace quill::ui
