// The pseudo-terminal side of the end-to-end harness: child process, libvterm screen, key and
// mouse encoding, and the waits built on the program's sync title.
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

// Runs a program on a pseudo-terminal, feeds its output to a libvterm screen, and sends it keys
// and mouse reports as a terminal would. Everything the program writes comes in through pump,
// which logs the bytes, reads the sync counter out of them, renders them and sends back libvterm's
// replies. The waits loop over pump and then judge the screen or the counter. A key adds to
// keysSent_, and sync waits until the program's titles report that many keys handled. Output moves
// only while one of these calls runs, so a screen read without a wait before it may be stale.
extern char** environ;

namespace quill::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// One reporter serves every Terminal of the process. It is a function-local static, so it exists
// on first use, whatever the order of static initialisation, and it writes to stderr until
// setFailureReporter replaces it.
FailureReporter& reporter() {
  static FailureReporter r = [](const std::string& m) { std::cerr << m << '\n'; };
  return r;
}

// Variables that make a terminal program guess at a terminal other than the one it has.
bool inheritedVariableInterferes(std::string_view name) {
  static constexpr std::string_view kDropped[] = {
      "TERM",         "LANG", "LANGUAGE",      "COLORTERM",   "VTE_VERSION",      "TMUX",
      "TMUX_PANE",    "STY",  "COLUMNS",       "LINES",       "DISPLAY",          "XTERM_VERSION",
      "XTERM_LOCALE", "HOME", "XDG_DATA_HOME", "QUILL3_HOME", "QUILL3_TEST_SYNC", "COMSPEC"};
  if (std::find(std::begin(kDropped), std::end(kDropped), name) != std::end(kDropped)) {
    return true;
  }
  // The LC_ family has to go because LC_ALL and the LC_ categories take priority over LANG, which
  // childEnvironment sets to C.UTF-8.
  return name.starts_with("LC_") || name.starts_with("TERM_") || name.starts_with("KONSOLE_") ||
         name.starts_with("WT_") || name.starts_with("KITTY_") || name.starts_with("ALACRITTY_");
}

