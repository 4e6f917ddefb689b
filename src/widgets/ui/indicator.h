// TVMIndicator: the position indicator in an edit window's bottom frame: line and column
// of the cursor, and a star while the text is modified.
#pragma once

#include <final/final.h>

#include <cstddef>

namespace quill::editor {

class TVMIndicator : public finalcut::FWidget {
 public:
  explicit TVMIndicator(finalcut::FWidget* parent = nullptr);
  // Shows the values; redraws only when they changed.
  void setValue(std::size_t line, std::size_t column, bool modified);

 protected:
  void draw() override;

 private:
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  bool modified_ = false;
};

}  // namespace quill::editor
