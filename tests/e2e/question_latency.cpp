// Measures question windows in a terminal: the time from pressing Next (Ctrl+Right) until the
// next question is drawn, plain and when it saves an answer, against a character typed into
// the answer memo in the same run; and the memory (resident set) with one and with four
// question windows open. Read through the harness; a program, not a test.
//
//   question_latency [runs]      (default 100 presses of Next)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "latency_figures.h"
#include "terminal.h"

namespace {

using quill::e2e::Clock;
using quill::e2e::Figures;
using quill::e2e::millisSince;
using quill::e2e::Ms;
using quill::e2e::Terminal;

void print(const char* what, const Figures& f) {
  if (f.samples.empty()) {
    std::printf("%-48s   not measured\n", what);
    return;
  }
  const auto [lo, hi] = std::minmax_element(f.samples.begin(), f.samples.end());
  std::printf("%-48s %7.2f ms  (min %6.2f, max %6.2f, %zu runs)\n", what, f.median(), *lo, *hi,
              f.samples.size());
}

// Sends `key` and returns the time until `drawn` holds (then waits for the program to go
// idle), or a negative value on failure.
double keyToFrame(Terminal& t, const char* key, const std::function<bool()>& drawn) {
  const auto t0 = Clock::now();
  if (!t.send(key) || !t.waitUntil(drawn, std::string("the frame after ") + key, Ms{5000}))
    return -1;
  const double ms = millisSince(t0);
  return t.sync() ? ms : -1;
}

// The quill3 this program started: its child of that name.
std::optional<int> childPid() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string pid, comm, state;
    int parent = 0;
    if (stat >> pid >> comm >> state >> parent && parent == ::getpid() && comm == "(quill3)")
      return std::stoi(pid);
  }
  return std::nullopt;
}

// VmRSS of process `pid` in kB; 0 when it cannot be read.
long residentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The window title row of the front question window (the row above its button frame).
constexpr int kTitleRow = 2;

bool newStory(Terminal& t) {
  return t.keys("Alt+F n") && t.waitForText("New Story File") && t.type("bench") &&
         t.keys("Enter") && t.waitForText("What is the working title of the story?");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  Terminal t({.cols = 80, .rows = 25});
  bool ok = t.start() && newStory(t);

  Figures typed;
  Figures next;
  Figures nextSaving;
  long oneWindow = 0;
  long fourWindows = 0;
  const std::optional<int> pid = childPid();
  if (ok && pid) oneWindow = residentKb(*pid);

  // The peer: a character typed into the answer memo, until it is on the screen.
  for (int i = 0; i < runs && ok; ++i) {
    const std::string before = t.screen();
    const double ms = keyToFrame(t, "x", [&] { return t.screen() != before; });
    ok = ms >= 0 && t.key("Backspace");
    if (ok) typed.add(ms);
  }
  // Next over unanswered questions: nothing to save, no follow-up; 72 wraps to 1.
  for (int i = 0; i < runs && ok; ++i) {
    const std::string title = t.row(kTitleRow);
    const double ms = keyToFrame(t, "Ctrl+Right", [&] { return t.row(kTitleRow) != title; });
    ok = ms >= 0;
    if (ok) next.add(ms);
  }
  // Next that stores an answer to question 1 first, then Previous back to it (follow-ups off,
  // so every press moves on; they step One -> Two -> Three -> None).
  for (int i = 0; i < 3 && ok; ++i) ok = t.keys("Alt+Q f");
  // The Goto Question window stays open behind the question window it sent to question 1.
  ok = ok && t.keys("Alt+Q s") && t.waitForText("Goto Question") && t.keys("Home Enter") &&
       t.waitForText("What is the working title of the story?");
  for (int i = 0; i < runs && ok; ++i) {
    ok = t.type("An answer. ");
    const std::string title = t.row(kTitleRow);
    const double ms = keyToFrame(t, "Ctrl+Right", [&] { return t.row(kTitleRow) != title; });
    ok = ok && ms >= 0 && t.keys("Ctrl+Left") && t.key("End");
    if (ok) nextSaving.add(ms);
  }
  if (ok && pid) {
    ok = t.keys("Alt+W 4") && t.sync();
    fourWindows = residentKb(*pid);
  }

  std::printf("quill3 question windows in an 80x25 libvterm terminal\n");
  print("key to frame: a character in the answer memo", typed);
  print("Next to the next question drawn", next);
  print("Next saving an answer to the next question drawn", nextSaving);
  if (!typed.samples.empty() && !next.samples.empty())
    std::printf("%-48s %7.2f\n", "ratio Next / typed character", next.median() / typed.median());
  if (!typed.samples.empty() && !nextSaving.samples.empty())
    std::printf("%-48s %7.2f\n", "ratio Next saving / typed character",
                nextSaving.median() / typed.median());
  if (oneWindow > 0 && fourWindows > 0)
    std::printf("resident memory: %ld kB with one question window, %ld kB with four (+%ld kB)\n",
                oneWindow, fourWindows, fourWindows - oneWindow);
  else
    std::printf("resident memory: not measured\n");
  return ok ? 0 : 1;
}
