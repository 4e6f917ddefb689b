// Loading, saving and the close questions of the file editor.
#include "widgets/ui/file_editor.h"

#include <sys/stat.h>

#include "widgets/memo_text.h"

namespace quill::editor {
namespace {

// True when the text has line breaks and every one is CR LF.
bool allCrLf(const std::string& bytes) {
  bool any = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i == 0 || bytes[i - 1] != '\r') return false;
    any = true;
  }
  return any;
}

std::string withoutCrBeforeLf(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += bytes[i];
  return out;
}

}  // namespace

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
  const bool big = st.st_size > (1 << 20);
  if (big) reportProgress(0, 568, 0, static_cast<long>(st.st_size));
  std::string bytes;
  const bool ok = readFileBytes(path, bytes);
  if (big) reportProgress(4, 568, static_cast<long>(bytes.size()), static_cast<long>(st.st_size));
  if (!ok) return false;
  crlf_ = allCrLf(bytes);
  model_.setText(crlf_ ? withoutCrBeforeLf(bytes) : bytes);
  rememberDiskState();
  refresh();
  return true;
}

std::string TVMFileEditor::fileBytes() const {
  return crlf_ ? text::withCrLf(model_.text()) : model_.text();
}

bool TVMFileEditor::save() {
  if (fileName_.empty()) return saveAs();
  const std::string bytes = fileBytes();
  const bool big = bytes.size() > (1u << 20);
  if (big) reportProgress(0, 525, 0, static_cast<long>(bytes.size()));
  const bool ok = writeFileBytes(fileName_, bytes);
  if (big) reportProgress(4, 525, static_cast<long>(bytes.size()), static_cast<long>(bytes.size()));
  if (!ok) return false;
  model_.clearModified();
  rememberDiskState();
  refresh();
  return true;
}

bool TVMFileEditor::saveAs() {
  DialogRequest request;
  request.number = kSaveAs;
  request.text = fileName_;
  if (requestDialog(request) == kCmCancel || request.answer.empty()) return false;
  const std::string previous = fileName_;
  fileName_ = request.answer;
  if (save()) return true;
  fileName_ = previous;
  return false;
}

bool TVMFileEditor::valid() {
  if (!model_.modified() || isClipboard()) return true;
  DialogRequest request;
  request.number = fileName_.empty() ? kSaveUntitled : kSaveModified;
  request.text = fileName_;
  const int answer = requestDialog(request);
  if (answer == kCmYes) return save();
  return answer == kCmNo;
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
  if (::stat(fileName_.c_str(), &st) != 0 || size_ < 0) return;
  if (st.st_mtime == mtime_ && st.st_size == size_) return;
  checking_ = true;
  rememberDiskState();  // ask once per change
  DialogRequest request;
  request.number = kFileChangedOnDisk;
  request.text = fileName_;
  if (requestDialog(request) == kCmYes) load(fileName_);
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
