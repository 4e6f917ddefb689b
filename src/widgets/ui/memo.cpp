// Data transfer and the stored-length check of the memo control.
#include "widgets/ui/memo.h"

#include <algorithm>

namespace quill::editor {

MemoData MemoData::forFill(std::string text) {
  MemoData data;
  data.length = static_cast<std::uint16_t>(std::min<std::size_t>(text.size() + 1, 0xFFFF));
  data.text = std::move(text);
  return data;
}

TVMMemo::TVMMemo(finalcut::FWidget* parent) : TVMEditor(parent) {}

void TVMMemo::getData(MemoData& data) const {
  data.text = model_.memoText();
  data.length = static_cast<std::uint16_t>(std::min<std::size_t>(data.text.size(), 0xFFFF));
}

void TVMMemo::setData(const MemoData& data) {
  // length counts the terminating zero; a record without one (length 0) means the text.
  std::string_view text = data.text;
  if (data.length > 0 && static_cast<std::size_t>(data.length - 1) < text.size())
    text = text.substr(0, data.length - 1);
  model_.setViewSize(std::max<std::size_t>(getWidth(), 1), std::max<std::size_t>(getHeight(), 1));
  model_.setMemoText(text);
  model_.clearModified();
  refresh();
}

bool TVMMemo::valid() {
  if (model_.fitsStoredLength()) return true;
  setFocus();
  DialogRequest request;
  request.number = kKitMessage;
  request.text = "Memo text is too long to store";
  requestDialog(request);
  return false;
}

}  // namespace quill::editor
