// The point editor over an owner that is not a question window: what it loads, stores and
// tells its owner, what a failed store leaves, and where its scroll bar and indicator stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/notice_numbers.h"
#include "db/faulty_file.h"
#include "db/memory_file.h"
#include "db/record_store.h"
#include "db/story_records.h"
#include "kit_fixture.h"
#include "questions/ui/point_editor_window.h"

namespace quill::ui::testing {
namespace {

constexpr int kActOne = 39;  // a plot point list: its points are not characters' names

// Every command counts as enabled, but registering, posting or running one has no effect here. The
// tests therefore call the editor's own methods, such as save() and onControlCommand(), directly.
class NoCommands final : public widgets::CommandHost {
 public:
  void registerCommand(int, Handler) override {}
  void setCommandEnabled(int, bool) override {}
  bool commandEnabled(int) const override { return true; }
  void postCommand(int) override {}
  bool runCommand(int) override { return false; }
  void addIdleTask(std::function<void()>) override {}
  void addQuitCheck(std::function<bool()>) override {}
};

// Windows become children of the shared root, which is where windowsOf() looks for them and where
// the fixture's destructor deletes those left open.
class RootDesk final : public widgets::DeskHost {
 public:
  finalcut::FWidget& desktop() override { return rootWidget(); }
  CellRect desktopArea() const override { return {1, 1, 80, 23}; }
  unsigned modalDialogs() const override { return 0; }
};

// One unchanging instant, so that no result depends on when the test runs.
class FixedClock final : public Clock {
 public:
  std::time_t now() const override { return 1700000000; }
};

// An act list as the outline would keep it: entries, and what the editor told it.
class FakeList final : public PointListOwner {
 public:
  int listQuestion() const override { return kActOne; }
  const std::vector<questions::ListEntry>& entries() const override { return points; }
  void focusEntry(int index) override { focused = index; }
  // Updates the entry as well as recording the call, since entries() hands out this same vector
  // and has to show the new text. The index is not checked: it must be a position in points, not a
  // point's id.
  void entryStored(int index, const std::string& text) override {
    stored.emplace_back(index, text);
    points[std::size_t(index)].text = text;
  }
  void entryEdited() override { ++edits; }

  std::vector<questions::ListEntry> points;
  std::vector<std::pair<int, std::string>> stored;
  // Stays -1 until focusEntry() is called, as 0 is a real position.
  int focused = -1;
  int edits = 0;
};

class PointEditor : public KitFixture {
 protected:
  // Puts the same two points in the store and in the list, in the same order: position 0 is id 7,
  // position 1 is id 8. The table must be created before a point can be added. The resource text
  // is there because the base fixture needs some that parses.
  PointEditor()
      : KitFixture("Dialog Unused bounds=\"0 0 10 5\" {\n}\n"),
        faults_(files_),
        set_(faults_, clock_),
        host_{commands_, desk_, kit_, places_, bus_, prompter_, progress_, clock_} {
    EXPECT_EQ(set_.create(db::kStoryDb, "story.sto", true), db::kDone);
    for (const auto& [id, text] :
         {std::pair<std::uint32_t, const char*>{7, "The inciting"}, {8, "The turn"}}) {
      db::PointRecord point(set_);
      point.pointId = id;
      point.text = text;
      EXPECT_EQ(point.add(), db::kDone);
      list_.points.push_back({id, text});
    }
  }

  // The window is looked up among the root's children, and the count must be one for the result to
  // be certainly the editor just opened.
  TPointEditorWindow& open(int index) {
    openPointEditor(host_, list_, set_, index, false);
    const auto editors = windowsOf<TPointEditorWindow>();
    EXPECT_EQ(editors.size(), 1u);
    return *editors.back();
  }
  // Returns the first direct child of class W. Without one there is no reference to return, so the
  // run is aborted.
  template <typename W>
  static W& childOf(TPointEditorWindow& editor) {
    for (finalcut::FObject* child : editor.getChildren())
      if (auto* w = dynamic_cast<W*>(child)) return *w;
    ADD_FAILURE() << "the editor has no such child";
    std::abort();
  }
  // Appends through the memo's model, without key events. The move to the end comes first so that
  // the text lands after what was loaded. A failed assertion leaves this helper, not the test that
  // called it.
  static void type(TPointEditorWindow& editor, const std::string& text) {
    auto& memo = childOf<TAnswerMemo>(editor);
    memo.model().perform(editor::EditAction::TextEnd);
    ASSERT_TRUE(memo.model().insertText(text));
  }
  // Reads through a fresh record, so the answer comes from the store and not from the editor or
  // the list. A failed read gives a text that no test expects.
  std::string storedText(std::uint32_t id) {
    db::PointRecord point(set_);
    point.pointId = id;
    return point.read() == db::kDone ? point.text : "(unreadable)";
  }

