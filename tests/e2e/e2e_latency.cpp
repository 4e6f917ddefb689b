// Measures how quickly quill3 answers in a terminal, side by side with vim in the same kind
// of terminal (the harness's libvterm screen, 80x25): the start-up time to the first full
// frame, how often the idle program wakes up, and the key-to-frame latency (a key sent until
// its effect is on the screen). Times are medians of a number of runs. The last line sums up:
//
//   first frame X ms (vim Y ms, ratio R); idle wake-ups W/s; key to frame K ms
//
//   e2e_latency [runs] [--quill3 PATH]   (default 20 runs; PATH: another quill3 to measure)
//
// vim is the peer only: without it on the PATH its side is left out, said so in the output.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "latency_figures.h"
#include "terminal.h"

namespace {

using quill::e2e::Clock;
using quill::e2e::Figures;
using quill::e2e::millisSince;
using quill::e2e::Ms;
using quill::e2e::Terminal;

constexpr int kCols = 80;
constexpr int kRows = 25;
// How long the idle programs are watched for wake-ups.
constexpr Ms kIdleWatch{3000};

void print(const char* what, const Figures& f) {
  if (f.samples.empty()) {
    std::printf("%-46s   not measured\n", what);
    return;
  }
  auto [lo, hi] = std::minmax_element(f.samples.begin(), f.samples.end());
  std::printf("%-46s %7.1f ms  (min %6.1f, max %6.1f)\n", what, f.median(), *lo, *hi);
}

std::optional<std::filesystem::path> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Voluntary and involuntary context switches of a process so far: each is a wake-up.
std::optional<long> contextSwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  int found = 0;
  for (std::string line; std::getline(status, line);) {
    for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
      if (line.rfind(key, 0) == 0) {
        total += std::atol(line.c_str() + std::strlen(key));
        ++found;
      }
    }
  }
  return found == 2 ? std::optional<long>(total) : std::nullopt;
}

