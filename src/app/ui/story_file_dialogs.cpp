// The story file dialogs and the working-directory scope of the story file commands.
#include "app/ui/story_file_dialogs.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <vector>

#include "app/resource_file.h"
#include "app/resource_names.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/quill_app.h"

namespace quill::ui {
namespace {

constexpr int kHelpNewStory = 2059;

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool endsWithSto(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".sto";
}

std::vector<std::string> storyNames() {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(".")) {
    while (const dirent* entry = ::readdir(dir))
      if (endsWithSto(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

finalcut::FWidget* dialogParent() {
  TQuillApp* app = TQuillApp::instance();
  return app ? &app->desktop() : nullptr;
}

// The modal dialogs here end with a command of their own.
class ChoiceDialog : public finalcut::FDialog {
 public:
  using finalcut::FDialog::FDialog;
  void finish(bool accepted) { done(accepted ? ResultCode::Accept : ResultCode::Reject); }
};

class TStoryFileDialog final : public ChoiceDialog {
 public:
  TStoryFileDialog(std::string_view title, int storyType,
                   const std::function<bool(std::string&)>& check)
      : ChoiceDialog(dialogParent()),
        check_(check),
        name_(this),
        files_(this),
        types_(finalcut::FString{"Story &Type"}, this),
        screenplay_(finalcut::FString{"Screenplay"}, &types_),
        novel_(finalcut::FString{"Novel"}, &types_),
        new_(finalcut::FString{"&New"}, this),
        cancel_(finalcut::FString{"Cancel"}, this),
        help_(finalcut::FString{"&Help"}, this) {
    setText(finalcut::FString{std::string(title)});
    setModal();
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - 54) / 2);
    setGeometry(finalcut::FPoint{x, 2}, finalcut::FSize{54, 19});
    name_.setLabelText(finalcut::FString{"Enter &Name"});
    name_.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
    name_.setGeometry(finalcut::FPoint{3, 3}, finalcut::FSize{30, 1});
    name_.setMaxLength(79);
    files_.setGeometry(finalcut::FPoint{3, 6}, finalcut::FSize{31, 9});
    files_.setText(finalcut::FString{"Files"});
    for (const std::string& n : storyNames()) files_.insert(finalcut::FString{n});
    types_.setGeometry(finalcut::FPoint{36, 11}, finalcut::FSize{16, 4});
    screenplay_.setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{13, 1});
    novel_.setGeometry(finalcut::FPoint{1, 2}, finalcut::FSize{13, 1});
    (storyType == 1 ? novel_ : screenplay_).setChecked();
    new_.setGeometry(finalcut::FPoint{37, 3}, finalcut::FSize{12, 1});
    cancel_.setGeometry(finalcut::FPoint{37, 6}, finalcut::FSize{12, 1});
    help_.setGeometry(finalcut::FPoint{37, 9}, finalcut::FSize{12, 1});
    new_.addCallback("clicked", [this] { accept(); });
    name_.addCallback("activate", [this] { accept(); });
    files_.addCallback("clicked", [this] {
      name_.setText(files_.getItem(files_.currentItem()).getText());
      accept();
    });
    files_.addCallback("row-changed", [this] {
      if (files_.getCount() > 0) name_.setText(files_.getItem(files_.currentItem()).getText());
      name_.redraw();
    });
    cancel_.addCallback("clicked", [this] { finish(false); });
    help_.addCallback("clicked", [] {
      if (TQuillApp* app = TQuillApp::instance()) app->showHelp();
    });
    for (finalcut::FWidget* w :
         std::initializer_list<finalcut::FWidget*>{&name_, &files_, &new_, &cancel_, &help_})
      setHelpContext(*w, kHelpNewStory);
    name_.setFocus();
  }

  ~TStoryFileDialog() override {
    for (const finalcut::FWidget* w :
         std::initializer_list<const finalcut::FWidget*>{&name_, &files_, &new_, &cancel_, &help_})
      forgetHelpContext(*w);
  }

  StoryFileChoice choice() const { return choice_; }

 private:
  void accept() {
    std::string name = name_.getText().toString();
    if (name.empty() || name.find_first_of("*?") != std::string::npos) return;
    std::string path = absoluteInWorkingDirectory(name);
    if (!check_(path)) {
      name_.setFocus();
      redraw();
      return;
    }
    choice_ = StoryFileChoice{path, novel_.isChecked() ? 1 : 0};
    finish(true);
  }

  const std::function<bool(std::string&)>& check_;
  finalcut::FLineEdit name_;
  finalcut::FListBox files_;
  finalcut::FButtonGroup types_;
  finalcut::FRadioButton screenplay_;
  finalcut::FRadioButton novel_;
  finalcut::FButton new_;
  finalcut::FButton cancel_;
  finalcut::FButton help_;
  StoryFileChoice choice_;
};

// A dialog built from a resource node that holds one RadioButtons and its buttons; the
// button of command 10 (OK) accepts, any other ends it.
class StoryTypeDialog final : public ChoiceDialog {
 public:
  StoryTypeDialog(const ResourceNode& node, int storyType) : ChoiceDialog(dialogParent()) {
    setText(finalcut::FString{std::string(node.text("title"))});
    setModal();
    const ResourceBounds b = node.bounds().value_or(ResourceBounds{0, 0, 40, 10});
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - b.width) / 2);
    const int y = 1 + std::max(0, (int(getDesktopHeight()) - b.height) / 2);
    setGeometry(finalcut::FPoint{x, y},
                finalcut::FSize{std::size_t(b.width), std::size_t(b.height)});
    for (const ResourceNode& child : node.children) build(child, storyType);
  }

