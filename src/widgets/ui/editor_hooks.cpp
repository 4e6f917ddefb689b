// The kit-wide hooks: one of each for the whole program, set once at start-up.
#include "widgets/ui/editor_hooks.h"

#include <sys/ioctl.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/kd.h>
#endif

namespace quill::editor {
namespace {

// Keeps the editor kit's links to the program in one shared record and passes requests and reports
// on through it. The record is built at the first call, so it is ready even for a caller that runs
// during static initialisation. Without a dialog handler a request answers cancel; without a
// progress or focus hook the report is dropped.
struct Hooks {
  DialogHandler dialog;
  ProgressCallback progress;
  FocusHook focus;
  TVMEditor* clipboard = nullptr;
  FindData find;
  EditorOptions options;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void setDialogHandler(DialogHandler handler) { hooks().dialog = std::move(handler); }
void setProgressCallback(ProgressCallback callback) { hooks().progress = std::move(callback); }
void setFocusHook(FocusHook hook) { hooks().focus = std::move(hook); }

int requestDialog(DialogRequest& request) {
  return hooks().dialog ? hooks().dialog(request) : command::kCancel;
}

void reportProgress(int action, int command, long done, long total) {
  if (hooks().progress) hooks().progress(action, command, done, total);
}

void reportFocus(TVMEditor* editor, FocusChange change) {
  if (hooks().focus) hooks().focus(editor, change);
}

// Not owned: an editor registered here takes itself out in its destructor.
void setClipboard(TVMEditor* clipboard) { hooks().clipboard = clipboard; }
TVMEditor* clipboard() { return hooks().clipboard; }
// Handed out by reference, so assigning through it is what keeps the settings.
FindData& lastFind() { return hooks().find; }
EditorOptions& defaultOptions() { return hooks().options; }

bool scrollLockOn() {
#if defined(__linux__) && defined(KDGKBLED)
  char leds = 0;
  if (ioctl(STDIN_FILENO, KDGKBLED, &leds) == 0) return (leds & LED_SCR) != 0;
#endif
  return false;
}

}  // namespace quill::editor
