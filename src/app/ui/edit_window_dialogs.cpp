// The program's answers to the editor kit's dialog requests.
#include "app/ui/edit_window_dialogs.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/resource_file.h"
#include "app/resource_names.h"
#include "app/ui/edit_window.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/menu_model.h"
#include "app/ui/quill_app.h"
#include "app/ui/story_file_dialogs.h"
#include "widgets/progress_text.h"
#include "widgets/ui/control_registry.h"
#include "widgets/ui/controls.h"

namespace quill::ui {
namespace {

using editor::DialogRequest;
using editor::kCmCancel;
using editor::kCmNo;
using editor::kCmOk;
using editor::kCmYes;
using finalcut::FMessageBox;
using ButtonType = finalcut::FMessageBox::ButtonType;

const ResourceFile* dialogResources = nullptr;

// The file choosers share one history of typed names, apart from the story dialogs'.
constexpr int kFileHistoryList = 1;

// The text with its first "%s" replaced by arg (user text is never a format).
std::string withArg(std::string_view text, std::string_view arg) {
  const auto at = text.find("%s");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(arg) + std::string(text.substr(at + 2));
}

int answerOf(Answer a) { return a == Answer::Yes ? kCmYes : a == Answer::No ? kCmNo : kCmCancel; }

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A dialog whose buttons end it with their command number.
class CommandDialog : public finalcut::FDialog {
 public:
  explicit CommandDialog(finalcut::FWidget* parent) : finalcut::FDialog(parent) { setModal(); }
  void finish(int command) { done(ResultCode(command)); }
};

// A dialog built from a resource node: labels, input lines and check boxes bound to the
// fields named by their "field" property, buttons that end it with their command, and the
// program's own controls, built by class name through the control registry.
class ResourceDialog final : public CommandDialog, public widgets::ControlCommandTarget {
 public:
  // A TColorTButton ends the dialog with its command, as a button does (60, the notice that
  // a button is being pressed, is no answer).
  void onControlCommand(int command, finalcut::FWidget*, bool) override {
    if (command != 60) finish(command);
  }

  ResourceDialog(finalcut::FWidget* parent, const ResourceNode& node) : CommandDialog(parent) {
    setText(finalcut::FString{std::string(node.text("title"))});
    const ResourceBounds b = node.bounds().value_or(ResourceBounds{0, 0, 50, 12});
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - b.width) / 2);
    const int y = 1 + std::max(0, (int(getDesktopHeight()) - b.height) / 2);
    setGeometry(finalcut::FPoint{x, y},
                finalcut::FSize{std::size_t(b.width), std::size_t(b.height)});
    for (const ResourceNode& child : node.children) build(child);
    // F1 and the status hint follow the dialog's help context wherever the focus is.
    if (const int help = node.integer("help", 0)) {
      setHelpContext(*this, help);
      for (const auto& widget : owned_)
        if (helpContextOf(widget.get()) == 0) setHelpContext(*widget, help);
    }
    if (!first_ && !owned_.empty()) first_ = owned_.front().get();
    if (first_) first_->setFocus();
  }