  // Declaration order matters: faults_ wraps files_, set_ works through faults_ and clock_, and
  // host_ is built from the members above it.
  db::MemoryFileSystem files_;
  db::FaultyFileSystem faults_;
  FixedClock clock_;
  db::DatabaseSet set_;
  NoCommands commands_;
  RootDesk desk_;
  SilentProgress progress_;
  widgets::ToolHost host_;
  FakeList list_;
};

TEST_F(PointEditor, StoresThePointAndTellsItsOwnerWhateverTheOwnerIs) {
  TPointEditorWindow& editor = open(1);
  EXPECT_EQ(editor.listQuestion(), kActOne);
  EXPECT_EQ(editor.textToStore(), "The turn");
  type(editor, " of the second act");
  ASSERT_TRUE(editor.hasUnsavedText());
  EXPECT_EQ(editor.save(), TPointEditorWindow::Saved::kStored);
  EXPECT_EQ(storedText(8), "The turn of the second act");
  // Exactly one call, with position 1 in the list rather than the id 8.
  EXPECT_EQ(list_.stored,
            (std::vector<std::pair<int, std::string>>{{1, "The turn of the second act"}}));
  EXPECT_FALSE(editor.hasUnsavedText());
  EXPECT_TRUE(prompter_.errors.empty());
}

TEST_F(PointEditor, AFailedStoreIsToldAndTheListKeepsTheStoredText) {
  TPointEditorWindow& editor = open(0);
  type(editor, " that never reaches the disk");
  faults_.inject({db::FaultOp::kWrite, ".dat"});
  EXPECT_EQ(editor.save(), TPointEditorWindow::Saved::kFailed);
  // Drops the message of the first failed save, so that the check below sees just the one from
  // stepping on.
  prompter_.errors.clear();
  // Stepping on saves first: when that fails the editor stays on its point with the text.
  editor.onControlCommand(command::kNextPoint, nullptr, false);
  // Had the editor moved on, this would be "The turn".
  EXPECT_EQ(editor.textToStore(), "The inciting that never reaches the disk");
  faults_.clear();
  // The message quotes the first 15 characters of the unsaved text, "The inciting th", followed by
  // dots.
  EXPECT_EQ(prompter_.errors, std::vector<std::string>{"Error (6) saving 'The inciting th...'."});
  EXPECT_TRUE(list_.stored.empty());
  EXPECT_EQ(list_.points[0].text, "The inciting");
  EXPECT_EQ(storedText(7), "The inciting");
  // The writer's text stays in the editor, to be stored once the disk takes it.
  EXPECT_TRUE(editor.hasUnsavedText());
  EXPECT_EQ(editor.save(), TPointEditorWindow::Saved::kStored);
  EXPECT_EQ(storedText(7), "The inciting that never reaches the disk");
}

TEST_F(PointEditor, AnEmptyPointIsRefusedAndTheOldTextComesBack) {
  TPointEditorWindow& editor = open(0);
  auto& memo = childOf<TAnswerMemo>(editor);
  // With everything selected, the insertion replaces the old text, leaving just blanks and a tab.
  // Such a text counts as empty.
  memo.model().perform(editor::EditAction::SelectAll);
  ASSERT_TRUE(memo.model().insertText("  \t "));
  EXPECT_EQ(editor.save(), TPointEditorWindow::Saved::kEmpty);
  EXPECT_EQ(prompter_.errors, std::vector<std::string>{"No text in point."});
  EXPECT_EQ(editor.textToStore(), "The inciting");
  EXPECT_EQ(storedText(7), "The inciting");
}

TEST_F(PointEditor, ItsScrollBarStandsRightOfTheTextAndTheIndicatorBelowIt) {
  TPointEditorWindow& editor = open(0);
  editor.setSize(finalcut::FSize{44, 12});
  const auto& memo = childOf<TAnswerMemo>(editor);
  const auto& bar = childOf<editor::TVMScrollBar>(editor);
  const auto& indicator = childOf<editor::TVMIndicator>(editor);
  // Columns from the window's left frame: the text area (2, 3)-(w-2, h-4), the bar
  // (w-2, 3)-(w-1, h-4) beside it, the indicator at (4, h-4) below it.
  const int x0 = editor.getTermX();
  EXPECT_EQ(memo.getTermX() - x0, 2);
  EXPECT_EQ(bar.getTermX() - x0, 44 - 2);
  EXPECT_EQ(bar.getTermY(), memo.getTermY());
  EXPECT_EQ(bar.getHeight(), memo.getHeight());
  EXPECT_EQ(indicator.getTermX() - x0, 4);
  // With a height of 12 the text runs from row 3 up to, not including, row 8: five rows, so the
  // indicator is on row 3 + 5 = 8.
  EXPECT_EQ(indicator.getTermY(), memo.getTermY() + int(memo.getHeight()));
}

TEST_F(PointEditor, NoticesAboutItsListReachItAndNoOther) {
  TPointEditorWindow& editor = open(0);
  FakeList other;
  // Both targets name point 7, so the list's address alone tells them apart.
  const EditorTarget mine{&list_, 7};
  const EditorTarget elsewhere{&other, 7};
  EXPECT_TRUE(editor.onNotice(notice::FindEntryEditor, std::intptr_t(&mine)));
  EXPECT_FALSE(editor.onNotice(notice::FindEntryEditor, std::intptr_t(&elsewhere)));
  // The pointer travels as an integer, which loses its type. The cast to the base class comes
  // first so that the number is the address of the PointListOwner part.
  EXPECT_TRUE(editor.onNotice(notice::WhichEditors,
                              std::intptr_t(static_cast<const PointListOwner*>(&list_))));
  EXPECT_FALSE(editor.onNotice(notice::WhichEditors,
                               std::intptr_t(static_cast<const PointListOwner*>(&other))));
}

}  // namespace
}  // namespace quill::ui::testing