// The child's environment: ours less what interferes, then the harness's settings, then the
// journey's own.
std::vector<std::string> childEnvironment(
    const std::filesystem::path& home, bool sync,
    const std::vector<std::pair<std::string, std::string>>& extra) {
  // Kept as name and value pairs until the end, so that a later setting replaces an earlier one
  // instead of leaving two entries of the same name.
  std::vector<std::pair<std::string, std::string>> vars;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    auto eq = entry.find('=');
    if (eq == std::string_view::npos || inheritedVariableInterferes(entry.substr(0, eq))) {
      continue;
    }
    vars.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
  }
  // Replaces the value when the name is there already, as PWD usually is, and adds it otherwise.
  auto set = [&vars](const std::string& name, const std::string& value) {
    auto it = std::find_if(vars.begin(), vars.end(), [&](auto& v) { return v.first == name; });
    if (it != vars.end()) {
      it->second = value;
    } else {
      vars.emplace_back(name, value);
    }
  };
  set("TERM", "xterm-256color");
  set("LANG", "C.UTF-8");
  set("HOME", home.string());
  set("PWD", home.string());
  set("QUILL3_HOME", home.string());
  // An inherited QUILL3_TEST_SYNC was dropped above, so without sync the program sees none unless
  // the journey passes it.
  if (sync) set("QUILL3_TEST_SYNC", "1");
  // Applied last, so a journey can override even the harness's own TERM or HOME.
  for (const auto& [name, value] : extra) set(name, value);
  std::vector<std::string> out;
  out.reserve(vars.size());
  for (auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// Builds the null-terminated array execve wants. The pointers lead into `strings`, which must stay
// alive and unchanged until the exec.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Follows the shell's convention for signals: a program ended by SIGKILL (9) gives 137, and
// exit(3) gives 3.
int decodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Writes one code point as one to four bytes. U+2500, a box line, takes the three-byte branch:
// 0xE2 from the top four bits, then 0x94 and 0x80 from six bits each.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character from the front of `s`; 0 length on a broken sequence.
std::pair<std::uint32_t, std::size_t> decodeUtf8(std::string_view s) {
  // `s` must not be empty, since its first byte is read before any length check.
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || len > s.size()) return {0, 0};
  // The mask strips the length marker from the lead byte: for two bytes 0x7F >> 2 is 0x1F, so 0xC3
  // gives 3, and the following 0xA9 makes it (3 << 6) | 0x29 = 0xE9.
  std::uint32_t c = len == 1 ? b : b & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    auto t = static_cast<unsigned char>(s[i]);
    if ((t & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (t & 0x3F);
  }
  return {c, len};
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The colour is taken by value because libvterm converts it in place; the result is packed as
// 0xRRGGBB.
std::uint32_t rgbOf(const VTermScreen* screen, VTermColor c) {
  vterm_screen_convert_color_to_rgb(screen, &c);
  return (std::uint32_t{c.rgb.red} << 16) | (std::uint32_t{c.rgb.green} << 8) | c.rgb.blue;
}

}  // namespace

// libvterm calls back into the Terminal through these.
struct TerminalCallbacks {
  static void output(const char* s, std::size_t len, void* user) {
    // Answers to the program's queries: sent after the current input has been rendered, so
    // that libvterm is never re-entered.
    static_cast<Terminal*>(user)->vtermOutput_->append(s, len);
  }
  // Keeps the title and the cursor's visibility as libvterm reports them. The sync counter does
  // not come from here but from readSyncTitles.
  static int termProp(VTermProp prop, VTermValue* val, void* user) {
    auto* t = static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_TITLE && val->string) {
      t->title_ = val->string;
    } else if (prop == VTERM_PROP_CURSORVISIBLE) {
      t->cursorVisible_ = val->boolean != 0;
    }
    return 1;
  }
};

void setFailureReporter(FailureReporter r) { reporter() = std::move(r); }

std::filesystem::path quill3Path() { return QUILL3_EXECUTABLE; }

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quill3-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so afterwards tmpl holds the real path. On
  // failure path_ stays empty, which the destructor takes as nothing to remove.
  if (mkdtemp(tmpl.data()) == nullptr) {
    reporter()(std::string("cannot create a temporary directory: ") + std::strerror(errno));
    return;
  }
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

Terminal::Terminal(TerminalOptions options)
    : options_(options), cols_(options.cols), rows_(options.rows) {
  // libvterm takes rows before columns, here and in vterm_set_size.
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &TerminalCallbacks::output, this);
  vscreen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer to this table rather than a copy. It also keeps
  // `this` as user data, so a Terminal must stay at its address once constructed.
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &TerminalCallbacks::termProp,
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(vscreen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(vscreen_, 1);
  // A hard reset, which libvterm needs before the screen is first used; it comes after the
  // callbacks are set so that they see the initial properties.
  vterm_screen_reset(vscreen_, 1);
}

Terminal::~Terminal() {
  // A program still running is killed and then waited for, so it leaves no zombie. Once exitCode_
  // is set the pid has been reaped and may belong to another process, so it must not be signalled.
  if (pid_ > 0 && !exitCode_) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vt_);
}

bool Terminal::start(const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env) {
  return startProgram(quill3Path(), args, env);
}

bool Terminal::startProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& env) {
  if (!launch(program, args, env)) return false;
  if (options_.sync) {
    // The first title, sync:0, lifts keysHandled_ to 0, which shows that the program has drawn and
    // is ready for keys.
    return waitUntil([this] { return keysHandled_ >= 0; }, "the first idle frame (sync:0)");
  }
  // Without sync titles the best sign of readiness is silence: 150 ms without output, or 3 seconds
  // in all.
  settle(Ms{150}, Ms{3000});
  return running() || fail("the program ended at once");
}

