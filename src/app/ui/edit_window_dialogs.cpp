// The program's answers to the editor kit's dialog requests.
#include "app/ui/edit_window_dialogs.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/resource_names.h"
#include "app/ui/edit_window.h"
#include "app/ui/quill_app.h"
#include "app/ui/shell_dialog_kit.h"
#include "app/ui/story_file_dialogs.h"
#include "widgets/progress_text.h"
#include "widgets/ui/dialog_kit.h"

namespace quill::ui {
namespace {

using editor::DialogRequest;
using finalcut::FMessageBox;
using ButtonType = finalcut::FMessageBox::ButtonType;

// The file choosers share one history of typed names, apart from the story dialogs'.
constexpr int kFileHistoryList = 1;

// The text with its first "%s" replaced by arg (user text is never a format).
std::string withArg(std::string_view text, std::string_view arg) {
  // The argument is inserted, never searched again, so a file named "a%s.txt" put into "Error
  // writing to %s" (where at is 17) gives "Error writing to a%s.txt". A text without "%s" comes
  // back unchanged and the argument is dropped.
  const auto at = text.find("%s");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(arg) + std::string(text.substr(at + 2));
}

// Maps the prompter's answer to the command the editor kit expects. Whatever is neither Yes nor No
// counts as Cancel, so an undecided question never saves or discards a text.
int answerOf(Answer a) {
  return a == Answer::Yes ? command::kYes : a == Answer::No ? command::kNo : command::kCancel;
}

// True for whatever stat can reach, a directory included; a failing stat counts as no file.
bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A dialog whose buttons end it with their command number.
class CommandDialog : public finalcut::FDialog {
 public:
  explicit CommandDialog(finalcut::FWidget* parent) : finalcut::FDialog(parent) { setModal(); }
  // The command number travels through exec() as a ResultCode; the caller casts it back to int to
  // compare it.
  void finish(int command) { done(ResultCode(command)); }
};

// The fields of the find and replace dialogs; the find dialog lacks the replace text and
// options, which keep their values.
const widgets::DataBinding<editor::FindData> kFindFields{
    {"find", &editor::FindData::find},          {"replace", &editor::FindData::replace},
    {"case", &editor::FindData::caseSensitive}, {"words", &editor::FindData::wholeWords},
    {"backward", &editor::FindData::backward},  {"prompt", &editor::FindData::promptOnReplace},
    {"all", &editor::FindData::replaceAll},
};

// The editor options as the options dialog shows them: the tab size as typed.
struct EditorOptionsForm {
  bool autoIndent = false;
  bool overwrite = false;
  // Kept as text, so that runOptionsDialog can judge the typed value itself and fall back to the
  // old size.
  std::string tabSize;
};
const widgets::DataBinding<EditorOptionsForm> kOptionsFields{
    {"autoIndent", &EditorOptionsForm::autoIndent},
    {"overwrite", &EditorOptionsForm::overwrite},
    {"tabSize", &EditorOptionsForm::tabSize},
};

}  // namespace

// Serves both find and replace on the same FindData. The data is written back only after the
// dialog ends with something other than Cancel, so a cancelled dialog, or one that could not be
// built, leaves the request as it was.
int EditorDialogs::runFindDialog(DialogRequest& request, bool replace) {
  if (!request.find) return command::kCancel;
  editor::FindData& data = *request.find;
  return withEditorDialog(replace ? resource::kReplaceDialog : resource::kFindDialog,
                          [&](widgets::TKitDialog& dialog) {
                            kFindFields.load(data, dialog.fields());
                            if (dialog.runModal() == command::kCancel) return command::kCancel;
                            kFindFields.store(data, dialog.fields());
                            return command::kOk;
                          });
}

// The fields: autoIndent and overwrite (check boxes), tabSize (a line, 1 to 16).
int EditorDialogs::runOptionsDialog(DialogRequest& request) {
  if (!request.options) return command::kCancel;
  editor::EditorOptions& options = *request.options;
  // The dialog works on a copy, because the tab size has to pass through text and the options must
  // stay untouched until the dialog is accepted.
  EditorOptionsForm form{options.autoIndent, options.overwrite, std::to_string(options.tabSize)};
  const int result =
      withEditorDialog(resource::kEditorOptionsDialog, [&](widgets::TKitDialog& dialog) {
        kOptionsFields.load(form, dialog.fields());
        if (dialog.runModal() == command::kCancel) return command::kCancel;
        kOptionsFields.store(form, dialog.fields());
        return command::kOk;
      });
  if (result == command::kCancel) return command::kCancel;
  options.autoIndent = form.autoIndent;
  options.overwrite = form.overwrite;
  std::size_t size = 0;
  const std::string& tab = form.tabSize;
  const auto [end, ec] = std::from_chars(tab.data(), tab.data() + tab.size(), size);
  // The whole text must be a number in range. "8" is taken; "8x" stops before the end, " 8" and an
  // empty text fail to parse, and "0" is below the range. The two check boxes above are taken over
  // whether or not the size is.
  if (ec == std::errc() && end == tab.data() + tab.size() && size >= 1 && size <= text::kMaxTabSize)
    options.tabSize = size;  // anything else keeps the size there was
  return command::kOk;
}

// Asks for a line and returns the text as typed in request.answer; reading it as an absolute or
// relative number is left to the requester. The line and buttons are children of the dialog but
// live on the stack, so they must be declared after it: they are then destroyed first and have
// left the dialog before it goes.
int EditorDialogs::runGotoLine(DialogRequest& request) {
  CommandDialog dialog(&app_.desktop());
  dialog.setText("Goto/Jump");
  // Centres the 40 by 8 box in 1-based cells: on an 80 by 24 terminal x is 1 + 20 = 21 and y is 1
  // + 8 = 9. The max keeps the box at cell 1 on a terminal smaller than the box.
  const int x = 1 + std::max(0, (int(dialog.getDesktopWidth()) - 40) / 2);
  const int y = 1 + std::max(0, (int(dialog.getDesktopHeight()) - 8) / 2);
  dialog.setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{40, 8});
  finalcut::FLineEdit line(&dialog);
  line.setLabelText("Line number or +nnn/-nnn:");
  line.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
  line.setGeometry(finalcut::FPoint{2, 2}, finalcut::FSize{34, 1});
  line.setMaxLength(10);
  // The filter limits which characters can be typed, not their order, so the answer is still plain
  // text and not a checked number.
  line.setInputFilter("[-+0-9 ]");
  finalcut::FButton ok("&OK", &dialog);
  ok.setGeometry(finalcut::FPoint{6, 4}, finalcut::FSize{10, 1});
  ok.addCallback("clicked", [&dialog] { dialog.finish(command::kOk); });
  // Enter in the line accepts the dialog just as the OK button does.
  line.addCallback("activate", [&dialog] { dialog.finish(command::kOk); });
  finalcut::FButton cancel("Cancel", &dialog);
  cancel.setGeometry(finalcut::FPoint{20, 4}, finalcut::FSize{10, 1});
  cancel.addCallback("clicked", [&dialog] { dialog.finish(command::kCancel); });
  line.setFocus();
  // Every result but kOk counts as Cancel, including a dialog closed by other means than its
  // buttons, and request.answer then stays as it was.
  if (int(dialog.exec()) != command::kOk) return command::kCancel;
  request.answer = line.getText().toString();
  return command::kOk;
}

