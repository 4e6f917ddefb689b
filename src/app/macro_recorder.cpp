// The keyboard macro state machine: idle -> recording (382) -> idle (382 again);
// idle -> playing (381) -> idle (end of the file, or 382).
#include "app/macro_recorder.h"

namespace quill {

namespace {

constexpr std::string_view kIncompatible = "Incompatible macro file";

}  // namespace

bool MacroRecorder::isMacroCommand(const MacroEvent& event) {
  return event.kind == MacroEventKind::Command &&
         (event.command == kPlayMacroCommand || event.command == kRecordMacroCommand);
}

void MacroRecorder::stop() {
  // Closing a writer only hands the last bytes to the system; every record was already
  // written, so a failed close loses nothing that a message could save.
  if (writer_) (void)writer_->close();
  writer_.reset();
  reader_.reset();
  state_ = MacroState::Idle;
}

void MacroRecorder::recordCommand() {
  if (state_ != MacroState::Idle) {
    stop();
    return;
  }
  const auto chosen = dialog_.choose("Record Macro", name_);
  if (!chosen) return;
  name_ = *chosen;

  MacroWriter::OpenResult opened;
  if (fs_.exists(name_)) {
    switch (prompter_.confirm("File exists. OVERWRITE?")) {
      case Answer::Yes:
        opened = MacroWriter::create(fs_, name_);
        break;
      case Answer::No:
        opened = MacroWriter::append(fs_, name_);
        break;
      case Answer::Cancel:
        return;
    }
  } else {
    opened = MacroWriter::create(fs_, name_);
  }
  if (opened.status == MacroOpenStatus::kIncompatible) prompter_.error(kIncompatible);
  if (opened.status != MacroOpenStatus::kOpened) return;
  writer_ = std::move(opened.writer);
  state_ = MacroState::Recording;
}

void MacroRecorder::playCommand() {
  if (state_ != MacroState::Idle) return;
  const auto chosen = dialog_.choose("Play Macro", name_);
  if (!chosen) return;
  name_ = *chosen;
  auto opened = MacroReader::open(fs_, name_);
  if (opened.status == MacroOpenStatus::kIncompatible) prompter_.error(kIncompatible);
  if (opened.status != MacroOpenStatus::kOpened) return;
  reader_ = std::move(opened.reader);
  state_ = MacroState::Playing;
}

void MacroRecorder::record(const MacroEvent& event) {
  if (state_ != MacroState::Recording || !isWellFormedMacroEvent(event)) return;
  if (writer_->write(event)) return;
  stop();
  prompter_.error("Error writing macro file '" + name_ + "'. Recording stopped.");
}

std::optional<MacroEvent> MacroRecorder::nextToPlay() {
  if (state_ != MacroState::Playing) return std::nullopt;
  if (auto event = reader_->next()) return event;
  stop();
  return std::nullopt;
}

}  // namespace quill
