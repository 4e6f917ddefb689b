// Mouse reports: read from the keyboard's buffer as the library would, told to the observer,
// and recorded events turned back into reports of the terminal's extended (SGR) form.
#include "app/ui/mouse_input.h"

#include <final/final.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace quill::ui {
namespace {

using finalcut::FKey;
using finalcut::FMouse;
using finalcut::FMouseControl;

// The double-click interval the library sets up (500 ms).
constexpr std::uint64_t kLibraryDoubleClickMicros = 500000;

struct Hooks {
  MouseInput::Hold hold;
  MouseInput::Observer observe;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

std::uint8_t modifiersOf(FMouseControl& mouse) {
  std::uint8_t m = 0;
  if (mouse.isShiftKeyPressed()) m |= kMacroShift;
  if (mouse.isControlKeyPressed()) m |= kMacroCtrl;
  if (mouse.isMetaKeyPressed()) m |= kMacroAlt;
  return m;
}

// The event the library made of the last report, as a macro records it; nullopt for a report
// that changed nothing (the library drops those too).
std::optional<MacroEvent> understood(FMouseControl& mouse) {
  if (!mouse.hasEvent()) return std::nullopt;
  const finalcut::FPoint& at = mouse.getPos();
  if (at.getX() < 1 || at.getY() < 1 || at.getX() > kMaxMacroCoordinate ||
      at.getY() > kMaxMacroCoordinate)
    return std::nullopt;
  const auto column = std::uint16_t(at.getX());
  const auto row = std::uint16_t(at.getY());
  const std::uint8_t mods = modifiersOf(mouse);
  const auto event = [&](MouseAction action, std::uint8_t buttons) {
    return MacroEvent::mouse(action, buttons, column, row, mods);
  };
  if (mouse.isWheelUp()) return event(MouseAction::WheelUp, 0);
  if (mouse.isWheelDown()) return event(MouseAction::WheelDown, 0);
  std::uint8_t held = 0;
  if (mouse.isLeftButtonPressed()) held |= kMouseLeft;
  if (mouse.isRightButtonPressed()) held |= kMouseRight;
  if (mouse.isMiddleButtonPressed()) held |= kMouseMiddle;
  if (mouse.isMoved()) return event(MouseAction::Move, held);
  if (mouse.isLeftButtonDoubleClick()) return event(MouseAction::DoubleClick, kMouseLeft);
  if (held == kMouseLeft || held == kMouseRight || held == kMouseMiddle)
    return event(MouseAction::Press, held);
  if (mouse.isLeftButtonReleased()) return event(MouseAction::Release, kMouseLeft);
  if (mouse.isRightButtonReleased()) return event(MouseAction::Release, kMouseRight);
  if (mouse.isMiddleButtonReleased()) return event(MouseAction::Release, kMouseMiddle);
  return std::nullopt;
}

// Removes the report at the start of the keyboard's buffer without reading it, as the
// library's own reading would have: the six bytes of the old form, or up to its M or m.
void dropReport(finalcut::FKeyboard::keybuffer& buffer, FKey key) {
  const std::size_t size = sizeof buffer;
  std::size_t length = 6;
  if (key != FKey::X11mouse) {
    length = 0;
    while (length < size && buffer[length] != '\0' && buffer[length] != 'M' &&
           buffer[length] != 'm')
      ++length;
    if (length < size && buffer[length] != '\0') ++length;
  }
  length = std::min(length, size);
  std::memmove(buffer, buffer + length, size - length);
  std::memset(buffer + size - length, 0, length);
}

// In place of the library's handling of a mouse report read from the terminal.
void track() {
  auto& keyboard = finalcut::FKeyboard::getInstance();
  auto& mouse = FMouseControl::getInstance();
  const FKey key = keyboard.getKey();
  FMouse::MouseType type;
  if (key == FKey::X11mouse)
    type = FMouse::MouseType::X11;
  else if (key == FKey::Extended_mouse)
    type = FMouse::MouseType::Sgr;
  else if (key == FKey::Urxvt_mouse)
    type = FMouse::MouseType::Urxvt;
  else
    return;
  if (hooks().hold && hooks().hold()) {
    dropReport(keyboard.getKeyBuffer(), key);
    return;
  }
  mouse.setRawData(type, keyboard.getKeyBuffer());
  if (!mouse.hasData()) return;
  mouse.processEvent(keyboard.getKeyPressedTime());
  if (const auto event = understood(mouse); event && hooks().observe) hooks().observe(*event);
  mouse.clearEvent();
}

}  // namespace

void MouseInput::install(Hold hold, Observer observe) {
  hooks() = Hooks{std::move(hold), std::move(observe)};
  finalcut::FKeyboard::getInstance().setMouseTrackingCommand(finalcut::FKeyboardCommand{track});
}

void MouseInput::replay(const MacroEvent& event) {
  if (event.kind != MacroEventKind::Mouse) return;
  const auto action = static_cast<MouseAction>(event.action);
  int code = 0;
  if (action == MouseAction::WheelUp || action == MouseAction::WheelDown) {
    code = action == MouseAction::WheelUp ? 64 : 65;
  } else {
    code = (event.buttons & kMouseLeft)     ? 0
           : (event.buttons & kMouseMiddle) ? 1
           : (event.buttons & kMouseRight)  ? 2
                                            : 3;
    if (action == MouseAction::Move) code += 32;
  }
  if (event.modifiers & kMacroShift) code += 4;
  if (event.modifiers & kMacroAlt) code += 8;
  if (event.modifiers & kMacroCtrl) code += 16;
  finalcut::FKeyboard::keybuffer report{};
  std::snprintf(report, sizeof report, "\033[<%d;%u;%u%c", code, unsigned(event.column),
                unsigned(event.row), action == MouseAction::Release ? 'm' : 'M');
  auto& mouse = FMouseControl::getInstance();
  mouse.setRawData(FMouse::MouseType::Sgr, report);
  if (!mouse.hasData()) return;
  // The library tells a double click from two clicks by the time between them; replayed
  // events come 100 ms apart, so the interval is set for each press to give what was recorded.
  if (action == MouseAction::DoubleClick)
    mouse.setDblclickInterval(std::uint64_t(60) * 1000 * 1000);
  else if (action == MouseAction::Press)
    mouse.setDblclickInterval(0);
  mouse.processEvent(std::chrono::system_clock::now());
  mouse.setDblclickInterval(kLibraryDoubleClickMicros);
  mouse.clearEvent();
  mouse.processQueuedInput();
}

}  // namespace quill::ui
