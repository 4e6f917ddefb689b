// TVMFileEditor: an editor on a text file. Loads and saves the file's bytes unchanged
// (a file whose every line ends in CR LF is edited with plain line breaks and written back
// with CR LF), asks before losing changes, and notices a file changed on disk.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>

#include "widgets/ui/editor_view.h"

namespace quill::editor {

class TVMFileEditor : public TVMEditor {
 public:
  explicit TVMFileEditor(finalcut::FWidget* parent = nullptr);

  // Loads path. A file that does not exist yet gives an empty text under that name; a
  // file that cannot be read is reported (request 1) and false returned.
  bool load(const std::string& path);
  // Writes the text to its file (save as for an untitled editor); clears modified.
  bool save();
  // Asks for a name (request 18) and saves there.
  bool saveAs();
  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string name) { fileName_ = std::move(name); }

  // Before closing: a modified text asks whether to save it (requests 19 and 20). False
  // when the writer cancels or the save fails.
  bool valid();

  // When the file on disk differs from the one loaded, asks whether to reload it.
  void checkDiskChange();

  bool run(EditAction action) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;

 private:
  void rememberDiskState();
  std::string fileBytes() const;

  std::string fileName_;
  bool crlf_ = false;
  std::time_t mtime_ = 0;
  off_t size_ = -1;
  bool checking_ = false;
};

}  // namespace quill::editor
