// End-to-end harness: runs a program in a pseudo-terminal, renders what it prints through
// libvterm, types keys and clicks the mouse as a writer would, and reads the screen back.
//
// A journey in five lines:
//
//   quill::e2e::Terminal t({.cols = 80, .rows = 25});
//   ASSERT_TRUE(t.start());                        // build/quill3, its own home, waits for
//                                                  // the first idle frame
//   ASSERT_TRUE(t.keys("Alt+F"));                  // returns once the program drew the result
//   EXPECT_TRUE(onScreen(t, "Open story…"));         // journey.h
//   ASSERT_TRUE(t.keys("Esc Alt+X"));  ...  EXPECT_EQ(t.waitExit(), 0);
//
// Coordinates are 0-based cells: row 0 is the top row (the menu bar), column 0 the left edge.
//
// Keys. `keys()` takes names separated by blanks, each an optional chain of modifiers and a
// key: "Enter Tab Esc Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del F1..F12",
// or one character ("a", "A", "?"). Modifiers: "Shift+", "Alt+", "Ctrl+" in any order
// ("Ctrl+Right", "Shift+F6", "Shift+Alt+D"). Alt+letter sends the lower-case letter, as a
// terminal does without Shift; Shift+Alt+letter the upper-case one. `type()` sends text as
// typed characters (UTF-8, one key per character). `key()` sends exactly one name, so a
// blank can be sent with key("Space") or type(" ").
//
// Synchronisation. The program is started with QUILL3_TEST_SYNC=1; once idle it sets the
// window title to "sync:N", N being the keys it has handled. Every key call counts what it
// sent and returns only when the title reaches that count (or fails after the timeout with
// a dump of the screen), so a journey never sleeps for keys. Mouse events carry no count:
// after a click, wait for the change it causes (`waitForText`, `waitUntil`) or `settle()`.
// Esc and a key within 100 ms arrive as Alt+key, so after a lone Esc the harness waits until
// it was handled (300 ms when the program is not synchronised). `send()` sends one key
// without waiting, for timing a frame or for the key that ends the program.
//
// Failures. Calls that can fail return false (or an empty optional) and also report the
// failure, with the screen, through the failure reporter: in the e2e test executable that is
// a GoogleTest failure of the running test, elsewhere a line on standard error. journey.h
// has GoogleTest checks (onScreen, onRow, showsHint, returnsTo) that print the screen too.
// A journey is a file tests/e2e/<subject>_journey_test.cpp; cmake picks it up.
//
// Every Terminal has its own temporary home directory (QUILL3_HOME and HOME point there),
// removed when the Terminal goes; the child is killed if it is still running then. Terminals
// share nothing, so journeys can run in parallel.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace quill::e2e {

using Ms = std::chrono::milliseconds;

// Generous: a loaded CI machine running journeys in parallel is slow, a healthy one is not.
inline constexpr Ms kDefaultTimeout{10000};

// Receives each failure message (with the screen dump). Replace it once per process.
using FailureReporter = std::function<void(const std::string& message)>;
void setFailureReporter(FailureReporter reporter);

// The quill3 executable of this build tree.
std::filesystem::path quill3Path();

// A fresh empty directory under the system's temporary directory, removed when it goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TerminalOptions {
  int cols = 80;
  int rows = 25;
  // Wait for the program's sync title after keys. Off for programs without the hook.
  bool sync = true;
  Ms timeout = kDefaultTimeout;
  // When set, the child may write files only up to this many bytes (RLIMIT_FSIZE, with
  // SIGXFSZ ignored): a write past it fails as on a full disk.
  std::optional<long> fileSizeLimit = std::nullopt;
};

// One cell of the rendered screen. Colours are resolved to RGB through the terminal's
// palette; `fgIndex`/`bgIndex` keep the palette index the program chose, or -1 for the
// terminal's default colour or a direct RGB colour.
struct Cell {
  std::string text;  // UTF-8, " " for an empty cell, "" for the right half of a wide glyph
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  int fgIndex = -1;
  int bgIndex = -1;
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  bool operator==(const Cell&) const = default;
};

struct Pos {
  int col = 0;
  int row = 0;
  bool operator==(const Pos&) const = default;
};

