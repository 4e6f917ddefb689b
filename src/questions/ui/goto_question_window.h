// TGotoQuestionWindow: the list of the 72 questions with a check mark at each answered one.
// Enter or a double click sends the question windows to the chosen question (notice 239).
// One at a time; it remembers where it was.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>

#include "questions/catalogue.h"
#include "widgets/ui/desk_geometry.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/tool_host.h"

namespace quill::ui {

// The row of question q as the list draws it: the check mark byte 251 becomes its glyph.
std::string gotoQuestionScreenRow(const questions::QuestionCatalogue& catalogue, int q, int width);

class TGotoQuestionWindow final : public finalcut::FDialog,
                                  public NoticeReceiver,
                                  public KeepsPlaceOnArrange {
 public:
  // `host` and `catalogue` outlive the window.
  TGotoQuestionWindow(const widgets::ToolHost& host, const questions::QuestionCatalogue& catalogue);
  ~TGotoQuestionWindow() override;

  // Shows the one Goto Question window (opening it at its remembered bounds when none is open)
  // and selects it.
  static void open(const widgets::ToolHost& host, const questions::QuestionCatalogue& catalogue);

  // 181 closes it; 250 is answered (with its bounds, when the info is a DeskRecord*); 301
  // redraws the rows.
  bool onNotice(int number, std::intptr_t info) override;

 protected:
  void onClose(finalcut::FCloseEvent* ev) override;
  void adjustSize() override;

 private:
  void fill();
  void choose();
  void followHelp();

  const widgets::ToolHost& host_;
  const questions::QuestionCatalogue& catalogue_;
  finalcut::FListBox list_;
  bool closed_ = false;
};

}  // namespace quill::ui
