// Keyboard macro recording and replay over the macro recorder and the key dispatcher.
#include "app/ui/macro_commands.h"

#include <chrono>
#include <utility>
#include <vector>

#include "app/macro_recorder.h"
#include "app/ui/edit_window_dialogs.h"
#include "app/ui/mouse_input.h"
#include "app/ui/quill_app.h"
#include "db/file_io.h"

namespace quill::ui {
namespace {

using finalcut::FKey;

// Keys with names, plain and with the modifiers terminals report for them.
const std::pair<FKey, MacroEvent> kNamedKeys[] = {
    {FKey::Enter, MacroEvent::keyPress(NamedKey::Enter)},
    {FKey::Return, MacroEvent::keyPress(NamedKey::Enter)},
    {FKey::Tab, MacroEvent::keyPress(NamedKey::Tab)},
    {FKey::Back_tab, MacroEvent::keyPress(NamedKey::Tab, kMacroShift)},
    {FKey::Backspace, MacroEvent::keyPress(NamedKey::Backspace)},
    {FKey::Erase, MacroEvent::keyPress(NamedKey::Backspace)},
    {FKey::Escape, MacroEvent::keyPress(NamedKey::Escape)},
    {FKey::Insert, MacroEvent::keyPress(NamedKey::Insert)},
    {FKey::Del_char, MacroEvent::keyPress(NamedKey::Delete)},
    {FKey::Home, MacroEvent::keyPress(NamedKey::Home)},
    {FKey::End, MacroEvent::keyPress(NamedKey::End)},
    {FKey::Page_up, MacroEvent::keyPress(NamedKey::PageUp)},
    {FKey::Page_down, MacroEvent::keyPress(NamedKey::PageDown)},
    {FKey::Up, MacroEvent::keyPress(NamedKey::Up)},
    {FKey::Down, MacroEvent::keyPress(NamedKey::Down)},
    {FKey::Left, MacroEvent::keyPress(NamedKey::Left)},
    {FKey::Right, MacroEvent::keyPress(NamedKey::Right)},
    {FKey::Ctrl_up, MacroEvent::keyPress(NamedKey::Up, kMacroCtrl)},
    {FKey::Ctrl_down, MacroEvent::keyPress(NamedKey::Down, kMacroCtrl)},
    {FKey::Ctrl_left, MacroEvent::keyPress(NamedKey::Left, kMacroCtrl)},
    {FKey::Ctrl_right, MacroEvent::keyPress(NamedKey::Right, kMacroCtrl)},
    {FKey::Shift_up, MacroEvent::keyPress(NamedKey::Up, kMacroShift)},
    {FKey::Shift_down, MacroEvent::keyPress(NamedKey::Down, kMacroShift)},
    {FKey::Shift_left, MacroEvent::keyPress(NamedKey::Left, kMacroShift)},
    {FKey::Shift_right, MacroEvent::keyPress(NamedKey::Right, kMacroShift)},
    {FKey::Meta_left, MacroEvent::keyPress(NamedKey::Left, kMacroAlt)},
    {FKey::Meta_right, MacroEvent::keyPress(NamedKey::Right, kMacroAlt)},
    {FKey::F1, MacroEvent::keyPress(NamedKey::F1)},
    {FKey::F2, MacroEvent::keyPress(NamedKey::F2)},
    {FKey::F3, MacroEvent::keyPress(NamedKey::F3)},
    {FKey::F4, MacroEvent::keyPress(NamedKey::F4)},
    {FKey::F5, MacroEvent::keyPress(NamedKey::F5)},
    {FKey::F6, MacroEvent::keyPress(NamedKey::F6)},
    {FKey::F7, MacroEvent::keyPress(NamedKey::F7)},
    {FKey::F8, MacroEvent::keyPress(NamedKey::F8)},
    {FKey::F9, MacroEvent::keyPress(NamedKey::F9)},
    {FKey::F10, MacroEvent::keyPress(NamedKey::F10)},
    {FKey::F11, MacroEvent::keyPress(NamedKey::F11)},
    {FKey::F12, MacroEvent::keyPress(NamedKey::F12)},
};

// The library numbers Alt with a printable character from Meta_space upwards.
constexpr std::uint32_t kMetaFirst = std::uint32_t(FKey::Meta_space);
constexpr std::uint32_t kMetaLast = kMetaFirst + 0x5e;  // Alt+~

// The file dialog of the macro commands: every file until one was chosen (macro files have
// no extension of their own), then the chosen one.
class MacroDialog final : public MacroFileDialog {
 public:
  std::optional<std::string> choose(std::string_view title, std::string_view name) override {
    return runFileDialog(title, name, FileDialogKind::Open);
  }
};

class MacroMachinery final : public MacroCommands {
 public:
  explicit MacroMachinery(TQuillApp& app) : app_(app), recorder_(fs_, app.prompter(), dialog_) {}

