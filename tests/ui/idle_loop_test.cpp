// The idle loop's wait: when it ends (the next due work, never before the library's next
// working turn), and that input or a size change ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>

#include "app/ui/idle_wait.h"

namespace quill::ui {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const SteadyTime kNow = SteadyTime{} + seconds{1000};

TEST(IdleWait, EndsAtTheSoonestDueWorkButNeverBeforeTheLibrarysNextTurn) {
  const SteadyTime lastTurn = kNow - milliseconds{2};  // the library worked 2 ms ago
  const struct {
    const char* what;
    std::vector<SteadyTime> due;
    bool soon;
    SteadyTime end;
  } cases[] = {
      {"nothing due: the longest wait", {}, false, kNow + IdleWait::kLongest},
      {"a timer in 300 ms", {kNow + milliseconds{300}}, false, kNow + milliseconds{300}},
      {"the sooner of two",
       {kNow + milliseconds{700}, kNow + milliseconds{40}},
       false,
       kNow + milliseconds{40}},
      {"later than the longest wait", {kNow + seconds{90}}, false, kNow + IdleWait::kLongest},
      {"overdue: the next working turn", {kNow - seconds{5}}, false, lastTurn + IdleWait::kTurn},
      {"work waiting for the next turn",
       {kNow + milliseconds{300}},
       true,
       lastTurn + IdleWait::kTurn},
  };
  for (const auto& c : cases) {
    IdleWait wait(lastTurn, kNow);
    for (SteadyTime when : c.due) wait.dueAt(when);
    if (c.soon) wait.soon();
    // The gate lies a hair past the library's 5 ms, so that its own clock finds it open.
    EXPECT_GE(wait.end(), c.end) << c.what;
    EXPECT_LT(wait.end(), c.end + milliseconds{1}) << c.what;
  }
}

TEST(IdleWait, ALongIdleTurnIsAlreadyPastTheGate) {
  // The library's last working turn is long past: the gate is open and a due time counts.
  IdleWait wait(kNow - seconds{10}, kNow);
  EXPECT_LT(wait.gate(), kNow);
  wait.dueAt(kNow + milliseconds{1});
  EXPECT_EQ(wait.end(), kNow + milliseconds{1});
}

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds.data()), 0); }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  std::array<int, 2> fds{};
};

TEST(WaitForInput, InputEndsAFarWaitAndWaitsOnForTheGate) {
  Pipe pipe;
  ASSERT_EQ(::write(pipe.fds[1], "k", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  const SteadyTime gate = start + milliseconds{30};
  // An hour away: only the input can end it.
  waitForInput(pipe.fds[0], start + std::chrono::hours{1}, gate, nullptr);
  EXPECT_GE(std::chrono::steady_clock::now(), gate);
  char key = 0;
  EXPECT_EQ(::read(pipe.fds[0], &key, 1), 1);  // the input is left for the library
  EXPECT_EQ(key, 'k');
}

TEST(WaitForInput, APendingSizeChangeEndsTheWaitAtOnce) {
  Pipe pipe;
  const auto start = std::chrono::steady_clock::now();
  waitForInput(pipe.fds[0], start + std::chrono::hours{1}, start, [] { return true; });
  SUCCEED();  // it returned
}

TEST(WaitForInput, SizeChangeSignalEndsTheWait) {
  Pipe pipe;
  struct sigaction quiet {};
  quiet.sa_handler = [](int) {};
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGWINCH, &quiet, &before), 0);
  const pid_t self = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    ::usleep(50 * 1000);
    ::kill(self, SIGWINCH);
    ::_exit(0);
  }
  const auto start = std::chrono::steady_clock::now();
  waitForInput(pipe.fds[0], start + std::chrono::hours{1}, start, [] { return false; });
  sigaction(SIGWINCH, &before, nullptr);
  SUCCEED();  // it returned
}

}  // namespace
}  // namespace quill::ui