int EditorDialogs::runReplacePrompt(const DialogRequest& request) {
  FMessageBox box("Replace", "Replace this occurrence?", ButtonType::Yes, ButtonType::No,
                  ButtonType::Cancel, &app_.desktop());
  // Away from the cursor line: below it when it is in the upper half, else above.
  const int screenHeight = int(box.getDesktopHeight());
  const int h = int(box.getHeight());
  // With 24 rows and a box 7 high, cursor row 5 is in the upper half and gives min(7, 17) = 7;
  // cursor row 20 gives max(12, 2) = 12, so the box fills rows 12 to 18.
  const int y = request.cursorRow < screenHeight / 2
                    ? std::min(request.cursorRow + 2, screenHeight - h)
                    : std::max(request.cursorRow - h - 1, 2);
  // Only the row changes; the column stays where the box placed itself. A box taller than the
  // terminal would give a row below 1, which the outer max lifts to 1.
  box.setPos(finalcut::FPoint{int(box.getX()), std::max(y, 1)});
  const ButtonType b = box.exec();
  return b == ButtonType::Yes  ? command::kYes
         : b == ButtonType::No ? command::kNo
                               : command::kCancel;
}

// Repeats the file dialog until a name is settled: a new name is taken at once, an existing one
// only after Yes. No returns to the chooser and Cancel gives up the whole save. The answer is set
// last, so a cancelled request carries no name.
int EditorDialogs::runSaveChooser(DialogRequest& request, std::string_view title) {
  while (true) {
    const auto chosen = runFileDialog(title, "*", FileDialogKind::Save);
    if (!chosen) return command::kCancel;
    if (fileExists(*chosen)) {
      const Answer a = app_.prompter().confirm(withArg("%s already exists.  OVERWRITE?", *chosen));
      if (a == Answer::Cancel) return command::kCancel;
      if (a == Answer::No) continue;
    }
    request.answer = *chosen;
    return command::kOk;
  }
}

