// A window's place on the desk as a story keeps it, and what windows add to the story's desk
// state while it is gathered. The story files gather it into the save block; the windows
// that belong to it answer the notices that carry a DeskRecord.
#pragma once

#include <cstdint>

namespace quill {

// Bounds relative to the desktop area's top-left cell, in cells: right and bottom are one
// past the window. 16-bit, as the save block stores them.
struct Bounds {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Bounds&) const = default;
};

// The info of notices 245 (question windows and the notepad add themselves) and 250 (the
// Goto Question window tells its bounds, answering that it is open; a null info only asks).
class DeskRecord {
 public:
  virtual ~DeskRecord() = default;
  // A question window on `question`; false, with nothing recorded, when four are recorded.
  virtual bool addQuestionWindow(int question, Bounds bounds) = 0;
  virtual void setGotoBounds(Bounds bounds) = 0;
  // The notepad is open at `bounds`.
  virtual void setNotepadBounds(Bounds bounds) = 0;
};

}  // namespace quill