class Terminal {
 public:
  explicit Terminal(TerminalOptions options = {});
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Starts build/quill3 with `args` (argv[1...]) and waits until it is idle with its first
  // frame drawn (sync title "sync:0"; without sync: until the output has been quiet for a
  // moment). `env` adds or overrides variables of the child's environment.
  bool start(const std::vector<std::string>& args = {},
             const std::vector<std::pair<std::string, std::string>>& env = {});
  // Starts any program the same way; argv[0] is `program`.
  bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {});
  // Only starts the program, without waiting for anything (for timing the start-up).
  bool launch(const std::filesystem::path& program, const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& env = {});

  // The child's home directory (created empty before the start; put files there first).
  const std::filesystem::path& home() const { return home_.path(); }

  // Keyboard. Each returns after the program reported handling everything sent so far.
  bool key(std::string_view name);
  // Sends one key and returns at once (after a lone Esc: once it was handled); a later
  // sync() or key call catches up.
  bool send(std::string_view name);
  bool keys(std::string_view names);
  bool type(std::string_view text);
  // Sends raw bytes as if typed, counting them as `keyCount` keys, and returns at once. With
  // a count of 0 it types into a program that quill3 runs (the shell), which reports nothing.
  bool sendRaw(std::string_view bytes, int keyCount = 0);
  // Waits until the program has handled every key sent (no-op without sync).
  bool sync();
  int keysSent() const { return keysSent_; }
  // The last count the program reported, -1 before the first report.
  int keysHandled() const { return keysHandled_; }

  // Mouse (SGR reports when the program asked for them). Button 1 is the left button.
  void click(int col, int row, int button = 1);
  void click(Pos p) { click(p.col, p.row); }
  void doubleClick(int col, int row);
  void wheel(int col, int row, bool up);
  // Reads output until it has been quiet for `quiet` (at most `limit`). For mouse events and
  // programs without sync; prefer waiting for the expected text.
  void settle(Ms quiet = Ms{60}, Ms limit = Ms{1000});

  // Screen.
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  std::string row(int r) const;  // the whole row, `cols()` cells
  std::string screen() const;    // every row, trailing blanks cut, '\n' after each
  std::string text(int col, int row, int width) const;
  Cell cell(int col, int row) const;
  std::optional<Pos> find(std::string_view needle) const;  // first match, top to bottom
  Pos cursor() const;
  bool cursorVisible() const { return cursorVisible_; }
  const std::string& title() const { return title_; }

  bool waitForText(std::string_view needle, Ms timeout = kDefaultTimeout);
  bool waitForTextGone(std::string_view needle, Ms timeout = kDefaultTimeout);
  // Waits until `done()` holds; `what` names the condition in the failure message.
  bool waitUntil(const std::function<bool()>& done, std::string_view what,
                 Ms timeout = kDefaultTimeout);

  // Sends the running program a signal (SIGHUP, SIGTERM, SIGKILL...).
  bool signal(int number);

  // Changes the terminal size; the program gets SIGWINCH.
  void resize(int cols, int rows);

  // Waits for the program to end and returns its exit code (128 + signal when a signal
  // ended it), or nothing after the timeout.
  std::optional<int> waitExit(Ms timeout = kDefaultTimeout);
  bool running() const { return pid_ > 0 && !exitCode_; }
  // The child's process id (-1 before a start), for reading its figures from /proc.
  pid_t pid() const { return pid_; }

  // Everything the program wrote, unrendered (for diagnosing a journey).
  const std::string& transcript() const { return transcript_; }

 private:
  void writeToChild(std::string_view bytes);
  // Reads and renders what is available within `timeout`; false when nothing came.
  bool pump(Ms timeout);
  void reap(bool block);
  void readSyncTitles();
  void flushToChild();
  bool fail(std::string_view what);
  std::string encodeKey(std::string_view name, bool* ok, bool* loneEsc);

  friend struct TerminalCallbacks;

  TerminalOptions options_;
  int cols_;
  int rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* vscreen_ = nullptr;
  TempDir home_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> exitCode_;
  int keysSent_ = 0;
  int keysHandled_ = -1;
  std::string title_;
  bool cursorVisible_ = true;
  std::string transcript_;
  std::size_t syncScan_ = 0;  // where readSyncTitles looks for the next sync title
  std::string pendingToChild_;
  // Where libvterm's output goes: pendingToChild_, or a key's encoding while it is made.
  std::string* vtermOutput_ = &pendingToChild_;
};

// A program run without a terminal: for command-line journeys that end before any screen.
struct ProgramRun {
  std::optional<int> exitCode;  // nothing when it did not end within the timeout (killed)
  std::string out;              // standard output
  std::string err;              // standard error
};

// Runs `program` with `args`, standard input from /dev/null, QUILL3_HOME and HOME set to
// `home`, and the output captured.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, Ms timeout = kDefaultTimeout);

}  // namespace quill::e2e
