// Writing and reading keyboard macro files.
//
// A macro file is a 27-byte header followed by one 15-byte record per event, little-endian:
//
// | offset | size | field                                                              |
// |--------|------|--------------------------------------------------------------------|
// |   0    |  20  | "Quillmate Macro File"                                             |
// |  20    |  1   | 26                                                                 |
// |  21    |  1   | 2                                                                  |
// |  22    |  5   | zero                                                               |
// |  27    | 15 n | event records                                                      |
//
// Only the bytes before the header's first zero (0 to 21) are compared when a file is read.
//
// Event record:
//
// | offset | size | field     | rule                                                      |
// |--------|------|-----------|-----------------------------------------------------------|
// |   0    |  2   | kind      | 1 key, 2 mouse, 3 command                                 |
// |   2    |  4   | key code  | key: a Unicode scalar value from 0x20 (not 0x7F-0x9F, not |
// |        |      |           | a surrogate), a named key 0x110000-0x110019, or a key     |
// |        |      |           | under the windowing library's number 0x01000000-0x02FFFFFF |
// |        |      |           | (no modifier bits: the number carries them); else 0       |
// |   6    |  1   | modifiers | key, mouse: bits 1 Shift, 2 Ctrl, 4 Alt only; else 0      |
// |   7    |  1   | action    | mouse: 1 press, 2 release, 3 double click, 4 move,        |
// |        |      |           | 5 wheel up, 6 wheel down; else 0                          |
// |   8    |  1   | buttons   | mouse: bits 1 left, 2 right, 4 middle only; press,        |
// |        |      |           | release and double click name exactly one, the wheel      |
// |        |      |           | none; else 0                                              |
// |   9    |  2   | column    | mouse: 1 to 4096; else 0                                  |
// |  11    |  2   | row       | mouse: 1 to 4096; else 0                                  |
// |  13    |  2   | command   | command: 1 to 65535 except 381 and 382; else 0            |
//
// A record that breaks any rule is malformed: playing stops before it.
#include "app/macro_file.h"

#include <bit>
#include <cstring>