bool Terminal::launch(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& env) {
  // pid_ keeps its value after the program has ended, so a Terminal runs one program; a second run
  // needs a new Terminal.
  if (pid_ > 0) return fail("start: a program is already running in this terminal");
  if (home().empty()) return fail("start: no home directory");
  // The child starts in its home directory, so a relative program path is resolved here.
  std::vector<std::string> argv{std::filesystem::absolute(program).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = childEnvironment(home(), options_.sync, env);
  // Everything the child needs is built before the fork: after it only exec-safe calls.
  std::vector<char*> argvp = pointers(argv);
  // argvp and envpp point into argv and envp, so those two vectors must not change between here
  // and the exec.
  std::vector<char*> envpp = pointers(envp);
  std::string dir = home().string();
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  // The child gets the slave side as its standard streams and controlling terminal, with the
  // window size already set, so its first size query gives the right answer.
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) return fail(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) {
    // Drops every descriptor above stderr, so the child holds no pty or pipe that belongs to the
    // test process.
    closefrom(STDERR_FILENO + 1);
    if (options_.fileSizeLimit) {
      const rlimit limit{rlim_t(*options_.fileSizeLimit), rlim_t(*options_.fileSizeLimit)};
      // Ignored signals stay ignored across exec: writes past the limit fail with EFBIG.
      ::signal(SIGXFSZ, SIG_IGN);
      // _exit rather than exit, since the forked copy must not run the test process's exit
      // handlers or flush its buffers. Code 126 means the setup failed, 127 that the exec did.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argvp[0], argvp.data(), envpp.data());
    _exit(127);
  }
  // flushToChild relies on EAGAIN to notice that the child is not reading; a blocking write would
  // hang there while the child in turn waits for its output to be read.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Programs started later must not inherit the master side, or the pty would stay open after this
  // Terminal closes it.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  return true;
}

// Sends all of pendingToChild_, or drops it when the child is gone or has not taken it within
// options_.timeout. It returns nothing, so a timeout shows up only through the reporter.
void Terminal::flushToChild() {
  auto deadline = Clock::now() + options_.timeout;
  while (!pendingToChild_.empty() && master_ >= 0) {
    ssize_t n = write(master_, pendingToChild_.data(), pendingToChild_.size());
    if (n > 0) {
      // A write may take only part of the bytes; the rest stays at the front for the next round.
      pendingToChild_.erase(0, static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (Clock::now() >= deadline) {
        pendingToChild_.clear();
        fail("the program has not read its input for " + std::to_string(options_.timeout.count()) +
             " ms");
        return;
      }
      // The child is not reading: render what it writes meanwhile so neither side blocks.
      pollfd p{master_, POLLOUT | POLLIN, 0};
      if (poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
        // The unsent bytes are moved aside because pump begins with flushToChild: left in place,
        // they would send it back into this branch before it read anything. Replies still unsent
        // after pump are queued behind them.
        std::string keep;
        keep.swap(pendingToChild_);
        pump(Ms{0});
        keep += pendingToChild_;
        pendingToChild_.swap(keep);
      }
    } else {
      pendingToChild_.clear();  // the child has gone
    }
  }
}

void Terminal::writeToChild(std::string_view bytes) {
  pendingToChild_.append(bytes);
  flushToChild();
}

// Does one round of input and output, waiting up to `timeout` for data. True means bytes were read
// and rendered; false covers a timeout, an interrupted call and the end of the program, which
// callers tell apart by master_.
bool Terminal::pump(Ms timeout) {
  if (master_ < 0) return false;
  flushToChild();
  pollfd p{master_, POLLIN, 0};
  int r = poll(&p, 1, static_cast<int>(timeout.count()));
  if (r <= 0) return false;
  char buf[65536];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) {
    // The log comes first because readSyncTitles scans transcript_ and not buf, so a title split
    // over two reads is whole by the second.
    transcript_.append(buf, static_cast<std::size_t>(n));
    readSyncTitles();
    vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    // Replies to queries in this chunk go out at once, since the program may be waiting for them
    // before it draws on.
    flushToChild();
    return true;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  // EOF (EIO on Linux): every slave descriptor is closed, so the child is ending.
  close(master_);
  master_ = -1;
  // The pty closes slightly before the process can be reaped, so the exit code is polled for up to
  // 2 seconds. If it is still missing, waitExit goes on asking.
  for (auto until = Clock::now() + Ms{2000}; !exitCode_ && Clock::now() < until;) {
    reap(false);
    if (!exitCode_) std::this_thread::sleep_for(Ms{2});
  }
  return false;
}

// The sync titles are read from the program's bytes, not from libvterm: libvterm 0.1 loses
// a title whose bytes come in two reads, and the terminal hands its output over 4096 bytes
// at a time, so a title behind a large frame is split now and then.
void Terminal::readSyncTitles() {
  // The opening is 9 bytes long, so when none is found the last 8 are kept for the next scan:
  // after 4096 bytes without a title, scanning resumes at 4088.
  static constexpr std::string_view kOpen = "\033]2;sync:";
  for (;;) {
    const std::size_t open = transcript_.find(kOpen, syncScan_);
    if (open == std::string::npos) {
      // The start of a title may be at the very end: look at it again with the next read.
      syncScan_ = transcript_.size() - std::min(transcript_.size(), kOpen.size() - 1);
      return;
    }
    const std::size_t bell = transcript_.find('\a', open);
    if (bell == std::string::npos) {
      // The title has begun but its BEL has not arrived; the next scan starts again at its
      // opening.
      syncScan_ = open;
      return;
    }
    const char* digits = transcript_.data() + open + kOpen.size();
    const char* end = transcript_.data() + bell;
    int n = -1;
    const auto [at, ec] = std::from_chars(digits, end, n);
    // Only a title that is a number to its last character counts: "sync:12" sets 12, while
    // "sync:12x" leaves the counter alone.
    if (ec == std::errc() && at == end) keysHandled_ = n;
    syncScan_ = bell + 1;
  }
}

void Terminal::reap(bool block) {
  // A status can be collected once only; after that the pid must not be waited for again.
  if (pid_ <= 0 || exitCode_) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  // With WNOHANG waitpid returns 0 while the child runs, and then exitCode_ stays unset.
  if (r == pid_) exitCode_ = decodeStatus(status);
}

// Reports `what` with the key counters, the exit code if known and the whole screen. It returns
// false so that callers can write `return fail(...)`.
bool Terminal::fail(std::string_view what) {
  std::string m = "e2e: ";
  m += what;
  m += "\n  keys sent " + std::to_string(keysSent_) + ", handled " + std::to_string(keysHandled_);
  if (exitCode_) m += ", program ended with exit code " + std::to_string(*exitCode_);
  m += "\n--- screen " + std::to_string(cols_) + "x" + std::to_string(rows_) + " ---\n";
  m += screen();
  m += "---";
  reporter()(m);
  return false;
}

// Alternates between rendering output and testing `done` until it holds, the program ends or the
// time is up. `done` is called many times, so it should only look.
bool Terminal::waitUntil(const std::function<bool()>& done, std::string_view what, Ms timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // Render everything already waiting before judging the screen.
    while (pump(Ms{0})) {
    }
    // Tested before the check for the program's end, so text in its last frame still counts.
    if (done()) return true;
    if (master_ < 0) return fail("program ended while waiting for " + std::string(what));
    auto left = std::chrono::duration_cast<Ms>(deadline - Clock::now());
    if (left <= Ms{0}) {
      return fail("timed out after " + std::to_string(timeout.count()) + " ms waiting for " +
                  std::string(what));
    }
    // Output ends this wait early. The cap of 50 ms is for conditions that change without output,
    // such as files on disk.
    pump(std::min(left, Ms{50}));
  }
}

bool Terminal::waitForText(std::string_view needle, Ms timeout) {
  return waitUntil([&] { return find(needle).has_value(); }, "text \"" + std::string(needle) + "\"",
                   timeout);
}

bool Terminal::waitForTextGone(std::string_view needle, Ms timeout) {
  return waitUntil([&] { return !find(needle).has_value(); },
                   "text \"" + std::string(needle) + "\" to go", timeout);
}

// Waits until the program has handled every key sent. The end of the program also satisfies it,
// because a key such as the y of a quit prompt may end it before it reports that key.
bool Terminal::sync() {
  if (!options_.sync) return true;
  bool ok = waitUntil([this] { return keysHandled_ >= keysSent_ || master_ < 0; },
                      "sync:" + std::to_string(keysSent_), options_.timeout);
  if (!ok) return false;
  // After 3 keys, sync:3 ends the wait but sync:4 fails: the two counts have drifted apart and
  // later waits would return too early.
  if (keysHandled_ > keysSent_) {
    return fail(
        "the program counted more keys than were sent (sync:" + std::to_string(keysHandled_) + ")");
  }
  return true;  // when the program has ended, waitExit tells how
}

// keyCount must be the number of keys the program will count in `bytes`: too many and the next
// sync times out, too few and it fails on the surplus. This call does not wait itself.
bool Terminal::sendRaw(std::string_view bytes, int keyCount) {
  if (!running()) return fail("keys sent to a program that is not running");
  writeToChild(bytes);
  keysSent_ += keyCount;
  return true;
}

// Encodes one key name through libvterm, which knows the keypad and cursor-key modes the
// program has set.
std::string Terminal::encodeKey(std::string_view name, bool* ok, bool* loneEsc) {
  *ok = true;
  *loneEsc = false;
  int mod = VTERM_MOD_NONE;
  static constexpr std::pair<std::string_view, int> kMods[] = {
      {"Shift+", VTERM_MOD_SHIFT}, {"Alt+", VTERM_MOD_ALT}, {"Ctrl+", VTERM_MOD_CTRL}};
  // Repeats until no prefix matches, so modifiers may come in any order. A prefix is taken only
  // when something follows it: "Alt++" is Alt with the plus key.
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, bit] : kMods) {
      if (name.size() > prefix.size() && equalsNoCase(name.substr(0, prefix.size()), prefix)) {
        mod |= bit;
        name.remove_prefix(prefix.size());
        more = true;
      }
    }
  }
  static constexpr std::pair<std::string_view, VTermKey> kNamed[] = {
      {"Enter", VTERM_KEY_ENTER}, {"Return", VTERM_KEY_ENTER},
      {"Tab", VTERM_KEY_TAB},     {"Backspace", VTERM_KEY_BACKSPACE},
      {"Esc", VTERM_KEY_ESCAPE},  {"Escape", VTERM_KEY_ESCAPE},
      {"Up", VTERM_KEY_UP},       {"Down", VTERM_KEY_DOWN},
      {"Left", VTERM_KEY_LEFT},   {"Right", VTERM_KEY_RIGHT},
      {"Ins", VTERM_KEY_INS},     {"Insert", VTERM_KEY_INS},
      {"Del", VTERM_KEY_DEL},     {"Delete", VTERM_KEY_DEL},
      {"Home", VTERM_KEY_HOME},   {"End", VTERM_KEY_END},
      {"PgUp", VTERM_KEY_PAGEUP}, {"PgDn", VTERM_KEY_PAGEDOWN}};
  // libvterm writes the key's bytes through the output callback: catch them here.
  std::string encoded;
  vtermOutput_ = &encoded;
  // Points the callback back at pendingToChild_ on every way out, the early returns included;
  // otherwise later replies would be written into a dead string.
  struct Restore {
    Terminal* t;
    ~Restore() { t->vtermOutput_ = &t->pendingToChild_; }
  } restore{this};
  auto m = static_cast<VTermModifier>(mod);
  for (auto [keyName, key] : kNamed) {
    if (equalsNoCase(name, keyName)) {
      *loneEsc = key == VTERM_KEY_ESCAPE && mod == VTERM_MOD_NONE;
      vterm_keyboard_key(vt_, key, m);
      return encoded;
    }
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // F1 to F12 only. "F13" falls through and is refused below, as it is not a single character.
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) {
      vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), m);
      return encoded;
    }
  }
  std::uint32_t c = 0;
  if (equalsNoCase(name, "Space")) {
    c = ' ';
  } else {
    auto [cp, len] = decodeUtf8(name);
    // What is left must be exactly one character, so a misspelt key name fails instead of sending
    // its first letter.
    if (len == 0 || len != name.size()) {
      *ok = false;
      return {};
    }
    c = cp;
  }
  if (c < 0x80 && std::isalpha(static_cast<int>(c)) && mod != VTERM_MOD_NONE) {
    // A terminal sends the letter the keyboard makes: Shift makes it upper case, Alt adds
    // Esc in front, Ctrl turns it into the control character.
    c = (mod & VTERM_MOD_SHIFT) ? std::toupper(static_cast<int>(c))
                                : std::tolower(static_cast<int>(c));
    std::string seq = (mod & VTERM_MOD_ALT) ? "\x1b" : "";
    // Alt+X gives Esc and a small x, Alt+Shift+X gives Esc and X, and Ctrl+C gives 0x63 & 0x1F =
    // 3.
    seq += static_cast<char>((mod & VTERM_MOD_CTRL) ? (c & 0x1F) : c);
    return seq;
  }
  vterm_keyboard_unichar(vt_, c, m);
  return encoded;
}