  std::string text(std::string_view field) const {
    auto it = lines_.find(std::string(field));
    return it == lines_.end() ? std::string() : it->second->getText().toString();
  }
  // Fills a line; a TCInputLine shows the text wholly selected, so typing replaces it.
  void setTextField(std::string_view field, const std::string& value) {
    auto it = lines_.find(std::string(field));
    if (it == lines_.end()) return;
    it->second->setText(finalcut::FString{value});
    if (auto* line = dynamic_cast<widgets::TCInputLine*>(it->second))
      line->selectAll(!value.empty());
  }
  // Enter where no control takes it (on a check box) presses the default button, OK.
  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (finalcut::isEnterKey(ev->key())) {
      ev->accept();
      finish(kCmOk);
      return;
    }
    CommandDialog::onKeyPress(ev);
  }

  std::optional<bool> check(std::string_view field) const {
    auto it = checks_.find(std::string(field));
    if (it == checks_.end()) return std::nullopt;
    return it->second->isChecked();
  }
  void setCheck(std::string_view field, bool on) {
    auto it = checks_.find(std::string(field));
    if (it != checks_.end()) it->second->setChecked(on);
  }

 private:
  void build(const ResourceNode& child) {
    const ResourceBounds b = child.bounds().value_or(ResourceBounds{1, 1, 10, 1});
    const finalcut::FPoint pos{b.x, b.y};
    const finalcut::FSize size{std::size_t(std::max(b.width, 1)),
                               std::size_t(std::max(b.height, 1))};
    const finalcut::FString label{hotkeyLabel(child.text("text"))};
    const std::string field{child.text("field")};
    if (child.kind == "InputLine") {
      auto line = std::make_unique<finalcut::FLineEdit>(this);
      line->setGeometry(pos, size);
      line->setMaxLength(std::size_t(std::max(child.integer("maxlen", 80), 1)));
      bindLine(*line, label, field);
      owned_.push_back(std::move(line));
    } else if (const widgets::ControlBuilder* builder = widgets::controlBuilder(child.kind)) {
      // The program's own controls (TCInputLine, TCombo, ...), owned by the dialog.
      finalcut::FWidget* built = (*builder)(this, specOf(child, b));
      if (auto* line = dynamic_cast<finalcut::FLineEdit*>(built)) bindLine(*line, label, field);
      if (built && first_ == nullptr && built->acceptFocus()) first_ = built;
    } else if (child.kind == "CheckBox") {
      auto box = std::make_unique<widgets::TDialogCheckBox>(label, this);
      box->setGeometry(pos, size);
      checks_[field] = box.get();
      owned_.push_back(std::move(box));
    } else if (child.kind == "Button") {
      auto button = std::make_unique<finalcut::FButton>(finalcut::FString{label}, this);
      button->setGeometry(pos, size);
      const int command = child.integer("command", kCmCancel);
      button->addCallback("clicked", [this, command] { finish(command); });
      owned_.push_back(std::move(button));
    } else {
      auto text = std::make_unique<finalcut::FLabel>(label, this);
      text->setGeometry(pos, size);
      owned_.push_back(std::move(text));
    }
  }

  void bindLine(finalcut::FLineEdit& line, const finalcut::FString& label,
                const std::string& field) {
    if (!label.isEmpty()) {
      line.setLabelText(label);
      line.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
    }
    // Enter in a line accepts the dialog, as its default button would.
    line.addCallback("activate", [this] { finish(kCmOk); });
    lines_[field] = &line;
    if (first_ == nullptr) first_ = &line;
  }

  static widgets::ControlSpec specOf(const ResourceNode& node, const ResourceBounds& b) {
    widgets::ControlSpec control;
    control.x = b.x;
    control.y = b.y;
    control.width = b.width;
    control.height = b.height;
    // Texts reach the controls with their hot letter marked as the library marks it.
    for (const auto& [key, value] : node.properties)
      control.properties[key] = key == "text" ? hotkeyLabel(value) : value;
    return control;
  }

  finalcut::FWidget* first_ = nullptr;  // takes the focus: the first input line
  std::map<std::string, finalcut::FLineEdit*> lines_;
  std::map<std::string, finalcut::FCheckBox*> checks_;
  std::vector<std::unique_ptr<finalcut::FWidget>> owned_;
};

int cantGetResource(std::string_view name) {
  if (TQuillApp* app = TQuillApp::instance())
    app->prompter().error(withArg("Can't get resource '%s'", name));
  return kCmCancel;
}

int runFindDialog(DialogRequest& request, bool replace) {
  const std::string_view name = replace ? resource::kReplaceDialog : resource::kFindDialog;
  const ResourceNode* node = dialogResources ? dialogResources->find(name) : nullptr;
  if (!node || !request.find) return cantGetResource(name);
  ResourceDialog dialog(TQuillApp::dialogParent(), *node);
  editor::FindData& data = *request.find;
  dialog.setTextField("find", data.find);
  dialog.setTextField("replace", data.replace);
  dialog.setCheck("case", data.caseSensitive);
  dialog.setCheck("words", data.wholeWords);
  dialog.setCheck("backward", data.backward);
  dialog.setCheck("prompt", data.promptOnReplace);
  dialog.setCheck("all", data.replaceAll);
  const int result = int(dialog.exec());
  if (result == 0 || result == kCmCancel) return kCmCancel;
  data.find = dialog.text("find");
  if (replace) data.replace = dialog.text("replace");
  // A field the dialog does not have (the find dialog's replace options) keeps its value.
  data.caseSensitive = dialog.check("case").value_or(data.caseSensitive);
  data.wholeWords = dialog.check("words").value_or(data.wholeWords);
  data.backward = dialog.check("backward").value_or(data.backward);
  data.promptOnReplace = dialog.check("prompt").value_or(data.promptOnReplace);
  data.replaceAll = dialog.check("all").value_or(data.replaceAll);
  return kCmOk;
}

