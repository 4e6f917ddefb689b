// Loading, saving and the close questions of the file editor.
#include "widgets/ui/file_editor.h"

#include <sys/stat.h>

#include "widgets/text_file.h"

namespace quill::editor {
// Moves text between a named file and the editor's model, and asks before closing with unsaved
// edits or reloading a file changed outside. load() and save() record the file's time and size
// through rememberDiskState(), and checkDiskChange() compares the disk with that record when focus
// comes in. crlf_ is set on loading and used by fileBytes() on saving, which keeps the line-break
// style. An unnamed save() goes to saveAs(), which sets a name before it calls save() again.
TVMFileEditor::TVMFileEditor(finalcut::FWidget* parent) : TVMEditor(parent) {}

bool TVMFileEditor::load(const std::string& path) {
  fileName_ = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    model_.setText({});
    crlf_ = false;
    rememberDiskState();
    refresh();
    return true;  // a new file
  }
  std::string bytes;
  if (!readFileBytes(path, bytes)) return false;
  text::EditableText editable = text::fromFileBytes(std::move(bytes));
  crlf_ = editable.crlf;
  model_.setText(editable.text);
  rememberDiskState();
  refresh();
  return true;
}

std::string TVMFileEditor::fileBytes() const { return text::toFileBytes(model_.text(), crlf_); }

bool TVMFileEditor::save() {
  if (fileName_.empty()) return saveAs();
  if (!writeFileBytes(fileName_, fileBytes())) return false;
  model_.clearModified();
  // Without this the editor's own write would look like an outside change at the next focus-in.
  rememberDiskState();
  refresh();
  return true;
}

bool TVMFileEditor::saveAs() {
  DialogRequest request;
  request.number = kSaveAs;
  request.text = fileName_;
  if (requestDialog(request) == command::kCancel || request.answer.empty()) return false;
  const std::string previous = fileName_;
  fileName_ = request.answer;
  if (save()) return true;
  // The failed name is dropped, so the next save goes to the earlier file again.
  fileName_ = previous;
  return false;
}

bool TVMFileEditor::valid() {
  if (!model_.modified() || isClipboard()) return true;
  DialogRequest request;
  request.number = fileName_.empty() ? kSaveUntitled : kSaveModified;
  request.text = fileName_;
  const int answer = requestDialog(request);
  // Yes permits closing only if the save succeeds; after that, No is the one answer that still
  // permits it.
  if (answer == command::kYes) return save();
  return answer == command::kNo;
}

void TVMFileEditor::rememberDiskState() {
  struct stat st {};
  if (!fileName_.empty() && ::stat(fileName_.c_str(), &st) == 0) {
    mtime_ = st.st_mtime;
    size_ = st.st_size;
  } else {
    mtime_ = 0;
    size_ = -1;
  }
}

void TVMFileEditor::checkDiskChange() {
  if (fileName_.empty() || checking_) return;
  struct stat st {};
  // A negative size_ means no file was there when the state was recorded, so there is nothing to
  // compare.
  if (::stat(fileName_.c_str(), &st) != 0 || size_ < 0) return;
  // Either difference counts: growth from 120 to 125 bytes within one second leaves st_mtime
  // equal, but the size shows it.
  if (st.st_mtime == mtime_ && st.st_size == size_) return;
  // Keeps a focus-in during the question from asking it again.
  checking_ = true;
  rememberDiskState();  // ask once per change
  DialogRequest request;
  request.number = kFileChangedOnDisk;
  request.text = fileName_;
  if (requestDialog(request) == command::kYes) load(fileName_);
  checking_ = false;
}

bool TVMFileEditor::run(EditAction action) {
  if (action == EditAction::Save) return save();
  if (action == EditAction::SaveAs) return saveAs();
  return TVMEditor::run(action);
}

void TVMFileEditor::onFocusIn(finalcut::FFocusEvent* ev) {
  TVMEditor::onFocusIn(ev);
  checkDiskChange();
}

}  // namespace quill::editor
