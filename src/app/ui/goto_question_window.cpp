// The Goto Question window.
#include "app/ui/goto_question_window.h"

#include <algorithm>

#include "app/save_block.h"
#include "app/ui/desk.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/question_window.h"
#include "app/ui/quill_app.h"
#include "base/notice_numbers.h"
#include "questions/session.h"
#include "widgets/glyphs.h"
#include "widgets/text_width.h"

namespace quill::ui {
namespace {

// The one open window, or null. open() sets it; closing or destroying the window clears it.
TGotoQuestionWindow* instance = nullptr;
constexpr int kMinimumWidth = 24;
constexpr int kMinimumHeight = 8;

// Desk-relative bounds of the window, kept from one opening to the next.
Bounds remembered{0, 0, 42, 16};

}  // namespace

// Byte 251 is replaced only after the row is laid out to the width, because its UTF-8 form takes
// several bytes but one cell.
std::string gotoQuestionScreenRow(const questions::QuestionCatalogue& catalogue, int q, int width) {
  const std::string row = questions::gotoQuestionRow(catalogue, q, width);
  std::string shown;
  for (char c : row) {
    // The cast is needed where char is signed: the byte would read as -5 there and never match
    // 251.
    if (static_cast<unsigned char>(c) == 251)
      text::appendUtf8(glyph::kCp437[251], shown);
    else
      shown += c;
  }
  return shown;
}

TGotoQuestionWindow::TGotoQuestionWindow(finalcut::FWidget* parent,
                                         const questions::QuestionCatalogue& catalogue)
    : finalcut::FDialog(parent), catalogue_(catalogue), list_(this) {
  setText(finalcut::FString{"Goto Question"});
  setResizeable(true);
  setMinimumSize(finalcut::FSize{kMinimumWidth, kMinimumHeight});
  unsetShadow();
  list_.addCallback("clicked", [this] { choose(); });
  list_.addCallback("row-changed", [this] { followHelp(); });
}

TGotoQuestionWindow::~TGotoQuestionWindow() {
  // Tested first because onClose may already have cleared the pointer and open() may have set it
  // to a newer window.
  if (instance == this) instance = nullptr;
  // Done in the destructor's body, while the list member still exists.
  forgetHelpContext(list_);
}

// Reuses the open window if there is one; the catalogue is used only when a new one is created.
// Placement comes before fill(), which cuts the rows to the list's width.
void TGotoQuestionWindow::open(const questions::QuestionCatalogue& catalogue) {
  TQuillApp* app = TQuillApp::instance();
  if (!app) return;
  if (!instance) {
    instance = new TGotoQuestionWindow(&app->desktop(), catalogue);
    placeOnDesk(*instance, remembered, kMinimumWidth, kMinimumHeight, app->desktopArea());
    instance->fill();
    instance->show();
  }
  // The cursor starts on the question of the front question window.
  int q = 1;
  if (auto* front = dynamic_cast<TQuestionWindow*>(app->bus().deliver(notice::FrontQuestionWindow)))
    q = front->question();
  // List rows count from 1 like the questions, so the number is the row; the clamp keeps it within
  // the list.
  instance->list_.setCurrentItem(std::size_t(std::clamp(q, 1, questions::kQuestionCount)));
  instance->raiseWindow();
  instance->activateDialog();
  instance->list_.setFocus();
  // Called directly because the cursor may already be on that row, with no change to report.
  instance->followHelp();
  instance->redraw();
}

void TGotoQuestionWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  // A 42 by 16 window gets a 40 by 13 list. The lower bound of 4 keeps the unsigned subtractions
  // from wrapping.
  list_.setGeometry(finalcut::FPoint{1, 1},
                    finalcut::FSize{std::max<std::size_t>(getWidth(), 4) - 2,
                                    std::max<std::size_t>(getHeight(), 4) - 3});
}

void TGotoQuestionWindow::fill() {
  adjustSize();
  // Clearing the list loses the cursor, so its row is saved here and restored after the refill; an
  // empty list starts at row 1.
  const std::size_t current = list_.getCount() > 0 ? list_.currentItem() : 1;
  list_.clear();
  const int width = std::max(int(list_.getWidth()) - 2, 4);
  for (int q = 1; q <= questions::kQuestionCount; ++q)
    list_.insert(finalcut::FString{gotoQuestionScreenRow(catalogue_, q, width)});
  list_.setCurrentItem(std::min<std::size_t>(current, questions::kQuestionCount));
  list_.redraw();
}

void TGotoQuestionWindow::choose() {
  TQuillApp* app = TQuillApp::instance();
  if (!app || list_.getCount() == 0) return;
  // Sends the question's number, counted from 1.
  app->bus().notify(notice::GotoQuestion, std::intptr_t(list_.currentItem()));
}

void TGotoQuestionWindow::followHelp() {
  if (list_.getCount() == 0) return;
  // The help lookup counts questions from 0, so row 1 is passed as 0.
  setHelpContext(list_, questions::gotoQuestionHelpContext(catalogue_.storyType(),
                                                           int(list_.currentItem()) - 1));
}

bool TGotoQuestionWindow::onNotice(int number, std::intptr_t info) {
  switch (number) {
    case notice::StoryClosing:
      close();
      return false;
    case notice::IsGotoQuestionOpen: {
      TQuillApp* app = TQuillApp::instance();
      // The info is either a DeskRecord to store the bounds in or zero, when the sender only asks
      // whether the window is open.
      if (auto* desk = reinterpret_cast<DeskRecord*>(info); desk && app)
        desk->setGotoBounds(deskBoundsOf(*this, app->desktopArea()));
      return true;
    }
    case notice::AnsweredFlagsChanged:
      // The rows are built anew, since their text is made only in fill().
      fill();
      return false;
    default:
      return false;
  }
}

void TGotoQuestionWindow::onClose(finalcut::FCloseEvent* ev) {
  // The bounds are read while the window still has its place, and the next open() uses them.
  if (TQuillApp* app = TQuillApp::instance()) remembered = deskBoundsOf(*this, app->desktopArea());
  if (instance == this) instance = nullptr;
  ev->accept();
}

}  // namespace quill::ui