  int storyType() const {
    for (std::size_t i = 0; i < radios_.size(); ++i)
      if (radios_[i]->isChecked()) return int(i);
    return 0;
  }

 private:
  static finalcut::FString label(std::string_view text) {
    std::string s(text);
    // The resource file marks hot letters with ~X~; the library uses &X.
    const auto first = s.find('~');
    if (first != std::string::npos) {
      s[first] = '&';
      const auto second = s.find('~', first);
      if (second != std::string::npos) s.erase(second, 1);
    }
    return finalcut::FString{s};
  }

  void build(const ResourceNode& child, int storyType) {
    const ResourceBounds b = child.bounds().value_or(ResourceBounds{1, 1, 10, 1});
    const finalcut::FPoint pos{b.x, b.y};
    const finalcut::FSize size{std::size_t(std::max(b.width, 1)),
                               std::size_t(std::max(b.height, 1))};
    if (child.kind == "RadioButtons") {
      group_ = std::make_unique<finalcut::FButtonGroup>(label(child.text("text")), this);
      group_->setGeometry(pos, size);
      int row = 1;
      for (const ResourceNode& item : child.children) {
        auto radio =
            std::make_unique<finalcut::FRadioButton>(label(item.text("text")), group_.get());
        radio->setGeometry(finalcut::FPoint{1, row++},
                           finalcut::FSize{std::size_t(std::max(b.width - 4, 4)), 1});
        radios_.push_back(std::move(radio));
      }
      if (!radios_.empty())
        radios_[std::size_t(std::clamp(storyType, 0, int(radios_.size()) - 1))]->setChecked();
    } else if (child.kind == "Button") {
      auto button = std::make_unique<finalcut::FButton>(label(child.text("text")), this);
      button->setGeometry(pos, finalcut::FSize{size.getWidth(), 1});
      const bool ok = child.integer("command") == 10;
      button->addCallback("clicked", [this, ok] { finish(ok); });
      buttons_.push_back(std::move(button));
    } else if (child.kind == "StaticText") {
      auto text = std::make_unique<finalcut::FLabel>(
          finalcut::FString{std::string(child.text("text"))}, this);
      text->setGeometry(pos, size);
      labels_.push_back(std::move(text));
    }
  }

  std::unique_ptr<finalcut::FButtonGroup> group_;
  std::vector<std::unique_ptr<finalcut::FRadioButton>> radios_;
  std::vector<std::unique_ptr<finalcut::FButton>> buttons_;
  std::vector<std::unique_ptr<finalcut::FLabel>> labels_;
};

}  // namespace

WorkingDirectoryScope::WorkingDirectoryScope(const std::string& dir)
    : previous_(currentDirectory()) {
  if (!dir.empty()) (void)::chdir(dir.c_str());
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
  if (!previous_.empty()) (void)::chdir(previous_.c_str());
}

std::string absoluteInWorkingDirectory(const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  std::string dir = currentDirectory();
  if (dir.empty()) return name;
  if (dir.back() != '/') dir += '/';
  return dir + name;
}

std::optional<StoryFileChoice> runStoryFileDialog(std::string_view title, int storyType,
                                                  const std::function<bool(std::string&)>& check) {
  TStoryFileDialog dialog(title, storyType, check);
  if (dialog.exec() != finalcut::FDialog::ResultCode::Accept) return std::nullopt;
  return dialog.choice();
}

std::optional<int> runStoryTypeDialog(const ResourceFile& resources, int storyType) {
  const ResourceNode* node = resources.find(resource::kNewStoryTypeDialog);
  if (!node) return std::nullopt;
  StoryTypeDialog dialog(*node, storyType);
  if (dialog.exec() != finalcut::FDialog::ResultCode::Accept) return std::nullopt;
  return dialog.storyType();
}

}  // namespace quill::ui