// Wake-ups a second of the idle program in `t`, watched for kIdleWatch.
std::optional<double> idleWakeups(Terminal& t) {
  std::this_thread::sleep_for(Ms{300});  // let start-up work end
  const auto before = contextSwitches(t.pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(kIdleWatch);
  const auto after = contextSwitches(t.pid());
  if (!before || !after) return std::nullopt;
  return double(*after - *before) / (millisSince(t0) / 1000.0);
}

// quill3's full frame: the menu bar on the top row and the status line's keys at the bottom.
bool quillFrame(const Terminal& t) {
  const std::string top = t.row(0);
  const std::string bottom = t.row(t.rows() - 1);
  return top.find("File") != std::string::npos && top.find("Options") != std::string::npos &&
         bottom.find("F10") != std::string::npos;
}

// vim's full frame: its intro and the empty-line marks down to the last text row.
bool vimFrame(const Terminal& t) {
  return t.find("VIM - Vi IMproved").has_value() && t.row(t.rows() - 2).rfind("~", 0) == 0;
}

// A home directory as quill3 leaves it after its first start (the configuration file and
// the story folders): later starts, the ones a writer makes every day, find it so.
std::filesystem::path preparedHome(const std::filesystem::path& quill3,
                                   const quill::e2e::TempDir& into) {
  Terminal t({.cols = kCols, .rows = kRows});
  if (t.startProgram(quill3, {}) && t.keys("Alt+X y") && t.waitExit()) {
    std::error_code ec;
    std::filesystem::copy(t.home(), into.path(), std::filesystem::copy_options::recursive, ec);
  }
  return into.path();
}

// Time from launch to the first full frame, `runs` times, each in a home copied from `home`.
Figures firstFrames(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& home, bool sync,
                    const std::function<bool(const Terminal&)>& drawn, int runs) {
  Figures figures;
  for (int i = 0; i < runs; ++i) {
    Terminal t({.cols = kCols, .rows = kRows, .sync = sync});
    std::error_code ec;
    if (!home.empty())
      std::filesystem::copy(home, t.home(), std::filesystem::copy_options::recursive, ec);
    const auto t0 = Clock::now();
    if (!t.launch(program, args) || !t.waitUntil([&] { return drawn(t); }, "the first full frame"))
      break;
    figures.add(millisSince(t0));
  }
  return figures;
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

struct KeyFigures {
  Figures openMenu;
  Figures moveHighlight;
  Figures typeCharacter;
  Figures all;
  bool ok = true;
};

KeyFigures keyLatencies(const std::filesystem::path& quill3, int runs) {
  KeyFigures k;
  {
    Terminal t({.cols = kCols, .rows = kRows});
    k.ok = t.startProgram(quill3, {});
    for (int i = 0; i < runs && k.ok; ++i) {
      double ms = keyToFrame(t, "Alt+F", [&] { return t.find("Open story").has_value(); });
      if (ms < 0) break;
      k.openMenu.add(ms);
      std::string hint = t.row(t.rows() - 1);
      ms = keyToFrame(t, "Down", [&] { return t.row(t.rows() - 1) != hint; });
      if (ms < 0) break;
      k.moveHighlight.add(ms);
      k.ok = t.key("Esc") && t.waitForTextGone("Open story") && t.key("Esc");
    }
  }
  // A character typed into a dialog's input line: the name line of File > Open text file.
  if (k.ok) {
    Terminal t({.cols = kCols, .rows = kRows});
    k.ok = t.startProgram(quill3, {}) && t.keys("Alt+F t") && t.waitForText("Open file") &&
           t.find("Name ");
    const int line = k.ok ? t.find("Name ")->row + 1 : 0;  // the input line under its label
    // The line starts out with its wildcard selected; once typed over it is plain.
    k.ok = k.ok && t.keys("x Backspace");
    for (int i = 0; i < runs && k.ok; ++i) {
      const std::string before = t.row(line);
      const double ms = keyToFrame(t, "x", [&] { return t.row(line) != before; });
      if (ms < 0) break;
      k.typeCharacter.add(ms);
      k.ok = t.key("Backspace") &&
             t.waitUntil([&] { return t.row(line) == before; }, "the typed character to go");
    }
  }
  for (const Figures* f : {&k.openMenu, &k.moveHighlight, &k.typeCharacter})
    for (double ms : f->samples) k.all.add(ms);
  k.ok = k.ok && !k.typeCharacter.samples.empty();
  return k;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  std::filesystem::path quill3 = quill::e2e::quill3Path();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quill3" && i + 1 < argc)
      quill3 = argv[++i];
    else
      runs = std::max(1, std::atoi(argv[i]));
  }
  const auto vim = onPath("vim");
  const std::vector<std::string> vimArgs = {"-u", "NONE", "-i", "NONE", "-N"};

  // Start-up, alternating so that both meet the same machine load.
  const quill::e2e::TempDir homeCopy;
  const std::filesystem::path home = preparedHome(quill3, homeCopy);
  Figures quillStart;
  Figures vimStart;
  for (int i = 0; i < runs; ++i) {
    for (double ms : firstFrames(quill3, {}, home, true, quillFrame, 1).samples) quillStart.add(ms);
    if (vim)
      for (double ms : firstFrames(*vim, vimArgs, {}, false, vimFrame, 1).samples) vimStart.add(ms);
  }

  std::optional<double> quillIdle;
  {
    Terminal t({.cols = kCols, .rows = kRows});
    if (t.startProgram(quill3, {})) quillIdle = idleWakeups(t);
  }
  std::optional<double> vimIdle;
  if (vim) {
    Terminal t({.cols = kCols, .rows = kRows, .sync = false});
    if (t.startProgram(*vim, vimArgs) && t.waitUntil([&] { return vimFrame(t); }, "vim"))
      vimIdle = idleWakeups(t);
  }

  const KeyFigures keys = keyLatencies(quill3, runs);

  std::printf("%s in an %dx%d libvterm terminal, median of %d runs\n", quill3.c_str(), kCols, kRows,
              runs);
  print("quill3: start-up to the first full frame", quillStart);
  if (vim)
    print("vim: start-up to the first full frame", vimStart);
  else
    std::printf("vim is not on the PATH: its side is not measured\n");
  auto wakeups = [](const char* who, const std::optional<double>& w) {
    if (w)
      std::printf("%-46s %7.1f /s  (watched %.1f s)\n", who, *w, kIdleWatch.count() / 1000.0);
    else
      std::printf("%-46s   not measured\n", who);
  };
  wakeups("quill3: idle wake-ups (no clock shown)", quillIdle);
  if (vim) wakeups("vim: idle wake-ups", vimIdle);
  print("quill3: key to frame, Alt+F opens the File menu", keys.openMenu);
  print("quill3: key to frame, Down moves the highlight", keys.moveHighlight);
  print("quill3: key to frame, a character in a dialog", keys.typeCharacter);

  const double first = quillStart.median();
  char vimPart[64] = "vim not measured";
  if (vim && !vimStart.samples.empty())
    std::snprintf(vimPart, sizeof vimPart, "vim %.1f ms, ratio %.2f", vimStart.median(),
                  first / vimStart.median());
  std::printf("first frame %.1f ms (%s); idle wake-ups %.1f/s; key to frame %.1f ms\n", first,
              vimPart, quillIdle.value_or(-1), keys.all.median());
  return keys.ok && !quillStart.samples.empty() && quillIdle ? 0 : 1;
}