// The fields: autoIndent and overwrite (check boxes), tabSize (a line, 1 to 16).
int runOptionsDialog(DialogRequest& request) {
  const ResourceNode* node =
      dialogResources ? dialogResources->find(resource::kEditorOptionsDialog) : nullptr;
  if (!node || !request.options) return cantGetResource(resource::kEditorOptionsDialog);
  ResourceDialog dialog(TQuillApp::dialogParent(), *node);
  editor::EditorOptions& options = *request.options;
  dialog.setCheck("autoIndent", options.autoIndent);
  dialog.setCheck("overwrite", options.overwrite);
  dialog.setTextField("tabSize", std::to_string(options.tabSize));
  const int result = int(dialog.exec());
  if (result == 0 || result == kCmCancel) return kCmCancel;
  options.autoIndent = dialog.check("autoIndent").value_or(options.autoIndent);
  options.overwrite = dialog.check("overwrite").value_or(options.overwrite);
  const std::string tab = dialog.text("tabSize");
  std::size_t size = 0;
  const auto [end, ec] = std::from_chars(tab.data(), tab.data() + tab.size(), size);
  if (ec == std::errc() && end == tab.data() + tab.size() && size >= 1 && size <= text::kMaxTabSize)
    options.tabSize = size;  // anything else keeps the size there was
  return kCmOk;
}

int runGotoLine(DialogRequest& request) {
  CommandDialog dialog(TQuillApp::dialogParent());
  dialog.setText("Goto/Jump");
  const int x = 1 + std::max(0, (int(dialog.getDesktopWidth()) - 40) / 2);
  const int y = 1 + std::max(0, (int(dialog.getDesktopHeight()) - 8) / 2);
  dialog.setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{40, 8});
  finalcut::FLineEdit line(&dialog);
  line.setLabelText("Line number or +nnn/-nnn:");
  line.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
  line.setGeometry(finalcut::FPoint{2, 2}, finalcut::FSize{34, 1});
  line.setMaxLength(10);
  line.setInputFilter("[-+0-9 ]");
  finalcut::FButton ok("&OK", &dialog);
  ok.setGeometry(finalcut::FPoint{6, 4}, finalcut::FSize{10, 1});
  ok.addCallback("clicked", [&dialog] { dialog.finish(kCmOk); });
  line.addCallback("activate", [&dialog] { dialog.finish(kCmOk); });
  finalcut::FButton cancel("Cancel", &dialog);
  cancel.setGeometry(finalcut::FPoint{20, 4}, finalcut::FSize{10, 1});
  cancel.addCallback("clicked", [&dialog] { dialog.finish(kCmCancel); });
  line.setFocus();
  if (int(dialog.exec()) != kCmOk) return kCmCancel;
  request.answer = line.getText().toString();
  return kCmOk;
}

int runReplacePrompt(const DialogRequest& request) {
  FMessageBox box("Replace", "Replace this occurrence?", ButtonType::Yes, ButtonType::No,
                  ButtonType::Cancel, TQuillApp::dialogParent());
  // Away from the cursor line: below it when it is in the upper half, else above.
  const int screenHeight = int(box.getDesktopHeight());
  const int h = int(box.getHeight());
  const int y = request.cursorRow < screenHeight / 2
                    ? std::min(request.cursorRow + 2, screenHeight - h)
                    : std::max(request.cursorRow - h - 1, 2);
  box.setPos(finalcut::FPoint{int(box.getX()), std::max(y, 1)});
  const ButtonType b = box.exec();
  return b == ButtonType::Yes ? kCmYes : b == ButtonType::No ? kCmNo : kCmCancel;
}

int runSaveChooser(DialogRequest& request, std::string_view title) {
  while (true) {
    const auto chosen = runFileDialog(title, "*", FileDialogKind::Save);
    if (!chosen) return kCmCancel;
    if (fileExists(*chosen)) {
      TQuillApp* app = TQuillApp::instance();
      const Answer a =
          app ? app->prompter().confirm(withArg("%s already exists.  OVERWRITE?", *chosen))
              : Answer::Cancel;
      if (a == Answer::Cancel) return kCmCancel;
      if (a == Answer::No) continue;
    }
    request.answer = *chosen;
    return kCmOk;
  }
}

