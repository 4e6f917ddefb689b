// The change-directory box.
#include "app/ui/change_directory.h"

#include <unistd.h>

#include <cstdlib>

#include "app/file_set.h"

namespace quill::ui {

namespace {

constexpr int kEnterPathContext = 2036;  // "Enter drive and/or directory path"

std::string workingDirectory() {
  const std::string dir = currentDirectory();
  return dir.empty() ? std::string("/") : dir;
}

class ChangeDirectoryBox final : public finalcut::FDialog {
 public:
  ChangeDirectoryBox(finalcut::FWidget* parent, widgets::HelpContexts& help)
      : finalcut::FDialog(parent),
        help_(help),
        now_(this),
        line_(this),
        ok_("&OK", this),
        cancel_("Cancel", this) {
    setText("Change Directory");
    setModal();
    setShadow();
    const std::size_t width = 60;
    const int x = 1 + std::max(0, (int(getDesktopWidth()) - int(width)) / 2);
    const int y = 1 + std::max(0, (int(getDesktopHeight()) - 9) / 2);
    setGeometry(finalcut::FPoint{x, y}, finalcut::FSize{width, 9});
    // The line starts empty (a typed key would only add to a path shown in it).
    now_.setText(finalcut::FString{"Now: " + workingDirectory()});
    now_.setGeometry(finalcut::FPoint{2, 1}, finalcut::FSize{width - 6, 1});
    line_.setLabelText("Directory &name");
    line_.setLabelOrientation(finalcut::FLineEdit::LabelOrientation::Above);
    line_.setGeometry(finalcut::FPoint{2, 3}, finalcut::FSize{width - 6, 1});
    // Far beyond any path: the library's line swallows keys once it is full.
    line_.setMaxLength(8192);
    help_.set(line_, kEnterPathContext);
    ok_.setGeometry(finalcut::FPoint{int(width) / 2 - 14, 5}, finalcut::FSize{10, 1});
    cancel_.setGeometry(finalcut::FPoint{int(width) / 2 + 2, 5}, finalcut::FSize{10, 1});
    ok_.addCallback("clicked", [this] { done(ResultCode::Accept); });
    cancel_.addCallback("clicked", [this] { done(ResultCode::Reject); });
    line_.addCallback("activate", [this] { done(ResultCode::Accept); });
    line_.setFocus();
  }
  ~ChangeDirectoryBox() override { help_.forget(line_); }

  std::string typed() const { return line_.getText().toString(); }

 private:
  widgets::HelpContexts& help_;
  finalcut::FLabel now_;
  finalcut::FLineEdit line_;
  finalcut::FButton ok_;
  finalcut::FButton cancel_;
};

}  // namespace

std::string directoryTarget(const std::string& typed, const std::string& current,
                            const std::string& home) {
  std::string path = typed;
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
  while (!path.empty() && (path.front() == ' ' || path.front() == '\t')) path.erase(0, 1);
  if (path.empty()) return path;
  if (path == "~" || path.rfind("~/", 0) == 0) return home + path.substr(1);
  if (path.front() == '/') return path;
  return current + (current.empty() || current.back() != '/' ? "/" : "") + path;
}

bool changeDirectory(finalcut::FWidget* parent, Prompter& prompter, widgets::HelpContexts& help) {
  std::string typed;
  {
    ChangeDirectoryBox box(parent, help);
    if (box.exec() != finalcut::FDialog::ResultCode::Accept) return false;
    typed = box.typed();
  }
  const char* home = std::getenv("HOME");
  const std::string target = directoryTarget(typed, workingDirectory(), home ? home : "");
  if (target.empty()) return false;
  if (::chdir(target.c_str()) != 0) {
    prompter.error("Invalid directory: " + target);
    return false;
  }
  return true;
}

}  // namespace quill::ui
