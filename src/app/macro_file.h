// The keyboard macro file: the program's own record of one input event, its 15-byte
// encoding with a validity rule per field, and the writer and reader of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/command_numbers.h"
#include "db/file_io.h"

namespace quill {

enum class MacroEventKind : std::uint16_t { Key = 1, Mouse = 2, Command = 3 };

// Modifier bits of key and mouse events.
inline constexpr std::uint8_t kMacroShift = 0x01;
inline constexpr std::uint8_t kMacroCtrl = 0x02;
inline constexpr std::uint8_t kMacroAlt = 0x04;
inline constexpr std::uint8_t kMacroModifierMask = kMacroShift | kMacroCtrl | kMacroAlt;

// Key codes: a printable character is its Unicode scalar value (Shift already applied, so
// "A" is 0x41); keys without a character are numbered from kFirstNamedKey, above Unicode.
inline constexpr std::uint32_t kFirstNamedKey = 0x110000;
enum class NamedKey : std::uint32_t {
  Enter = kFirstNamedKey,
  Tab,
  Backspace,
  Escape,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};
inline constexpr std::uint32_t kNamedKeyEnd = static_cast<std::uint32_t>(NamedKey::F12) + 1;

// Every other key the terminal sends (Ctrl+Home, Shift+End, Ctrl+PgDn, Shift+F5, Alt+Enter...)
// is kept under the windowing library's own number for it, which carries its modifiers; the
// library numbers such keys from 0x01000000 up.
inline constexpr std::uint32_t kFirstLibraryKey = 0x01000000;
inline constexpr std::uint32_t kLibraryKeyEnd = 0x03000000;

enum class MouseAction : std::uint8_t {
  Press = 1,
  Release = 2,
  DoubleClick = 3,
  Move = 4,
  WheelUp = 5,
  WheelDown = 6,
};

// Mouse button bits.
inline constexpr std::uint8_t kMouseLeft = 0x01;
inline constexpr std::uint8_t kMouseRight = 0x02;
inline constexpr std::uint8_t kMouseMiddle = 0x04;

// Terminal cells are counted from 1; positions beyond this are not a real screen.
inline constexpr std::uint16_t kMaxMacroCoordinate = 4096;

// The commands that start and stop macros; a macro never records or replays them.
inline constexpr std::uint16_t kPlayMacroCommand = command::kPlayMacro;
inline constexpr std::uint16_t kRecordMacroCommand = command::kRecordMacro;

// One recorded input event. Fields a kind does not use stay zero.
struct MacroEvent {
  MacroEventKind kind = MacroEventKind::Key;
  std::uint32_t key = 0;       // Key: the key code
  std::uint8_t modifiers = 0;  // Key, Mouse: kMacroShift | kMacroCtrl | kMacroAlt
  std::uint8_t action = 0;     // Mouse: a MouseAction
  std::uint8_t buttons = 0;    // Mouse: kMouseLeft | kMouseRight | kMouseMiddle
  std::uint16_t column = 0;    // Mouse: 1 to kMaxMacroCoordinate
  std::uint16_t row = 0;       // Mouse: 1 to kMaxMacroCoordinate
  std::uint16_t command = 0;   // Command: the command number

  bool operator==(const MacroEvent&) const = default;

  static MacroEvent keyPress(std::uint32_t key, std::uint8_t modifiers = 0);
  static MacroEvent keyPress(NamedKey key, std::uint8_t modifiers = 0);
  static MacroEvent mouse(MouseAction action, std::uint8_t buttons, std::uint16_t column,
                          std::uint16_t row, std::uint8_t modifiers = 0);
  static MacroEvent commandEvent(std::uint16_t command);
};

inline constexpr std::size_t kMacroHeaderSize = 27;
inline constexpr std::size_t kMacroRecordSize = 15;
using MacroRecordBytes = std::array<std::uint8_t, kMacroRecordSize>;

// The 27 header bytes every macro file starts with.
const std::array<std::uint8_t, kMacroHeaderSize>& macroFileHeader();

// True when every field of `event` keeps its rule (the rules the reader applies; see the
// table in macro_file.cpp). Commands 381 and 382 are never well-formed.
bool isWellFormedMacroEvent(const MacroEvent& event);

// The record of a well-formed event (the caller checks with isWellFormedMacroEvent).
MacroRecordBytes encodeMacroEvent(const MacroEvent& event);

// The event a record holds, or nullopt when any field breaks its rule.
std::optional<MacroEvent> decodeMacroEvent(std::span<const std::uint8_t, kMacroRecordSize> bytes);

enum class MacroOpenStatus {
  kOpened,
  kNotOpened,     // the file could not be opened, created or read
  kIncompatible,  // the file does not start with the macro header
};

// Appends records to a macro file. Every write reaches the operating system before write
// returns, so an interrupted recording keeps what was recorded.
class MacroWriter {
 public:
  struct OpenResult {
    MacroOpenStatus status = MacroOpenStatus::kNotOpened;
    std::unique_ptr<MacroWriter> writer;  // set exactly when status is kOpened
  };

  // Creates `path` (truncating a file that is there) and writes the header.
  static OpenResult create(db::FileSystem& fs, const std::string& path);

  // Opens the macro file at `path` to continue after its last playable record; records
  // after the first malformed one, and a short last record, are cut off because playing
  // stops there and would never reach what follows. An empty file receives the header.
  // A file with another header is left untouched (kIncompatible).
  static OpenResult append(db::FileSystem& fs, const std::string& path);

  // Appends the record of `event`. False, with nothing written, for an event that is not
  // well-formed; false when the write fails or is short (the file may then end in a short
  // record, which the reader stops at).
  [[nodiscard]] bool write(const MacroEvent& event);

  // Closes the file; false when closing fails.
  [[nodiscard]] bool close();

  explicit MacroWriter(std::unique_ptr<db::File> file) : file_(std::move(file)) {}

 private:
  std::unique_ptr<db::File> file_;
};

// Why a reader gave its last event.
enum class MacroStop {
  kNotStopped,
  kEndOfFile,    // every record was played
  kShortRecord,  // the file ends inside a record
  kMalformed,    // a record breaks a field rule
  kReadError,    // the file could not be read
};

// Reads the events of a macro file one by one, stopping for good at the end of the file,
// a short record, a read error or the first malformed record.
class MacroReader {
 public:
  struct OpenResult {
    MacroOpenStatus status = MacroOpenStatus::kNotOpened;
    std::unique_ptr<MacroReader> reader;  // set exactly when status is kOpened
  };

  // Opens `path` and checks its header (up to the header's first zero byte). A file of
  // fewer than 27 bytes is incompatible.
  static OpenResult open(db::FileSystem& fs, const std::string& path);

  // The next event, or nullopt once the reader has stopped (see stopReason).
  std::optional<MacroEvent> next();
  MacroStop stopReason() const { return stop_; }

  explicit MacroReader(std::unique_ptr<db::File> file) : file_(std::move(file)) {}

 private:
  std::unique_ptr<db::File> file_;
  MacroStop stop_ = MacroStop::kNotStopped;
};

}  // namespace quill
