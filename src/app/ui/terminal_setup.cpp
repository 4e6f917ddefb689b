// Locale and library options at start-up.
#include "app/ui/terminal_setup.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace quill::ui {

namespace {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

using Clock = std::chrono::steady_clock;

// How long a terminal may take to answer a status request. A local terminal answers within a
// millisecond; one that has not answered by then is left to the library's own waits.
constexpr std::chrono::milliseconds kReplyTime{200};
constexpr std::string_view kStatusRequest = "\033[5n";
constexpr std::string_view kStatusReply = "\033[0n";

// The library asks no terminal questions for these TERM values (nothing would read a reply).
bool libraryAsksTerminal() {
  const char* term = std::getenv("TERM");
  const std::string_view name = term ? term : "";
  return !(name.starts_with("ansi") || name.starts_with("sun") || name.starts_with("kterm"));
}

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

// Milliseconds left until `end`, for poll.
int millisLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// Reads what the terminal sends until the status reply has come. The bytes before it are the
// answerback. Nullopt when the reply did not come in time.
std::optional<std::string> readUntilStatusReply(Clock::time_point end) {
  std::string got;
  while (got.find(kStatusReply) == std::string::npos) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, millisLeft(end)) <= 0) return std::nullopt;
    char buffer[64];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    got.append(buffer, std::size_t(n));
  }
  return got.substr(0, got.find(kStatusReply));
}

// Waits until the whole status reply is in the input queue, unread.
bool statusReplyQueued(Clock::time_point end) {
  for (;;) {
    int queued = 0;
    if (::ioctl(STDIN_FILENO, FIONREAD, &queued) == 0 && queued >= int(kStatusReply.size()))
      return true;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (millisLeft(end) == 0) return false;
    // Readable once the first byte is in; the rest follows within moments.
    if (queued == 0 && ::poll(&in, 1, millisLeft(end)) <= 0) return false;
    if (queued > 0) ::usleep(200);
  }
}

}  // namespace

AnswerbackPriming primeAnswerback() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) || !libraryAsksTerminal())
    return AnswerbackPriming::kNotTried;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return AnswerbackPriming::kNotTried;
  termios quiet = saved;
  quiet.c_lflag &= tcflag_t(~(ICANON | ECHO));
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return AnswerbackPriming::kNotTried;

  AnswerbackPriming result = AnswerbackPriming::kNoReply;
  const Clock::time_point end = Clock::now() + kReplyTime;
  // A terminal that prints ENQ as a glyph gets it rubbed out again, as the library does
  // after its own.
  if (writeAll(std::string("\005\r \b") + std::string(kStatusRequest))) {
    if (const auto answerback = readUntilStatusReply(end)) {
      if (!answerback->empty())
        result = AnswerbackPriming::kTerminalAnswers;
      else if (writeAll(kStatusRequest) && statusReplyQueued(Clock::now() + kReplyTime))
        result = AnswerbackPriming::kPrimed;
    }
  }
  // TCSANOW leaves the queued reply in place; the terminal received it while echo was off.
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return result;
}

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
