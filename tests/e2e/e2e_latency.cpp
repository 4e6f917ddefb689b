// Measures how quickly quill3 answers in a terminal: the start-up time to the first full
// frame (menu bar and status line drawn) and the key-to-frame latency (a key sent until its
// effect is on the screen), each the median of a number of runs, read through the harness.
//
//   e2e_latency [runs]      (default 20 runs of each measurement)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

void print(const char* what, const Figures& f, double target) {
  if (f.samples.empty()) {
    std::printf("%-44s   not measured\n", what);
    return;
  }
  auto [lo, hi] = std::minmax_element(f.samples.begin(), f.samples.end());
  std::printf("%-44s %7.1f ms  (min %6.1f, max %6.1f; target < %3.0f ms: %s)\n", what, f.median(),
              *lo, *hi, target, f.median() < target ? "met" : "MISSED");
}

// The menu bar is on the top row and the status line's keys on the bottom row.
bool fullFrame(const Terminal& t) {
  std::string top = t.row(0);
  std::string bottom = t.row(t.rows() - 1);
  return top.find("File") != std::string::npos && top.find("Options") != std::string::npos &&
         bottom.find("F10") != std::string::npos;
}

// Sends `key` and returns the time until `drawn` holds, or a negative value on failure.
double keyToFrame(Terminal& t, const char* key, const std::function<bool()>& drawn) {
  auto t0 = Clock::now();
  if (!t.send(key) || !t.waitUntil(drawn, std::string("the frame after ") + key, Ms{5000})) {
    return -1;
  }
  double ms = millisSince(t0);
  return t.sync() ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  bool ok = true;

  Figures startUp;
  Figures idle;
  for (int i = 0; i < runs && ok; ++i) {
    Terminal t({.cols = 80, .rows = 25});
    auto t0 = Clock::now();
    ok = t.launch(quill::e2e::quill3Path(), {}) &&
         t.waitUntil([&] { return fullFrame(t); }, "the first full frame");
    if (!ok) break;
    startUp.add(millisSince(t0));
    ok = t.waitUntil([&] { return t.keysHandled() >= 0; }, "the first idle report");
    idle.add(millisSince(t0));
  }

  Figures openMenu;
  Figures moveHighlight;
  if (ok) {
    Terminal t({.cols = 80, .rows = 25});
    ok = t.start();
    for (int i = 0; i < runs && ok; ++i) {
      double ms = keyToFrame(t, "Alt+F", [&] { return t.find("Open story").has_value(); });
      if (ms < 0) {
        ok = false;
        break;
      }
      openMenu.add(ms);
      std::string hint = t.row(t.rows() - 1);
      ms = keyToFrame(t, "Down", [&] { return t.row(t.rows() - 1) != hint; });
      if (ms < 0) {
        ok = false;
        break;
      }
      moveHighlight.add(ms);
      ok = t.key("Esc") && t.waitForTextGone("Open story") && t.key("Esc");
    }
  }

  // A character typed into a dialog's input line: the name line of File > Open text file.
  Figures typeCharacter;
  if (ok) {
    Terminal t({.cols = 80, .rows = 25});
    ok = t.start() && t.keys("Alt+F t") && t.waitForText("Open file") && t.find("Name ");
    const int line = ok ? t.find("Name ")->row : 0;
    for (int i = 0; i < runs && ok; ++i) {
      const std::string before = t.row(line);
      double ms = keyToFrame(t, "x", [&] { return t.row(line) != before; });
      if (ms < 0) {
        ok = false;
        break;
      }
      typeCharacter.add(ms);
      ok = t.key("Backspace") &&
           t.waitUntil([&] { return t.row(line) == before; }, "the typed character to go");
    }
  }

  std::printf("quill3 in an 80x25 libvterm terminal, median of %d runs\n", runs);
  print("start-up to the first full frame", startUp, 200);
  print("start-up until idle (first sync report)", idle, 200);
  print("key to frame: Alt+F opens the File menu", openMenu, 20);
  print("key to frame: Down moves the highlight", moveHighlight, 20);
  print("key to frame: a character typed in a dialog", typeCharacter, 20);
  return ok ? 0 : 1;
}