bool Terminal::send(std::string_view name) {
  bool ok = false;
  bool loneEsc = false;
  // Replies still waiting go out ahead of the key. This may also read output that changes the
  // keypad mode, so it has to come before the encoding.
  flushToChild();
  std::string seq = encodeKey(name, &ok, &loneEsc);
  if (!ok) return fail("unknown key name \"" + std::string(name) + "\"");
  if (!running()) return fail("keys sent to a program that is not running");
  writeToChild(seq);
  // Counts keys and not bytes: Alt+X sends two bytes but adds one.
  ++keysSent_;
  // Esc and a key within 100 ms are read as Alt+key: let a lone Esc be taken first.
  if (loneEsc) {
    if (options_.sync) return sync();
    settle(Ms{300}, Ms{300});
  }
  return true;
}

bool Terminal::key(std::string_view name) { return send(name) && sync(); }

// Blanks separate the names, so the space bar is written "Space". Each key is synced before the
// next is sent, and the first failure stops the rest.
bool Terminal::keys(std::string_view names) {
  std::size_t i = 0;
  while (i < names.size()) {
    if (names[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = names.find(' ', i);
    if (end == std::string_view::npos) end = names.size();
    if (!key(names.substr(i, end - i))) return false;
    i = end;
  }
  return true;
}

// Sends the whole text in one go and syncs once at the end. Each character counts as one key
// whatever its bytes: "é" and a newline are 3 bytes but 2 keys.
bool Terminal::type(std::string_view text) {
  std::string bytes;
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, len] = decodeUtf8(text.substr(i));
    // Nothing has been sent yet at this point, so bad text leaves the counters in step.
    if (len == 0) return fail("type: the text is not UTF-8");
    if (c == '\n') {
      // The Enter key sends a carriage return, not a line feed.
      bytes += '\r';
    } else {
      bytes.append(text.substr(i, len));
    }
    i += len;
    ++count;
  }
  return sendRaw(bytes, count) && sync();
}