// The "* Working *" window of long editor operations.
class EditorDialogs::ProgressWindow final : public finalcut::FDialog {
 public:
  explicit ProgressWindow(finalcut::FWidget* parent) : finalcut::FDialog("* Working *", parent) {
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - 50) / 2);
    const int y = 1 + std::max(0, (int(getDesktopHeight()) - 6) / 2);
    setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{50, 6});
    unsetShadow();
    unsetTitlebarButtonVisibility();  // no close box: it goes when the work is done
  }
  // Draws and pushes the text to the terminal at once, so that it appears even while a long
  // operation keeps control away from the event loop.
  void setMessage(std::string text) {
    text_ = std::move(text);
    redraw();
    forceTerminalUpdate();
  }

 protected:
  // Draws the frame first, then at most two lines of the message over it; further lines are not
  // shown.
  void draw() override {
    finalcut::FDialog::draw();
    const auto& theme = getColorTheme();
    setColor(theme->dialog_fg, theme->dialog_bg);
    // The text covers the inside (below the title bar and the frame's top) less two
    // cells at the left and the right.
    const int left = getLeftPadding() + 3;
    const int top = getTopPadding() + 1;
    // For the window's 50 cells and side paddings of 1, inside is 48 and width 44, which puts the
    // text in columns 4 to 47. The test before subtracting 4 matters because these sizes are
    // unsigned and would wrap around in a very narrow window.
    const std::size_t inside = getWidth() - getLeftPadding() - getRightPadding();
    const std::size_t width = inside > 4 ? inside - 4 : 1;
    std::size_t start = 0;
    // A start equal to the text's size is allowed: it follows a final line break and yields an
    // empty, blank row.
    for (int row = 0; row < 2 && start <= text_.size(); ++row) {
      const auto end = text_.find('\n', start);
      std::string line =
          text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // Cut first, then padded, so each row covers exactly the width.
      if (line.size() > width) line.resize(width);
      line.resize(width, ' ');
      print() << finalcut::FPoint{left, top + row} << finalcut::FString{line};
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

 private:
  std::string text_;
};

EditorDialogs::EditorDialogs(TQuillApp& app, const ResourceFile& resources)
    : app_(app), kit_(&resources, app.helpContexts(), app.prompter(), app.bus(), &app.desktop()) {}

// Defined here and not in the header, since the unique_ptr member can delete a ProgressWindow only
// where that class is complete.
EditorDialogs::~EditorDialogs() = default;

// Builds the resource dialog `name` and hands it to `run`; command::kCancel, after "Can't get
// resource '%s'", when it cannot be built.
int EditorDialogs::withEditorDialog(std::string_view name,
                                    const std::function<int(widgets::TKitDialog&)>& run) {
  // When the dialog cannot be built, run is not called at all, so whatever it would have changed
  // keeps its value.
  const auto dialog = widgets::buildDialog(kit_.kit(), name);
  return dialog ? run(*dialog) : command::kCancel;
}

std::optional<std::string> runFileDialog(std::string_view title, std::string_view pattern,
                                         FileDialogKind kind) {
  std::string directory;
  std::string wildcard(pattern);
  if (const auto slash = wildcard.rfind('/'); slash != std::string::npos) {
    directory = slash == 0 ? "/" : wildcard.substr(0, slash);
    wildcard.erase(0, slash + 1);
  }
  // Every file, as "*.*" meant where names without a dot matched it too.
  if (wildcard.empty() || wildcard == "*.*") wildcard = "*";
  const bool open = kind == FileDialogKind::Open;
  StoryFileDialogLook look{title, open ? "&Open" : "&OK"};
  look.label = "&Name";
  look.wildcard = wildcard;
  look.historyList = kFileHistoryList;
  // Ends the dialog on the first choice without a further check. Whether an existing file may be
  // overwritten is asked afterwards, by runSaveChooser.
  const std::function<DialogStep(StoryFileChoice&)> take = [](StoryFileChoice&) {
    return DialogStep::End;
  };
  // The dialog lists its working directory: the pattern's own, when it names one.
  WorkingDirectoryScope scope(directory);
  // The scope must still be alive while the dialog runs; as a local it ends only when this
  // function returns.
  const auto chosen = runStoryFileDialog(look, 0, take);
  if (!chosen) return std::nullopt;
  return chosen->path;
}

// Shows what the request's number calls for and returns the command that ended it. Plain messages
// return kOk once shown; requests for a name or a line also fill r.answer, which the kit should
// read only when the result is kOk.
int EditorDialogs::answer(DialogRequest& r) {
  Prompter& p = app_.prompter();
  switch (r.number) {
    case editor::kOutOfMemory:
      // Unlike the other error messages, this one answers kCancel.
      FMessageBox::error(&app_.desktop(), "Not enough memory to complete operation",
                         ButtonType::Cancel);
      return command::kCancel;
    case editor::kReadError:
      p.error(withArg("Error reading file %s", r.text));
      return command::kOk;
    case editor::kWriteError:
      p.error(withArg("Error writing to %s", r.text));
      return command::kOk;
    case editor::kCreateError:
      p.error(withArg("Error creating file %s", r.text));
      return command::kOk;
    case editor::kSwapSeekError:
      p.error("ERROR: Bad seek on swap file!");
      return command::kOk;
    case editor::kSwapReadWriteError:
      p.error("ERROR: Could not read/write swap file!");
      return command::kOk;
    case editor::kMemoryHandlerError: {
      // The longest message, with 16 hex digits, takes 62 characters and the closing null, so it
      // fits. A code of 255 prints as "#0xff"; 0 prints as "#0" without the prefix.
      char text[80];
      std::snprintf(text, sizeof text, "ERROR: EMS/XMS handler error code #%#lx received", r.code);
      p.error(text);
      return command::kOk;
    }
    case editor::kKitMessage:
      // The text is shown as it stands, with no placeholder replaced.
      p.info(r.text);
      return command::kOk;
    case editor::kLineTooLong:
      p.info("Line would be too long");
      return command::kOk;
    case editor::kGotoLine:
      return runGotoLine(r);
    case editor::kEditorOptions:
      return runOptionsDialog(r);
    case editor::kFind:
      return runFindDialog(r, false);
    case editor::kReplace:
      return runFindDialog(r, true);
    case editor::kReplacePrompt:
      return runReplacePrompt(r);
    case editor::kSearchFailed:
      p.info("Search string not found.");
      return command::kOk;
    case editor::kReadBlock: {
      const auto chosen = runFileDialog("Read text from", "*", FileDialogKind::Open);
      if (!chosen) return command::kCancel;
      r.answer = *chosen;
      return command::kOk;
    }
    case editor::kSaveBlock:
      return runSaveChooser(r, "Save block to");
    case editor::kSaveAs:
      return runSaveChooser(r, "Save file as");
    case editor::kSaveUntitled:
      return answerOf(p.confirm("Save untitled file?"));
    case editor::kSaveModified:
      return answerOf(p.confirm(withArg("%s has been modified.  Save?", r.text)));
    case editor::kFileChangedOnDisk: {
      const ButtonType b = FMessageBox::info(
          &app_.desktop(), "Information",
          withArg("The copy of %s on disk is different from the one in memory.  Reload from disk?",
                  r.text),
          ButtonType::Yes, ButtonType::No);
      // There is no Cancel here: anything but Yes answers No.
      return b == ButtonType::Yes ? command::kYes : command::kNo;
    }
    default:  // 8, 21 and anything unknown
      return command::kCancel;
  }
}

void EditorDialogs::showProgress(int action, int command, long done, long total) {
  // A second start while the window is open makes no new one and only updates the text.
  if (action == editor::kProgressStart && !progress_) {
    progress_ = std::make_unique<ProgressWindow>(&app_.desktop());
    progress_->show();
  }
  if (!progress_) return;  // a step or finish with no window does nothing
  // Start and step turn the spinner; finish shows the text once more as it stands.
  if (action != editor::kProgressFinish) spin_ = spinner_.next();
  progress_->setMessage(editor::progressText(spin_, command, done, total));
  if (action == editor::kProgressFinish) {
    // The window is hidden and destroyed before the main widget is redrawn, so that the redraw
    // paints the desktop without it. The spinner is not reset; the next operation goes on from
    // where it stood.
    progress_->hide();
    progress_.reset();
    if (auto* main = finalcut::FWidget::getMainWidget()) main->redraw();
  }
}

}  // namespace quill::ui
