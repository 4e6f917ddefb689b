// The Goto Question window.
#include "questions/ui/goto_question_window.h"

#include <algorithm>

#include "base/notice_numbers.h"
#include "questions/session.h"
#include "questions/ui/question_window.h"
#include "widgets/glyphs.h"
#include "widgets/text_width.h"

namespace quill::ui {
namespace {

constexpr int kMinimumWidth = 24;
constexpr int kMinimumHeight = 8;

// Where host.places keeps the window's desk-relative bounds from one opening to the next, and
// where it first opens.
constexpr std::string_view kPlace = "GotoQuestion";
constexpr widgets::WindowBounds kFirstPlace{0, 0, 42, 16};

Bounds storedBounds(const widgets::WindowBounds& b) {
  return Bounds{std::int16_t(b.left), std::int16_t(b.top), std::int16_t(b.right),
                std::int16_t(b.bottom)};
}

}  // namespace

// The row is fitted to width first and the mark replaced afterwards. Its glyph can take several
// UTF-8 bytes, so the result may hold more bytes than width without taking more columns.
std::string gotoQuestionScreenRow(const questions::QuestionCatalogue& catalogue, int q, int width) {
  const std::string row = questions::gotoQuestionRow(catalogue, q, width);
  std::string shown;
  for (char c : row) {
    if (static_cast<unsigned char>(c) == 251)
      text::appendUtf8(glyph::kCp437[251], shown);
    else
      shown += c;
  }
  return shown;
}

TGotoQuestionWindow::TGotoQuestionWindow(const widgets::ToolHost& host,
                                         const questions::QuestionCatalogue& catalogue)
    : finalcut::FDialog(&host.desk.desktop()), host_(host), catalogue_(catalogue), list_(this) {
  setText(finalcut::FString{"Goto Question"});
  setResizeable(true);
  setMinimumSize(finalcut::FSize{kMinimumWidth, kMinimumHeight});
  unsetShadow();
  list_.addCallback("clicked", [this] { choose(); });
  list_.addCallback("row-changed", [this] { followHelp(); });
}

// The help entry is keyed by the list, so it goes here, while the member list_ still exists.
TGotoQuestionWindow::~TGotoQuestionWindow() { host_.kit.help.forget(list_); }

void TGotoQuestionWindow::open(const widgets::ToolHost& host,
                               const questions::QuestionCatalogue& catalogue) {
  // The open one answers its is-it-open notice.
  auto* window = dynamic_cast<TGotoQuestionWindow*>(host.bus.deliver(notice::IsGotoQuestionOpen));
  // A window that is closed but not yet deleted no longer answers, so a new one is made beside it.
  if (!window) {
    window = new TGotoQuestionWindow(host, catalogue);
    // Placed before fill(), which fits the rows to the list's width.
    placeOnDesk(*window, storedBounds(host.places.get(kPlace, kFirstPlace)), kMinimumWidth,
                kMinimumHeight, host.desk.desktopArea());
    window->fill();
    window->show();
  }
  // The cursor starts on the question of the front question window.
  int q = 1;
  if (auto* front = dynamic_cast<TQuestionWindow*>(host.bus.deliver(notice::FrontQuestionWindow)))
    q = front->question();
  window->list_.setCurrentItem(std::size_t(std::clamp(q, 1, questions::kQuestionCount)));
  window->raiseWindow();
  window->activateDialog();
  window->list_.setFocus();
  // Called directly, so the help is right even if setting the row raised no row-changed callback.
  window->followHelp();
  window->redraw();
}

void TGotoQuestionWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  // A window of 42 by 16 gets a list of 40 by 13. Sizes are unsigned, so the floor of 4 keeps the
  // subtractions from wrapping and leaves at least 2 by 1.
  list_.setGeometry(finalcut::FPoint{1, 1},
                    finalcut::FSize{std::max<std::size_t>(getWidth(), 4) - 2,
                                    std::max<std::size_t>(getHeight(), 4) - 3});
}

void TGotoQuestionWindow::fill() {
  adjustSize();
  // Read before clear() drops the rows, so a refill after an answer keeps the writer's place; the
  // first fill starts at row 1.
  const std::size_t current = list_.getCount() > 0 ? list_.currentItem() : 1;
  list_.clear();
  const int width = std::max(int(list_.getWidth()) - 2, 4);
  // Rows go in by question number, so the list's row, counted from 1, is the question itself.
  // open(), choose() and followHelp() rely on this.
  for (int q = 1; q <= questions::kQuestionCount; ++q)
    list_.insert(finalcut::FString{gotoQuestionScreenRow(catalogue_, q, width)});
  list_.setCurrentItem(std::min<std::size_t>(current, questions::kQuestionCount));
  list_.redraw();
}

void TGotoQuestionWindow::choose() {
  if (list_.getCount() == 0) return;
  // The info is the question number itself, not a pointer. The window stays open for another
  // choice.
  host_.bus.notify(notice::GotoQuestion, std::intptr_t(list_.currentItem()));
}

void TGotoQuestionWindow::followHelp() {
  // The help context is asked for with a question counted from 0, hence row 1 passes 0.
  if (list_.getCount() == 0) return;
  host_.kit.help.set(list_, questions::gotoQuestionHelpContext(catalogue_.storyType(),
                                                               int(list_.currentItem()) - 1));
}

// Returning true makes this window the answer that open() gets back from the bus, so only the
// is-it-open notice does so; the others are acted on and return false.
bool TGotoQuestionWindow::onNotice(int number, std::intptr_t info) {
  if (closed_) return false;  // closed, waiting for the library to delete it
  switch (number) {
    case notice::StoryClosing:
      close();
      return false;
    case notice::IsGotoQuestionOpen:
      if (auto* desk = reinterpret_cast<DeskRecord*>(info))
        desk->setGotoBounds(deskBoundsOf(*this, host_.desk.desktopArea()));
      return true;
    case notice::AnsweredFlagsChanged:
      fill();
      return false;
    default:
      return false;
  }
}

void TGotoQuestionWindow::onClose(finalcut::FCloseEvent* ev) {
  // Every accepted close passes here, also the one for a closing story, so the bounds are taken
  // while the window still has them.
  const Bounds b = deskBoundsOf(*this, host_.desk.desktopArea());
  host_.places.remember(kPlace, widgets::WindowBounds{b.left, b.top, b.right, b.bottom});
  closed_ = true;
  ev->accept();
}

}  // namespace quill::ui