// The "* Working *" window of long editor operations.
class ProgressWindow final : public finalcut::FDialog {
 public:
  explicit ProgressWindow(finalcut::FWidget* parent) : finalcut::FDialog("* Working *", parent) {
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - 50) / 2);
    const int y = 1 + std::max(0, (int(getDesktopHeight()) - 6) / 2);
    setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{50, 6});
    unsetShadow();
    unsetTitlebarButtonVisibility();  // no close box: it goes when the work is done
  }
  void setMessage(std::string text) {
    text_ = std::move(text);
    redraw();
    forceTerminalUpdate();
  }

 protected:
  void draw() override {
    finalcut::FDialog::draw();
    const auto& theme = getColorTheme();
    setColor(theme->dialog_fg, theme->dialog_bg);
    // The text covers the inside (below the title bar and the frame's top) less two
    // cells at the left and the right.
    const int left = getLeftPadding() + 3;
    const int top = getTopPadding() + 1;
    const std::size_t inside = getWidth() - getLeftPadding() - getRightPadding();
    const std::size_t width = inside > 4 ? inside - 4 : 1;
    std::size_t start = 0;
    for (int row = 0; row < 2 && start <= text_.size(); ++row) {
      const auto end = text_.find('\n', start);
      std::string line =
          text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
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

ProgressWindow* progressWindow = nullptr;
editor::Spinner progressSpinner;

}  // namespace

void setEditorDialogResources(const ResourceFile* resources) { dialogResources = resources; }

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
  const std::function<DialogStep(StoryFileChoice&)> take = [](StoryFileChoice&) {
    return DialogStep::End;
  };
  // The dialog lists its working directory: the pattern's own, when it names one.
  WorkingDirectoryScope scope(directory);
  const auto chosen = runStoryFileDialog(look, 0, take);
  if (!chosen) return std::nullopt;
  return chosen->path;
}

int answerEditorRequest(DialogRequest& r) {
  TQuillApp* app = TQuillApp::instance();
  if (!app) return kCmCancel;
  Prompter& p = app->prompter();
  switch (r.number) {
    case editor::kOutOfMemory:
      FMessageBox::error(TQuillApp::dialogParent(), "Not enough memory to complete operation",
                         ButtonType::Cancel);
      return kCmCancel;
    case editor::kReadError:
      p.error(withArg("Error reading file %s", r.text));
      return kCmOk;
    case editor::kWriteError:
      p.error(withArg("Error writing to %s", r.text));
      return kCmOk;
    case editor::kCreateError:
      p.error(withArg("Error creating file %s", r.text));
      return kCmOk;
    case editor::kSwapSeekError:
      p.error("ERROR: Bad seek on swap file!");
      return kCmOk;
    case editor::kSwapReadWriteError:
      p.error("ERROR: Could not read/write swap file!");
      return kCmOk;
    case editor::kMemoryHandlerError: {
      char text[80];
      std::snprintf(text, sizeof text, "ERROR: EMS/XMS handler error code #%#lx received", r.code);
      p.error(text);
      return kCmOk;
    }
    case editor::kKitMessage:
      p.info(r.text);
      return kCmOk;
    case editor::kLineTooLong:
      p.info("Line would be too long");
      return kCmOk;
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
      return kCmOk;
    case editor::kReadBlock: {
      const auto chosen = runFileDialog("Read text from", "*", FileDialogKind::Open);
      if (!chosen) return kCmCancel;
      r.answer = *chosen;
      return kCmOk;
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
          TQuillApp::dialogParent(), "Information",
          withArg("The copy of %s on disk is different from the one in memory.  Reload from disk?",
                  r.text),
          ButtonType::Yes, ButtonType::No);
      return b == ButtonType::Yes ? kCmYes : kCmNo;
    }
    default:  // 8, 21 and anything unknown
      return kCmCancel;
  }
}

void showEditorProgress(int action, int command, long done, long total) {
  if (action == editor::kProgressStart && !progressWindow) {
    progressWindow = new ProgressWindow(TQuillApp::dialogParent());
    progressWindow->show();
  }
  if (!progressWindow) return;  // a step or finish with no window does nothing
  // Start and step turn the spinner; finish shows the text once more as it stands.
  static char spin = '\\';
  if (action != editor::kProgressFinish) spin = progressSpinner.next();
  progressWindow->setMessage(editor::progressText(spin, command, done, total));
  if (action == editor::kProgressFinish) {
    ProgressWindow* w = progressWindow;
    progressWindow = nullptr;
    w->hide();
    delete w;
    if (auto* main = finalcut::FWidget::getMainWidget()) main->redraw();
  }
}

}  // namespace quill::ui
