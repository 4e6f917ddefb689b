// Suspending the full screen around a command interpreter.
#include "app/ui/shell_command.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

// After the system headers: the library's mouse header pulls in <linux/keyboard.h>, whose
// names clash with <sys/wait.h> when it comes first.
#include <final/final.h>

namespace quill::ui {

namespace {

// Mouse reporting off, keypad and cursor keys back to normal, main screen, cursor shown.
constexpr std::string_view kLeaveScreen =
    "\033[?1006;1015;1002;1000l\033[?1l\033>\033[?1049l\033[?25h\033[H\033[2J";
// The reverse, as the library sets it up.
constexpr std::string_view kEnterScreen = "\033[?1049h\033[?1h\033=\033[?1000;1002;1006h\033[?25l";

void writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(std::size_t(n));
  }
}

}  // namespace

std::string shellProgram(const EnvLookup& env) {
  for (std::string_view name : {"COMSPEC", "SHELL"}) {
    const auto value = env(name);
    if (value && !value->empty()) return *value;
  }
  return "/bin/sh";
}

bool runShell(const std::string& program) {
  const termios screen_mode = finalcut::FTermios::getTTY();
  writeAll(kLeaveScreen);
  finalcut::FTermios::restoreTTYsettings();
  writeAll("Type EXIT to return...\n");

  // The interpreter is started directly, not through a command string, so nothing in its
  // name is read as shell syntax.
  bool started = false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) {
    // Ctrl+C in the shell belongs to the shell, not to us.
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
  }

  finalcut::FTermios::setTTY(screen_mode);
  writeAll(kEnterScreen);
  return started;
}

}  // namespace quill::ui
