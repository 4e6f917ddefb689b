// The story file dialogs and the working-directory scope of the story file commands.
#include "app/ui/story_file_dialogs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "app/file_set.h"
#include "app/resource_names.h"
#include "app/story_file_names.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/quill_app.h"
#include "app/ui/shell_dialog_kit.h"
#include "widgets/ui/controls.h"
#include "widgets/ui/cut_list_box.h"
#include "widgets/ui/dialog_kit.h"
#include "widgets/ui/editor_hooks.h"

namespace quill::ui {
namespace {

// What is drawn of a name: control characters as blanks, so that no byte of a file name
// reaches the terminal as a control sequence.
std::string shown(std::string_view name) { return widgets::cutToWidth(name, std::string::npos); }

// One line about a listed file: its name, size and time of change.
std::string fileInformation(const std::string& directory, const std::string& name) {
  struct stat info {};
  if (::stat(joinPath(directory, name, "").c_str(), &info) != 0) return shown(name);
  if (S_ISDIR(info.st_mode)) return shown(name) + "   Directory";
  char when[32] = "";
  std::tm local{};
  if (::localtime_r(&info.st_mtime, &local))
    (void)std::strftime(when, sizeof when, "%b %d, %Y  %H:%M", &local);
  return shown(name) + "   " + std::to_string(info.st_size) + " bytes   " + when;
}

// The names chosen so far in the dialogs of each history list (the history of their name
// lines).
std::vector<std::string>& nameHistory(int list) {
  static std::map<int, std::vector<std::string>> names;
  return names[list];
}

void remember(int list, const std::string& name) {
  std::vector<std::string>& names = nameHistory(list);
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The modal dialogs here end with a command of their own.
class ChoiceDialog : public finalcut::FDialog {
 public:
  using finalcut::FDialog::FDialog;
  void finish(bool accepted) { done(accepted ? ResultCode::Accept : ResultCode::Reject); }
};

class TStoryFileDialog final : public ChoiceDialog {
 public:
  TStoryFileDialog(const StoryFileDialogLook& look, int storyType,
                   const std::function<DialogStep(StoryFileChoice&)>& check)
      : ChoiceDialog(TQuillApp::dialogParent()),
        check_(check),
        historyList_(look.historyList),
        directory_(currentDirectory()),
        wildcard_(look.wildcard),
        name_(this),
        history_(this, &name_, widgets::TCombo::kNoTransfer, nameHistory(look.historyList)),
        files_(this),
        where_(this),
        about_(this),
        action_(finalcut::FString{std::string(look.action)}, this),
        help_(finalcut::FString{"&Help"}, this),
        cancel_(finalcut::FString{look.storyType ? "Cancel" : "&Cancel"}, this) {
    setText(finalcut::FString{std::string(look.title)});
    setModal();
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - 54) / 2);
    // A row below the menu bar where there is room; on a short screen one row higher, so that
    // less of the dialog falls off the bottom.
    const int y = getDesktopHeight() >= 21 ? 2 : 1;
    setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{54, 19});
    name_.setLabelText(finalcut::FString{std::string(look.label)});
    name_.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
    name_.setGeometry(finalcut::FPoint{3, 3}, finalcut::FSize{28, 1});
    name_.setMaxLength(PATH_MAX - 1);  // a typed path is never cut
    history_.setGeometry(finalcut::FPoint{31, 3}, finalcut::FSize{3, 1});
    files_.setGeometry(finalcut::FPoint{3, 6}, finalcut::FSize{31, 9});
    files_.setText(finalcut::FString{"Files"});
    where_.setGeometry(finalcut::FPoint{2, 16}, finalcut::FSize{50, 1});
    about_.setGeometry(finalcut::FPoint{2, 17}, finalcut::FSize{50, 1});
    // The new-story dialog stacks its buttons three rows apart; the file-management dialogs
    // keep Cancel apart from the action.
    const int column = look.storyType ? 37 : 35;
    const std::size_t width = look.storyType ? 12 : 11;
    action_.setGeometry(finalcut::FPoint{column, 3}, finalcut::FSize{width, 1});
    if (look.storyType) {
      cancel_.setGeometry(finalcut::FPoint{column, 6}, finalcut::FSize{width, 1});
      help_.setGeometry(finalcut::FPoint{column, 9}, finalcut::FSize{width, 1});
      types_ = std::make_unique<finalcut::FButtonGroup>(finalcut::FString{"Story &Type"}, this);
      types_->setGeometry(finalcut::FPoint{36, 11}, finalcut::FSize{16, 4});
      screenplay_ = std::make_unique<widgets::TDialogRadioButton>(finalcut::FString{"Screenplay"},
                                                                  types_.get());
      novel_ =
          std::make_unique<widgets::TDialogRadioButton>(finalcut::FString{"Novel"}, types_.get());
      screenplay_->setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{13, 1});
      novel_->setGeometry(finalcut::FPoint{1, 2}, finalcut::FSize{13, 1});
      (storyType == 1 ? *novel_ : *screenplay_).setChecked();
    } else {
      help_.setGeometry(finalcut::FPoint{column, 6}, finalcut::FSize{width, 1});
      cancel_.setGeometry(finalcut::FPoint{column, 10}, finalcut::FSize{width, 1});
    }
    action_.addCallback("clicked", [this] { accept(); });
    name_.addCallback("activate", [this] { accept(); });
    files_.addCallback("clicked", [this] { chooseListed(); });
    files_.addCallback("row-changed", [this] { showHighlighted(); });
    cancel_.addCallback("clicked", [this] { finish(false); });
    help_.addCallback("clicked", [] {
      if (TQuillApp* app = TQuillApp::instance()) app->showHelp();
    });
    for (finalcut::FWidget* w : controls()) help().set(*w, look.helpContext);
    relist();
    name_.setFocus();
  }

  ~TStoryFileDialog() override {
    for (const finalcut::FWidget* w : controls()) help().forget(*w);
  }

  StoryFileChoice choice() const { return choice_; }

 private:
  // Enter where no control takes it (on the story type) presses the default button.
  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (finalcut::isEnterKey(ev->key())) {
      ev->accept();
      accept();
      return;
    }
    ChoiceDialog::onKeyPress(ev);
  }

  // The application's help contexts, or the dialog's own where no application runs.
  widgets::HelpContexts& help() {
    TQuillApp* app = TQuillApp::instance();
    return app ? static_cast<widgets::HelpContexts&>(app->helpContexts()) : own_help_;
  }

  std::vector<finalcut::FWidget*> controls() {
    std::vector<finalcut::FWidget*> all{&name_, &files_, &action_, &help_, &cancel_};
    if (types_) all.insert(all.end(), {types_.get(), screenplay_.get(), novel_.get()});
    return all;
  }

  // Reads the directory again; the name line shows the wildcard, selected, to be typed over.
  void relist() {
    listing_ = listForDialog(directory_, wildcard_);
    files_.clear();
    for (const std::string& d : listing_.directories)
      files_.insert(finalcut::FString{shown(d) + "/"});
    for (const std::string& f : listing_.files) files_.insert(finalcut::FString{shown(f)});
    where_.setText(finalcut::FString{shown(joinPath(directory_, wildcard_, ""))});
    listed_.clear();
    about_.setText(finalcut::FString{});
    name_.setText(finalcut::FString{wildcard_});
    name_.selectAll(true);
    redraw();
  }

  // The listed entry under the bar: its index among the directories, then the files.
  std::optional<std::pair<bool, std::string>> highlighted() const {
    if (files_.getCount() == 0) return std::nullopt;
    const std::size_t i = files_.currentItem() - 1;
    if (i < listing_.directories.size()) return std::pair{true, listing_.directories[i]};
    const std::size_t f = i - listing_.directories.size();
    if (f < listing_.files.size()) return std::pair{false, listing_.files[f]};
    return std::nullopt;
  }

  void showHighlighted() {
    const auto entry = highlighted();
    if (!entry) return;
    if (!entry->first) {
      putListedName(entry->second);
      name_.selectAll(false);
      name_.redraw();
    }
    about_.setText(finalcut::FString{fileInformation(directory_, entry->second)});
    about_.redraw();
  }

  void chooseListed() {
    const auto entry = highlighted();
    if (!entry) return;
    if (entry->first) {
      changeDirectory(joinPath(directory_, entry->second, ""));
      return;
    }
    putListedName(entry->second);
    accept();
  }

  // The name line shows a listed name as it is drawn; choosing it takes the real one.
  void putListedName(const std::string& name) {
    listed_ = name;
    name_.setText(finalcut::FString{shown(name)});
  }

  void changeDirectory(const std::string& path) {
    directory_ = normalDirectory(path);
    relist();
    files_.setFocus();
  }

  void accept() {
    std::string name = name_.getText().toString();
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    // A name chosen from the list is that file, whatever characters it holds.
    const TypedName target =
        !listed_.empty() && name == shown(listed_)
            ? TypedName{TypedNameKind::File, directory_, {}, joinPath(directory_, listed_, "")}
            : resolveTypedName(directory_, name, wildcard_);
    switch (target.kind) {
      case TypedNameKind::Nothing:
        return;
      case TypedNameKind::NoDirectory:
        if (TQuillApp* app = TQuillApp::instance())
          app->prompter().error("Invalid directory: " + shown(target.directory));
        name_.selectAll(true);
        name_.setFocus();
        redraw();
        return;
      case TypedNameKind::List:
        directory_ = target.directory;
        wildcard_ = target.wildcard;
        relist();
        return;
      case TypedNameKind::File:
        break;
    }
    remember(historyList_, name);
    history_.list()->insert(name);
    choice_ = StoryFileChoice{target.path, novel_ && novel_->isChecked() ? 1 : 0};
    switch (check_(choice_)) {
      case DialogStep::End:
        finish(true);
        return;
      case DialogStep::Refresh:
        relist();
        break;
      case DialogStep::Stay:
        name_.selectAll(true);
        break;
    }
    name_.setFocus();
    redraw();
  }

  const std::function<DialogStep(StoryFileChoice&)>& check_;
  int historyList_;
  HelpContextTable own_help_;
  std::string directory_;
  std::string wildcard_;
  DirectoryListing listing_;
  std::string listed_;  // the listed name last put into the name line
  widgets::TCInputLine name_;
  widgets::TCombo history_;
  finalcut::FListBox files_;
  finalcut::FLabel where_;
  finalcut::FLabel about_;
  finalcut::FButton action_;
  finalcut::FButton help_;
  finalcut::FButton cancel_;
  std::unique_ptr<finalcut::FButtonGroup> types_;
  std::unique_ptr<finalcut::FRadioButton> screenplay_;
  std::unique_ptr<finalcut::FRadioButton> novel_;
  StoryFileChoice choice_;
};