  void install() {
    app_.registerCommand(kRecordMacroCommand, [this] { recorder_.recordCommand(); });
    app_.registerCommand(kPlayMacroCommand, [this] {
      recorder_.playCommand();
      next_ = Clock::now() + MacroRecorder::kReplayInterval;
    });
    app_.keys().setObserver([this](FKey key) {
      if (replaying_) return false;
      // The writer's keys wait until the macro has played, and then follow it.
      if (recorder_.state() == MacroState::Playing) {
        typed_.push_back(key);
        return true;
      }
      if (const auto event = macroEventOfKey(key)) hold(*event);
      return false;
    });
    // The writer's clicks while a macro plays are dropped: the places they were aimed at
    // move as the macro works.
    MouseInput::install([this] { return !replaying_ && recorder_.state() == MacroState::Playing; },
                        [this](const MacroEvent& event) {
                          if (!replaying_) hold(event);
                        });
    app_.addIdleTask([this] {
      if (!finalcut::FWidget::getOpenMenu()) flush();
      replay();
      if (recorder_.state() == MacroState::Playing) app_.requestTurnBy(next_);
    });
  }

 private:
  using Clock = std::chrono::steady_clock;

  void hold(const MacroEvent& event) {
    if (!finalcut::FWidget::getOpenMenu()) flush();
    if (recorder_.state() == MacroState::Recording) held_.push_back(event);
  }

  // Events are held while a menu may take them: the keys and clicks that choose "Record
  // macro" to stop the recording reach the recorder after it stopped, which leaves them out.
  void flush() {
    for (const MacroEvent& event : held_) recorder_.record(event);
    held_.clear();
  }

  void replay() {
    if (recorder_.state() != MacroState::Playing || Clock::now() < next_) return;
    next_ = Clock::now() + MacroRecorder::kReplayInterval;
    const auto event = recorder_.nextToPlay();
    if (!event) {
      releaseTyped();
      return;
    }
    replaying_ = true;
    if (event->kind == MacroEventKind::Command) {
      app_.executeCommand(event->command);
    } else if (event->kind == MacroEventKind::Mouse) {
      MouseInput::replay(*event);
    } else if (const auto key = keyOfMacroEvent(*event)) {
      app_.keys().inject(*key);
    }
    replaying_ = false;
  }

  void releaseTyped() {
    std::vector<FKey> keys;
    keys.swap(typed_);
    for (FKey key : keys) app_.keys().inject(key);
  }

  TQuillApp& app_;
  db::PosixFileSystem fs_;
  MacroDialog dialog_;
  MacroRecorder recorder_;
  std::vector<MacroEvent> held_;  // seen while recording, until no menu may take them
  std::vector<FKey> typed_;       // keys the writer typed while a macro played
  Clock::time_point next_{};
  bool replaying_ = false;
};

}  // namespace

std::optional<MacroEvent> macroEventOfKey(FKey key) {
  for (const auto& [named, event] : kNamedKeys)
    if (named == key) return event;
  const auto code = std::uint32_t(key);
  if (code >= 1 && code <= 26) return MacroEvent::keyPress('a' + code - 1, kMacroCtrl);
  if (code >= kMetaFirst && code <= kMetaLast)
    return MacroEvent::keyPress(' ' + (code - kMetaFirst), kMacroAlt);
  if (code >= 0x20 && code < 0x110000 && code != 0x7f) return MacroEvent::keyPress(code);
  // Any other key the terminal sends is kept under the library's number; the mouse reports
  // that reach the dispatcher as keys are no keys.
  const bool mouseReport = key == FKey::X11mouse || key == FKey::Extended_mouse ||
                           key == FKey::Urxvt_mouse || key == FKey::Incomplete;
  if (code >= kFirstLibraryKey && code < kLibraryKeyEnd && !mouseReport)
    return MacroEvent::keyPress(code);
  return std::nullopt;
}

std::optional<FKey> keyOfMacroEvent(const MacroEvent& event) {
  if (event.kind != MacroEventKind::Key) return std::nullopt;
  for (const auto& [named, recorded] : kNamedKeys)
    if (recorded == event) return named;
  if (event.key >= kFirstLibraryKey && event.key < kLibraryKeyEnd && event.modifiers == 0)
    return FKey(event.key);
  if (event.key >= kFirstNamedKey) return std::nullopt;
  if (event.modifiers == kMacroCtrl && event.key >= 'a' && event.key <= 'z')
    return FKey(event.key - 'a' + 1);
  if (event.modifiers == kMacroAlt && event.key >= ' ' && event.key <= '~')
    return FKey(kMetaFirst + (event.key - ' '));
  if (event.modifiers == 0 && event.key >= 0x20) return FKey(event.key);
  return std::nullopt;
}

std::unique_ptr<MacroCommands> installMacroCommands(TQuillApp& app) {
  auto machinery = std::make_unique<MacroMachinery>(app);
  machinery->install();
  return machinery;
}

}  // namespace quill::ui