// Mouse reports are written in the SGR form ("ESC [ < b ; x ; y M", "m" on release), which
// FINAL CUT asks for: libvterm stops at the urxvt mode in the same request and would send
// the old X10 form instead.
namespace {
// Cells count from 0 here and from 1 in the report: a press of the left button at column 4, row 0
// is "ESC [ < 0 ; 5 ; 1 M".
std::string sgrMouse(int code, int col, int row, bool press) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" +
         std::to_string(row + 1) + (press ? "M" : "m");
}
}  // namespace

// Mouse reports are not added to keysSent_, so sync does not wait for them; after a click, wait
// for the text it should bring.
void Terminal::click(int col, int row, int button) {
  int code = button == 1 ? 0 : button == 2 ? 1 : 2;
  writeToChild(sgrMouse(code, col, row, true) + sgrMouse(code, col, row, false));
}

void Terminal::doubleClick(int col, int row) {
  click(col, row);
  click(col, row);
}

void Terminal::wheel(int col, int row, bool up) {
  // Wheel steps are buttons 64 and 65 and have no release report.
  writeToChild(sgrMouse(up ? 64 : 65, col, row, true));
}

// Renders output until none has come for `quiet`, the limit has passed or the program has ended.
// It gives no sign of which, so it suits only cases without a sync title.
void Terminal::settle(Ms quiet, Ms limit) {
  auto deadline = Clock::now() + limit;
  auto lastData = Clock::now();
  while (master_ >= 0 && Clock::now() < deadline) {
    if (pump(Ms{10})) {
      lastData = Clock::now();
    } else if (Clock::now() - lastData >= quiet) {
      return;
    }
  }
}

