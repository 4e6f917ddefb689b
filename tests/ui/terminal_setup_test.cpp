// The start-up answer to the library's answerback wait, played against a pseudo-terminal
// that answers as a terminal without an answerback, one with an answerback, or one that
// answers nothing.
#include "app/ui/terminal_setup.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quill::ui {
namespace {

struct Outcome {
  int result = -1;        // AnswerbackPriming, -1 when the child did not report
  int queued = -1;        // bytes waiting unread on the child's terminal afterwards
  bool restored = false;  // echo and line mode as they were
  std::string queries;    // what the child sent the terminal
};

// Runs primeAnswerback in a child whose terminal is played here: `answerback` is sent for
// each ENQ, and each status request is answered when `answersStatus`.
Outcome primeAgainst(const std::string& term, const std::string& answerback, bool answersStatus) {
  int report[2];
  if (::pipe(report) != 0) return {};
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    ::close(report[0]);
    ::setenv("TERM", term.c_str(), 1);
    termios before{};
    ::tcgetattr(STDIN_FILENO, &before);
    const int result = int(primeAnswerback());
    int queued = 0;
    ::ioctl(STDIN_FILENO, FIONREAD, &queued);
    termios after{};
    ::tcgetattr(STDIN_FILENO, &after);
    const bool restored = (after.c_lflag & (ICANON | ECHO)) == (before.c_lflag & (ICANON | ECHO));
    const std::string line =
        std::to_string(result) + " " + std::to_string(queued) + " " + (restored ? "1" : "0") + "\n";
    (void)!::write(report[1], line.data(), line.size());
    ::_exit(0);
  }
  ::close(report[1]);
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, 20) > 0) {
      char buffer[64];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        outcome.queries += buffer[i];
        if (buffer[i] == '\005' && !answerback.empty())
          (void)!::write(master, answerback.data(), answerback.size());
        if (outcome.queries.ends_with("\033[5n") && answersStatus)
          (void)!::write(master, "\033[0n", 4);
      }
    }
    if (::waitpid(child, &status, WNOHANG) == child) break;
  }
  char line[64] = {};
  int restored = 0;
  if (::read(report[0], line, sizeof line - 1) > 0)
    std::sscanf(line, "%d %d %d", &outcome.result, &outcome.queued, &restored);
  outcome.restored = restored == 1;
  ::close(report[0]);
  ::close(master);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return outcome;
}

TEST(AnswerbackPriming, ATerminalWithoutAnswerbackFindsTheLibrarysReplyWaiting) {
  const Outcome o = primeAgainst("xterm-256color", "", true);
  EXPECT_EQ(o.result, int(AnswerbackPriming::kPrimed));
  // ENQ and a status request, then the second request whose reply is left unread.
  EXPECT_EQ(o.queries, "\005\r \b\033[5n\033[5n");
  EXPECT_EQ(o.queued, 4);  // "ESC [ 0 n", for the library's ENQ wait
  EXPECT_TRUE(o.restored);
}

TEST(AnswerbackPriming, ATerminalWithAnAnswerbackIsLeftToAnswerTheLibrary) {
  const Outcome o = primeAgainst("xterm", "PuTTY", true);
  EXPECT_EQ(o.result, int(AnswerbackPriming::kTerminalAnswers));
  EXPECT_EQ(o.queries, "\005\r \b\033[5n");
  EXPECT_EQ(o.queued, 0);  // nothing left over to reach the library as keys
  EXPECT_TRUE(o.restored);
}

TEST(AnswerbackPriming, NoReplyOrNoQuestionsLeaveTheTerminalAlone) {
  const Outcome silent = primeAgainst("xterm", "", false);
  EXPECT_EQ(silent.result, int(AnswerbackPriming::kNoReply));
  EXPECT_EQ(silent.queued, 0);
  EXPECT_TRUE(silent.restored);
  // The library asks a terminal of these types nothing: a reply would be read as keys.
  for (const char* term : {"ansi", "sun-color", "kterm"}) {
    const Outcome quiet = primeAgainst(term, "", true);
    EXPECT_EQ(quiet.result, int(AnswerbackPriming::kNotTried)) << term;
    EXPECT_EQ(quiet.queries, "") << term;
  }
}

}  // namespace
}  // namespace quill::ui