namespace quill {

namespace {

constexpr std::size_t kComparedHeaderBytes = 22;  // up to the header's first zero byte

std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

bool validKeyCode(std::uint32_t key, std::uint8_t modifiers) {
  if (key >= kFirstLibraryKey) return key < kLibraryKeyEnd && modifiers == 0;
  if (key >= kFirstNamedKey) return key < kNamedKeyEnd;
  if (key < 0x20 || (key >= 0x7F && key <= 0x9F)) return false;
  return key < 0xD800 || key > 0xDFFF;
}

bool validPosition(std::uint16_t v) { return v >= 1 && v <= kMaxMacroCoordinate; }

bool validMouse(const MacroEvent& e) {
  if (e.key != 0 || e.command != 0) return false;
  if ((e.modifiers & ~kMacroModifierMask) != 0) return false;
  if ((e.buttons & ~(kMouseLeft | kMouseRight | kMouseMiddle)) != 0) return false;
  if (!validPosition(e.column) || !validPosition(e.row)) return false;
  switch (static_cast<MouseAction>(e.action)) {
    case MouseAction::Press:
    case MouseAction::Release:
    case MouseAction::DoubleClick:
      return std::popcount(e.buttons) == 1;
    case MouseAction::Move:
      return true;
    case MouseAction::WheelUp:
    case MouseAction::WheelDown:
      return e.buttons == 0;
  }
  return false;
}

// Reads exactly one record at the file's position; the reason to stop otherwise.
MacroStop readRecord(db::File& file, MacroRecordBytes* bytes, MacroEvent* event) {
  const std::int64_t got = file.read(bytes->data(), bytes->size());
  if (got < 0) return MacroStop::kReadError;
  if (got == 0) return MacroStop::kEndOfFile;
  if (std::size_t(got) < bytes->size()) return MacroStop::kShortRecord;
  const auto decoded = decodeMacroEvent(*bytes);
  if (!decoded) return MacroStop::kMalformed;
  *event = *decoded;
  return MacroStop::kNotStopped;
}

// Reads the header at the start of `file`; kOpened when it is the macro header.
MacroOpenStatus checkHeader(db::File& file) {
  std::array<std::uint8_t, kMacroHeaderSize> header{};
  if (!file.seek(0)) return MacroOpenStatus::kNotOpened;
  const std::int64_t got = file.read(header.data(), header.size());
  if (got < 0) return MacroOpenStatus::kNotOpened;
  if (std::size_t(got) < header.size()) return MacroOpenStatus::kIncompatible;
  return std::memcmp(header.data(), macroFileHeader().data(), kComparedHeaderBytes) == 0
             ? MacroOpenStatus::kOpened
             : MacroOpenStatus::kIncompatible;
}

}  // namespace

MacroEvent MacroEvent::keyPress(std::uint32_t key, std::uint8_t modifiers) {
  MacroEvent e;
  e.kind = MacroEventKind::Key;
  e.key = key;
  e.modifiers = modifiers;
  return e;
}

MacroEvent MacroEvent::keyPress(NamedKey key, std::uint8_t modifiers) {
  return keyPress(static_cast<std::uint32_t>(key), modifiers);
}

MacroEvent MacroEvent::mouse(MouseAction action, std::uint8_t buttons, std::uint16_t column,
                             std::uint16_t row, std::uint8_t modifiers) {
  MacroEvent e;
  e.kind = MacroEventKind::Mouse;
  e.action = static_cast<std::uint8_t>(action);
  e.buttons = buttons;
  e.column = column;
  e.row = row;
  e.modifiers = modifiers;
  return e;
}

MacroEvent MacroEvent::commandEvent(std::uint16_t command) {
  MacroEvent e;
  e.kind = MacroEventKind::Command;
  e.command = command;
  return e;
}

const std::array<std::uint8_t, kMacroHeaderSize>& macroFileHeader() {
  static const std::array<std::uint8_t, kMacroHeaderSize> header = [] {
    std::array<std::uint8_t, kMacroHeaderSize> h{};
    const char text[] = "Quillmate Macro File";
    std::memcpy(h.data(), text, sizeof text - 1);
    h[20] = 26;
    h[21] = 2;
    return h;
  }();
  return header;
}

bool isWellFormedMacroEvent(const MacroEvent& e) {
  switch (e.kind) {
    case MacroEventKind::Key:
      return validKeyCode(e.key, e.modifiers) && (e.modifiers & ~kMacroModifierMask) == 0 &&
             e.action == 0 && e.buttons == 0 && e.column == 0 && e.row == 0 && e.command == 0;
    case MacroEventKind::Mouse:
      return validMouse(e);
    case MacroEventKind::Command:
      return e.command != 0 && e.command != kPlayMacroCommand && e.command != kRecordMacroCommand &&
             e.key == 0 && e.modifiers == 0 && e.action == 0 && e.buttons == 0 && e.column == 0 &&
             e.row == 0;
  }
  return false;
}

MacroRecordBytes encodeMacroEvent(const MacroEvent& e) {
  MacroRecordBytes b{};
  put16(&b[0], static_cast<std::uint16_t>(e.kind));
  put32(&b[2], e.key);
  b[6] = e.modifiers;
  b[7] = e.action;
  b[8] = e.buttons;
  put16(&b[9], e.column);
  put16(&b[11], e.row);
  put16(&b[13], e.command);
  return b;
}

std::optional<MacroEvent> decodeMacroEvent(std::span<const std::uint8_t, kMacroRecordSize> b) {
  MacroEvent e;
  e.kind = static_cast<MacroEventKind>(get16(&b[0]));
  e.key = get32(&b[2]);
  e.modifiers = b[6];
  e.action = b[7];
  e.buttons = b[8];
  e.column = get16(&b[9]);
  e.row = get16(&b[11]);
  e.command = get16(&b[13]);
  if (!isWellFormedMacroEvent(e)) return std::nullopt;
  return e;
}

MacroWriter::OpenResult MacroWriter::create(db::FileSystem& fs, const std::string& path) {
  OpenResult result;
  auto file = fs.open(path, db::OpenMode::kCreate);
  if (!file) return result;
  const auto& header = macroFileHeader();
  if (file->write(header.data(), header.size()) != std::int64_t(header.size())) {
    // The failed write is what the caller reports; closing only lets the file go.
    (void)file->close();
    return result;
  }
  result.status = MacroOpenStatus::kOpened;
  result.writer = std::make_unique<MacroWriter>(std::move(file));
  return result;
}

MacroWriter::OpenResult MacroWriter::append(db::FileSystem& fs, const std::string& path) {
  OpenResult result;
  auto file = fs.open(path, db::OpenMode::kReadWrite);
  if (!file) return result;
  const std::int64_t size = file->size();
  if (size < 0) return result;
  if (size == 0) {
    const auto& header = macroFileHeader();
    if (file->write(header.data(), header.size()) != std::int64_t(header.size())) return result;
  } else {
    result.status = checkHeader(*file);
    if (result.status != MacroOpenStatus::kOpened) return result;
    result.status = MacroOpenStatus::kNotOpened;
    // Playing stops at the first record that is short or malformed, so new records go
    // where that record starts.
    MacroRecordBytes bytes;
    MacroEvent event;
    MacroStop stop;
    std::int64_t end = 0;
    do {
      end = file->tell();
      stop = readRecord(*file, &bytes, &event);
    } while (stop == MacroStop::kNotStopped);
    if (stop == MacroStop::kReadError || end < std::int64_t(kMacroHeaderSize)) return result;
    if (end < size && !file->truncate(end)) return result;
    if (!file->seek(end)) return result;
  }
  result.status = MacroOpenStatus::kOpened;
  result.writer = std::make_unique<MacroWriter>(std::move(file));
  return result;
}

bool MacroWriter::write(const MacroEvent& event) {
  if (!isWellFormedMacroEvent(event)) return false;
  const MacroRecordBytes bytes = encodeMacroEvent(event);
  return file_->write(bytes.data(), bytes.size()) == std::int64_t(bytes.size());
}

bool MacroWriter::close() { return file_->close(); }

MacroReader::OpenResult MacroReader::open(db::FileSystem& fs, const std::string& path) {
  OpenResult result;
  auto file = fs.open(path, db::OpenMode::kReadOnly);
  if (!file) return result;
  result.status = checkHeader(*file);
  if (result.status == MacroOpenStatus::kOpened)
    result.reader = std::make_unique<MacroReader>(std::move(file));
  return result;
}

std::optional<MacroEvent> MacroReader::next() {
  if (stop_ != MacroStop::kNotStopped) return std::nullopt;
  MacroRecordBytes bytes;
  MacroEvent event;
  stop_ = readRecord(*file_, &bytes, &event);
  if (stop_ != MacroStop::kNotStopped) {
    // A file that was only read loses nothing when its close fails.
    (void)file_->close();
    return std::nullopt;
  }
  return event;
}

}  // namespace quill
