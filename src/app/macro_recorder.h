// The keyboard macro state: idle, recording or playing, the open macro file and the
// remembered file name. The shell feeds it the events it obtains and replays what it gives.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/macro_file.h"
#include "base/ports.h"
#include "db/file_io.h"

namespace quill {

// The states carry the numbers of the commands that enter them.
enum class MacroState : int {
  Idle = 0,
  Playing = kPlayMacroCommand,
  Recording = kRecordMacroCommand,
};

// The file dialog of the macro commands, implemented by the shell.
class MacroFileDialog {
 public:
  virtual ~MacroFileDialog() = default;
  // Runs the file dialog titled `title` with the label "~N~ame", an Open button and history
  // list 100, started on `name` as both its wildcard and its initial name. Returns the full
  // path of the chosen file, or nullopt when the writer cancels.
  virtual std::optional<std::string> choose(std::string_view title, std::string_view name) = 0;
};

class MacroRecorder {
 public:
  // The pause before each replayed event.
  static constexpr std::chrono::milliseconds kReplayInterval{100};

  // All three must outlive the recorder.
  MacroRecorder(db::FileSystem& fs, Prompter& prompter, MacroFileDialog& dialog)
      : fs_(fs), prompter_(prompter), dialog_(dialog) {}

  MacroState state() const { return state_; }
  // The full path of the last chosen macro file; empty until one was chosen.
  const std::string& rememberedName() const { return name_; }

  // Command 382. While recording or playing: stops and goes idle. Otherwise asks for a file
  // ("Record Macro"); an existing file asks "File exists. OVERWRITE?": Yes starts it anew,
  // No records after its last playable record, Cancel ends. A file that cannot be opened or
  // created leaves the state idle without a message; appending to a file that is not a
  // macro file is refused with "Incompatible macro file" and leaves it untouched.
  void recordCommand();

  // Command 381. Ignored unless idle. Asks for a file ("Play Macro"); a file with another
  // header gives "Incompatible macro file"; a file that cannot be opened stays silent.
  void playCommand();

  // While recording, appends `event` to the file; commands 381 and 382 and events that
  // could not be played back are left out. When a write fails, recording stops and the
  // writer is told, since the events from then on are not kept.
  void record(const MacroEvent& event);

  // While playing, the next recorded event to put into the queue (the shell waits
  // kReplayInterval first). Nullopt when not playing, or when the file ended, a record was
  // short or malformed: the file is then closed and the state is idle again.
  std::optional<MacroEvent> nextToPlay();

  // Whether `event` is one of the two macro commands, which are never recorded and are
  // dropped when they arrive as the writer's first input after a macro has played.
  static bool isMacroCommand(const MacroEvent& event);

 private:
  void stop();

  db::FileSystem& fs_;
  Prompter& prompter_;
  MacroFileDialog& dialog_;
  MacroState state_ = MacroState::Idle;
  std::string name_;
  std::unique_ptr<MacroWriter> writer_;
  std::unique_ptr<MacroReader> reader_;
};

}  // namespace quill