// The story type dialog's data: the index of the chosen type.
struct StoryTypeForm {
  int storyType = 0;
};
const widgets::DataBinding<StoryTypeForm> kStoryTypeFields{
    {"storyType", &StoryTypeForm::storyType}};

}  // namespace

WorkingDirectoryScope::WorkingDirectoryScope(const std::string& dir)
    : previous_(currentDirectory()) {
  if (!dir.empty()) (void)::chdir(dir.c_str());
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
  if (!previous_.empty()) (void)::chdir(previous_.c_str());
}

std::optional<StoryFileChoice> runStoryFileDialog(
    const StoryFileDialogLook& look, int storyType,
    const std::function<DialogStep(StoryFileChoice&)>& check) {
  TStoryFileDialog dialog(look, storyType, check);
  if (dialog.exec() != finalcut::FDialog::ResultCode::Accept) return std::nullopt;
  return dialog.choice();
}

std::optional<int> runStoryTypeDialog(const ResourceFile& resources, int storyType) {
  TQuillApp* app = TQuillApp::instance();
  if (!app) return std::nullopt;
  const ShellDialogKit kit(&resources, app->helpContexts(), app->prompter(), app->bus(),
                           TQuillApp::dialogParent());
  const auto dialog = widgets::buildDialog(kit.kit(), resource::kNewStoryTypeDialog);
  if (!dialog) return std::nullopt;
  StoryTypeForm form{storyType};
  kStoryTypeFields.load(form, dialog->fields());
  dialog->focusStart();  // the keyboard starts on the chosen type
  if (dialog->runModal() != command::kOk) return std::nullopt;
  kStoryTypeFields.store(form, dialog->fields());
  return form.storyType;
}

}  // namespace quill::ui