std::string Terminal::row(int r) const {
  std::string out;
  for (int c = 0; c < cols_; ++c) out += cell(c, r).text;
  return out;
}

std::string Terminal::text(int col, int r, int width) const {
  std::string out;
  for (int c = col; c < std::min(cols_, col + width); ++c) out += cell(c, r).text;
  return out;
}

std::string Terminal::screen() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    std::string line = row(r);
    // On a blank line find_last_not_of gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

Cell Terminal::cell(int col, int r) const {
  // A position outside the screen returns this default Cell instead of failing.
  Cell out;
  VTermScreenCell c{};
  if (col < 0 || col >= cols_ || r < 0 || r >= rows_ ||
      !vterm_screen_get_cell(vscreen_, VTermPos{r, col}, &c)) {
    return out;
  }
  if (c.chars[0] == 0) {
    // A cell never written to reads as a blank, so that searches and columns come out as they look
    // on screen.
    out.text = " ";
  } else if (c.chars[0] != static_cast<std::uint32_t>(-1)) {
    // A cell can hold a base character with combining marks. The second half of a wide character
    // has -1 in chars[0] and adds no text.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) {
      appendUtf8(out.text, c.chars[i]);
    }
  }
  out.bold = c.attrs.bold;
  out.underline = c.attrs.underline != 0;
  out.reverse = c.attrs.reverse;
  // -1 stands for the default colour and for direct RGB colours; fg and bg below hold the RGB
  // value in either case.
  out.fgIndex =
      VTERM_COLOR_IS_INDEXED(&c.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? c.fg.indexed.idx : -1;
  out.bgIndex =
      VTERM_COLOR_IS_INDEXED(&c.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? c.bg.indexed.idx : -1;
  out.fg = rgbOf(vscreen_, c.fg);
  out.bg = rgbOf(vscreen_, c.bg);
  return out;
}

// Gives the first match from the top, then from the left. Rows are searched one by one, so text
// wrapped over two rows is not found.
std::optional<Pos> Terminal::find(std::string_view needle) const {
  if (needle.empty()) return std::nullopt;
  for (int r = 0; r < rows_; ++r) {
    std::string line;
    std::vector<std::size_t> startOf;  // byte offset where each cell begins
    for (int c = 0; c < cols_; ++c) {
      startOf.push_back(line.size());
      line += cell(c, r).text;
    }
    auto at = line.find(needle);
    if (at == std::string::npos) continue;
    // Turns the byte offset into a column. With a 3-byte box line before "ab" the cells start at
    // 0, 3 and 4, so "a" at byte 3 is column 1. Where two cells share an offset, after a wide
    // character, the later one is taken, which holds the text.
    auto col = std::upper_bound(startOf.begin(), startOf.end(), at) - startOf.begin() - 1;
    return Pos{static_cast<int>(col), r};
  }
  return std::nullopt;
}

Pos Terminal::cursor() const {
  VTermPos p{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
  return Pos{p.col, p.row};
}

void Terminal::resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  // libvterm changes size before the program is told, so what the program redraws lands on a
  // screen of the new size.
  vterm_set_size(vt_, rows, cols);
  if (master_ >= 0) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    // The kernel sends SIGWINCH to the terminal's foreground processes when the size changes.
    // Nothing here waits for the redraw.
    ioctl(master_, TIOCSWINSZ, &ws);
  }
}

bool Terminal::signal(int number) {
  if (!running()) return fail("signal: the program is not running");
  if (kill(pid_, number) != 0) return fail(std::string("kill: ") + std::strerror(errno));
  return true;
}

std::optional<int> Terminal::waitExit(Ms timeout) {
  if (pid_ <= 0) {
    fail("waitExit: no program was started");
    return std::nullopt;
  }
  auto deadline = Clock::now() + timeout;
  while (!exitCode_) {
    // Keep reading: a program that is still drawing must not block on a full pty.
    if (!pump(Ms{20})) {
      reap(false);
      // With the pty closed pump returns at once, so this pause keeps the loop from spinning until
      // the process can be reaped.
      if (master_ < 0 && !exitCode_) std::this_thread::sleep_for(Ms{5});
    }
    if (!exitCode_ && Clock::now() >= deadline) {
      fail("timed out after " + std::to_string(timeout.count()) + " ms waiting for the exit");
      return std::nullopt;
    }
  }
  return exitCode_;
}

// Runs a program to its end without a terminal: standard input is /dev/null, and output and errors
// are collected through separate pipes. If the pipes or the fork fail, the run comes back with
// nothing filled in.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& home, Ms timeout) {
  ProgramRun run;
  std::vector<std::string> argv{std::filesystem::absolute(program).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = childEnvironment(home, false, {});
  std::vector<char*> argvp = pointers(argv);
  std::vector<char*> envpp = pointers(envp);
  std::string dir = home.string();
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    // The copies made by dup2 lack the close-on-exec flag, so 0, 1 and 2 survive the exec while
    // the original pipe ends close.
    if (devnull < 0 || dup2(devnull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) {
      _exit(126);
    }
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argvp[0], argvp.data(), envpp.data());
    _exit(127);
  }
  // The parent must let go of the write ends, or its reads would never see the end of the output.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }
  auto deadline = Clock::now() + timeout;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  bool killed = false;
  // Both pipes are read together, since a program blocked on a full error pipe would never finish
  // its output.
  while (open > 0) {
    auto left = std::chrono::duration_cast<Ms>(deadline - Clock::now()).count();
    if (left <= 0 && !killed) {
      // Killing does not end the loop: it goes on reading until both pipes close, so output
      // written before the timeout is kept.
      kill(pid, SIGKILL);
      killed = true;
    }
    if (poll(fds, 2, static_cast<int>(std::max<long>(left, 100))) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe stays in the array without being
        // reported again.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (auto& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // After a timeout exitCode is left untouched, so the kill made here is not mistaken for an exit
  // code of 137.
  if (!killed) run.exitCode = decodeStatus(status);
  return run;
}

}  // namespace quill::e2e
