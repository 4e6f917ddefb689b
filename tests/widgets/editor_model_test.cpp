// The editor model: movement, typing, undo and redo, the clipboard, search and replace,
// go to line, the memo limits.
#include "widgets/editor_model.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quill::editor {
namespace {

using A = EditAction;

// Tests drive an EditorModel through its public calls and compare the text, cursor, selection or
// wrapped rows with values worked out by hand. modelWith supplies the usual starting point, a view
// size followed by a text. Positions are byte offsets into UTF-8 text, while columns count display
// cells. Calls inside a test build on one another, so adding or moving one changes what the later
// checks should expect. The last test makes random edits instead and compares the model's layout
// with a newly built one.
EditorModel modelWith(const std::string& text, std::size_t width = 20, std::size_t height = 5) {
  EditorModel m;
  m.setViewSize(width, height);
  m.setText(text);
  return m;
}

TEST(EditorModel, CursorMovesByCharacterWordRowAndText) {
  // The accented letter takes bytes 3 and 4 but one cell, so offsets and columns differ after it.
  // The second line starts at 14 and the third at 26.
  EditorModel m = modelWith("caf\xc3\xa9 au lait\nsecond line\nthird");
  struct Step {
    A action;
    std::size_t expected;
  } steps[] = {
      {A::WordRight, 6}, {A::CharRight, 7},  {A::WordLeft, 6},  {A::CharLeft, 5},
      {A::CharLeft, 3},  {A::LineDown, 17},  {A::LineEnd, 25},  {A::LineUp, 12},
      {A::TextEnd, 31},  {A::LineStart, 26}, {A::TextStart, 0}, {A::LineUp, 0},
  };
  // The steps run on one cursor, each from where the one before ended. CharLeft from 5 lands on 3,
  // over both bytes of the accented letter. LineUp from column 11 of the second line lands on 12,
  // because column 11 of the first line is one byte further on. The last LineUp has nowhere to go
  // and still returns true.
  for (const Step& s : steps) {
    EXPECT_TRUE(m.perform(s.action));
    EXPECT_EQ(m.cursor(), s.expected) << static_cast<int>(s.action);
  }
}

TEST(EditorModel, VerticalMovesKeepTheWantedColumnAcrossShortRows) {
  EditorModel m = modelWith("long line here\nab\nanother long one");
  // Column 10 is the wanted column. "ab" has no such column, so the cursor stops at its end, but
  // the next move down returns to column 10, which cursorLineColumn reports as 11 because it
  // counts from 1.
  m.setCursor(10, false);
  m.perform(A::LineDown);
  EXPECT_EQ(m.cursor(), 17u);  // end of "ab"
  m.perform(A::LineDown);
  EXPECT_EQ(m.cursorLineColumn(), 11u);
}

TEST(EditorModel, TypingUndoesAsOneRunAndRedoes) {
  EditorModel m = modelWith("");
  for (char32_t c : std::u32string(U"abc")) m.typeChar(c);
  m.perform(A::NewLine);
  m.typeChar(U'd');
  // The first Backspace removes the "d" and the second the line break, which leaves "abc" again.
  m.perform(A::Backspace);
  m.perform(A::Backspace);
  EXPECT_EQ(m.text(), "abc");
  EXPECT_TRUE(m.modified());
  // One undo brings back both deletions, so neighbouring Backspaces form a run just as typed
  // characters do. The line break is a step of its own and separates "abc" from "d".
  m.undo();
  EXPECT_EQ(m.text(), "abc\nd");
  m.undo();
  EXPECT_EQ(m.text(), "abc\n");
  m.undo();
  EXPECT_EQ(m.text(), "abc");
  m.undo();
  EXPECT_EQ(m.text(), "");
  // Four steps were recorded: "abc", the break, "d" and the deletions. With those undone, undo
  // reports false.
  EXPECT_FALSE(m.undo());
  // Two redos replay "abc" and the break, which leaves the cursor after the break at 4 with two
  // steps still to redo. That makes the canRedo check below meaningful.
  m.redo();
  m.redo();
  EXPECT_EQ(m.text(), "abc\n");
  EXPECT_EQ(m.cursor(), 4u);
  m.typeChar(U'x');
  EXPECT_FALSE(m.canRedo());  // a new change drops the redo side
}

TEST(EditorModel, ReadOnlyRefusesEveryChangeButMoves) {
  EditorModel m = modelWith("fixed text");
  m.setReadOnly(true);
  EXPECT_FALSE(m.typeChar(U'x'));
  EXPECT_FALSE(m.perform(A::Backspace));
  EXPECT_FALSE(m.insertText("y"));
  // A move succeeds on the same model, which shows that the refusals above come from the read-only
  // state and not from perform failing in general.
  EXPECT_TRUE(m.perform(A::WordRight));
  EXPECT_EQ(m.text(), "fixed text");
  EXPECT_FALSE(m.modified());
}

TEST(EditorModel, ClipboardCollectsCutsAndPastesTheLastOne) {
  EditorModel a = modelWith("one two three");
  EditorModel b = modelWith("");
  // The clipboard is itself an EditorModel, so its collected text can be read and compared like
  // any other.
  EditorModel clip;
  // The range is half open: 4 to 8 covers "two " with its trailing blank, which is why "one three"
  // keeps a single blank.
  a.select(4, 8);
  EXPECT_TRUE(a.cutTo(clip));
  EXPECT_EQ(a.text(), "one three");
  a.select(0, 3);
  EXPECT_TRUE(a.copyTo(clip));
  EXPECT_EQ(clip.text(), "two one");
  // The clipboard holds "two one" by now, yet the paste delivers just the piece added last.
  EXPECT_TRUE(b.pasteFrom(clip));
  EXPECT_EQ(b.text(), "one");
  a.clearSelection();
  EXPECT_FALSE(a.cutTo(clip));  // nothing selected
}

TEST(EditorModel, CopySelectionWritesCrLfAndRefusesWhatDoesNotFit) {
  EditorModel m = modelWith("ab\ncd");
  m.perform(A::SelectAll);
  // The limit counts bytes after conversion: the 5 bytes of "ab\ncd" become 6 with CR LF. A limit
  // of 6 fits exactly, and 5 gives nullopt rather than a shortened copy.
  EXPECT_EQ(m.copySelection(6), std::optional<std::string>("ab\r\ncd"));
  EXPECT_EQ(m.copySelection(5), std::nullopt);
}

TEST(EditorModel, InsertStringTreatsEveryLineEndFormAsOneBreak) {
  EditorModel m = modelWith("<>");
  m.setCursor(1, false);
  // Both two-byte orders, CR LF and LF CR, collapse to one break. The 9 bytes that result move the
  // cursor from 1 to 10, and a single undo takes out the whole insertion.
  m.insertText("a\r\nb\n\rc\rd\ne");
  EXPECT_EQ(m.text(), "<a\nb\nc\nd\ne>");
  EXPECT_EQ(m.cursor(), 10u);
  m.undo();
  EXPECT_EQ(m.text(), "<>");
}

TEST(EditorModel, FindReplaceAndReplaceAllWithOptions) {
  EditorModel m = modelWith("Cat cat concat CAT");
  // Default options search forward, ignore case and accept a match inside a longer word.
  text::SearchOptions any;
  EXPECT_TRUE(m.find("cat", any));
  EXPECT_EQ(m.selectionStart(), 0u);
  // Repeating the search continues after the selected match, so it goes from 0 to 4 instead of
  // finding the first one again.
  EXPECT_TRUE(m.find("cat", any));
  EXPECT_EQ(m.selectionStart(), 4u);
  text::SearchOptions exactWords{.caseSensitive = true, .wholeWords = true};
  m.setCursor(0, false);
  EXPECT_TRUE(m.find("cat", exactWords));
  EXPECT_EQ(m.selectionStart(), 4u);
  EXPECT_FALSE(m.find("cat", exactWords));  // "concat" is no whole word, "CAT" no match
  text::SearchOptions back{.backward = true};
  m.setCursor(m.buffer().size(), false);
  EXPECT_TRUE(m.find("cat", back));
  EXPECT_EQ(m.selectionStart(), 15u);
  // This replaces the match that the backward search has just selected, "CAT" at 15, and so
  // depends on that search.
  EXPECT_TRUE(m.replaceSelectedMatch("cat", "dog", any));
  EXPECT_EQ(m.text(), "Cat cat concat dog");
  m.setCursor(0, false);
  // The count of 3 includes the "cat" inside "concat", since whole words are not asked for.
  EXPECT_EQ(m.replaceAll("cat", "cow", any), 3u);
  EXPECT_EQ(m.text(), "cow cow concow dog");
  m.undo();  // one step
  EXPECT_EQ(m.text(), "Cat cat concat dog");
  EXPECT_FALSE(m.find("", any));
  m.setText("aaaaa");  // the next match starts after the one found
  // Matches do not overlap: the first covers 0 to 2 and the second 2 to 4, which leaves a single
  // "a" and no third match.
  EXPECT_TRUE(m.find("aa", any));
  EXPECT_TRUE(m.find("aa", any));
  EXPECT_EQ(m.selectionStart(), 2u);
  EXPECT_FALSE(m.find("aa", any));
}

TEST(EditorModel, ReplaceAllInALongTextReportsProgressAndUndoesInOneStep) {
  std::string big;
  while (big.size() < (300u << 10)) big += "a cat sat on the mat\n";
  EditorModel m = modelWith(big, 40, 10);
  struct Call {
    int action, command;
    long done, total;
  };
  std::vector<Call> calls;
  // The hook stores its arguments so that the order of the calls can be checked after the replace
  // has finished.
  m.setProgressHook([&](int a, int c, long d, long t) { calls.push_back({a, c, d, t}); });
  m.setCursor(4, false);  // the first line's "cat" stays: replacing starts at the cursor
  const std::size_t n = m.replaceAll("cat", "lion", {});
  // A line is 21 bytes long and holds one "cat". The first is skipped because it starts at 2,
  // before the cursor at 4.
  EXPECT_EQ(n, big.size() / 21 - 1);
  std::string expected = big;
  // The expected text is built independently with std::string. Stepping by 4, the length of
  // "lion", resumes the search after the replacement.
  for (std::size_t at = expected.find("cat", 4); at != std::string::npos;
       at = expected.find("cat", at + 4))
    expected.replace(at, 3, "lion");
  EXPECT_EQ(m.text(), expected);
  ASSERT_GE(calls.size(), 3u);  // start, steps, finish
  EXPECT_EQ(calls.front().action, 0);
  EXPECT_EQ(calls.back().action, 4);
  for (std::size_t i = 1; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].action, 1);
  for (const Call& c : calls) {
    EXPECT_EQ(c.command, 536);
    // The total stays at the size of the text before the replace, although each replacement adds a
    // byte.
    EXPECT_EQ(c.total, static_cast<long>(big.size()));
  }
  // The list is not cleared again, so the check for no calls at the end covers this undo as well
  // as the short replace.
  calls.clear();
  EXPECT_TRUE(m.undo());
  EXPECT_EQ(m.text(), big);
  EXPECT_FALSE(m.canUndo());
  m.setText("cat");
  EXPECT_EQ(m.replaceAll("cat", "dog", {}), 1u);
  EXPECT_TRUE(calls.empty());  // a short text shows no progress
}

TEST(EditorModel, OptionsOverwriteIndentAndMoveTabStops) {
  EditorModel m = modelWith("  ab\n\tcd", 20, 5);
  m.setOptions({.overwrite = true});
  m.setCursor(2, false);
  // "X" and "Y" replace "ab". "Z" meets the line end, where overwriting would swallow the break
  // and join the lines, so it is inserted.
  for (char32_t c : std::u32string_view(U"XYZ")) m.typeChar(c);  // over "ab", then inserted
  EXPECT_EQ(m.text(), "  XYZ\n\tcd");
  EXPECT_TRUE(m.undo());  // one typing run
  EXPECT_EQ(m.text(), "  ab\n\tcd");
  EXPECT_TRUE(m.perform(A::ToggleOverwrite));
  EXPECT_FALSE(m.options().overwrite);

  // Options are set as a whole: members left out of the initializer take their defaults rather
  // than their previous values.
  m.setOptions({.autoIndent = true});
  m.setCursor(4, false);
  // The new line copies the two leading blanks of "  ab", so the "e" typed next lands at column 2.
  m.perform(A::NewLine);
  m.typeChar(U'e');
  EXPECT_EQ(m.text(), "  ab\n  e\n\tcd");
  m.setCursor(1, false);  // inside the indent: only the blanks before the cursor
  m.perform(A::NewLine);
  EXPECT_EQ(m.text(), " \n  ab\n  e\n\tcd");  // one blank carried, one left after

  m.setCursor(m.buffer().size(), false);
  EXPECT_EQ(m.layout().columnOf(m.cursor()), 10u);  // "\tcd": tab to 8
  EXPECT_EQ(m.cursorLineColumn(), 11u);             // the indicator counts from 1
  m.setOptions({.tabSize = 4});
  EXPECT_EQ(m.layout().columnOf(m.cursor()), 6u);
  EXPECT_EQ(m.cursorLineColumn(), 7u);
  // A tab size above the maximum is lowered to the maximum, not refused.
  m.setOptions({.tabSize = 99});
  EXPECT_EQ(m.options().tabSize, text::kMaxTabSize);
}

TEST(EditorModel, GotoLineAcceptsAbsoluteAndRelativeNumbers) {
  EditorModel m = modelWith("1\n2\n3\n4\n5");
  struct Case {
    const char* typed;
    bool ok;
    std::size_t line;
  } cases[] = {{"3", true, 3}, {"+1", true, 4}, {"-2", true, 2}, {"99", true, 5},
               {"0", true, 1}, {"x", false, 1}, {"", false, 1},  {"2a", false, 1}};
  // Relative numbers start from the line the case before reached: 3, then +1 gives 4, then -2
  // gives 2. Numbers outside the text stop at the first or last line. For rejected input the line
  // in the table is not compared.
  for (const Case& c : cases) {
    const bool ok = m.gotoLine(c.typed);
    EXPECT_EQ(ok, c.ok) << c.typed;
    if (ok) {
      EXPECT_EQ(m.cursorLineNumber(), c.line) << c.typed;
    }
  }
}

TEST(EditorModel, MemoTextRoundTripsUntilChangedAndChecksItsLimit) {
  EditorModel m;
  m.setViewSize(30, 5);
  // A bare CR LF is a soft wrap from the width the memo was stored at. The byte 0xFF before CR LF
  // marks a real paragraph end.
  const std::string stored = "A short answer \r\nwrapped at another width.\xff\r\nSecond.";
  m.setMemoText(stored);
  EXPECT_FALSE(m.modified());
  EXPECT_EQ(m.memoText(), stored);  // unedited: the same bytes, whatever the width
  // The limit is 52 bytes, the exact size of the stored text, and a text of just that size still
  // fits.
  m.setMaxStoredLength(stored.size());
  EXPECT_TRUE(m.fitsStoredLength());
  m.perform(A::TextEnd);
  m.typeChar(U'!');
  // After an edit the memo is written with the wraps of the current width 30. The new form has 53
  // bytes, one more than the limit.
  EXPECT_EQ(m.memoText(), "A short answer wrapped at \r\nanother width.\xff\r\nSecond.!");
  EXPECT_FALSE(m.fitsStoredLength());
}

TEST(EditorModel, WordAtCursorAndWordBeforeUseTheWordPredicate) {
  EditorModel m = modelWith("it's a well-known fact");
  m.setWordPredicate(
      [](char32_t c) { return text::isDefaultWordChar(c) || c == U'\'' || c == U'-'; });
  m.setCursor(9, false);
  EXPECT_EQ(m.wordAtCursor(50), "well-known");
  // The length limit cuts the word from its start, not around the cursor: at most 4 bytes of
  // "well-known" give "well".
  EXPECT_EQ(m.wordAtCursor(4), "well");
  m.setCursor(4, false);
  // Offset 4 is just after "it's". Getting back to 0 means passing the apostrophe, which the
  // predicate above counts as part of the word.
  EXPECT_EQ(m.wordStartBeforeCursor(), 0u);
}

TEST(EditorModel, PageMovesScrollTheViewWithTheCursor) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  EditorModel m = modelWith(text, 20, 10);
  m.perform(A::PageDown);
  EXPECT_EQ(m.cursorLineNumber(), 10u);
  EXPECT_EQ(m.topRow(), 9u);
  m.perform(A::TextEnd);
  EXPECT_EQ(m.topRow(), 21u);  // 31 rows, 10 shown
  m.perform(A::PageUp);
  EXPECT_EQ(m.topRow(), 12u);
  EXPECT_EQ(m.cursorLineNumber(), 22u);
}

}  // namespace
}  // namespace quill::editor

namespace quill::editor {
namespace {

// Every edit keeps the incrementally updated wrap equal to a fresh wrap of the same text,
// and undoing everything gives the first text back.
TEST(EditorModel, RandomEditsKeepTheWrapExactAndUndoAllRestoresTheText) {
  // The fixed seed lets a failing step be reached again with the same build.
  std::mt19937 rng(11);
  const std::string start =
      "The first paragraph is long enough to wrap twice at this width.\n\nA\tb";
  EditorModel m = modelWith(start, 17, 6);
  const char* pieces[] = {"x", " ", "\n", "word ", "two\nlines ", "\xc3\xa9", "\xe6\xbc\xa2", "\t"};
  for (int step = 0; step < 1500; ++step) {
    // The offset can be any byte up to and including the end, so it may also fall inside a
    // multi-byte character.
    m.setCursor(rng() % (m.buffer().size() + 1), rng() % 4 == 0);
    switch (rng() % 6) {
      case 0:
        m.insertText(pieces[rng() % 8]);
        break;
      case 1:
        m.typeChar(U"ab \u00e9"[rng() % 4]);
        break;
      case 2:
        m.perform(A::Backspace);
        break;
      case 3:
        m.perform(A::DeleteChar);
        break;
      case 4:
        m.perform(rng() % 2 ? A::DeleteWord : A::DeleteLine);
        break;
      default:
        m.perform(rng() % 2 ? A::Undo : A::Redo);
        break;
    }
    text::TextLayout fresh(m.buffer());
    // The width must equal the one given to modelWith above, otherwise the two layouts differ
    // without any error in the model.
    fresh.setWidth(17);
    // The row counts are asserted first because the loop below uses the new layout's row numbers
    // on both layouts.
    ASSERT_EQ(m.layout().rowCount(), fresh.rowCount()) << "step " << step;
    for (std::size_t r = 0; r < fresh.rowCount(); ++r) {
      ASSERT_EQ(m.layout().rowStart(r), fresh.rowStart(r)) << "step " << step << " row " << r;
      ASSERT_EQ(m.layout().rowEnd(r), fresh.rowEnd(r)) << "step " << step << " row " << r;
    }
  }
  // Random undos and redos may leave the history at any point. Undoing until it reports false must
  // still reach the starting text, so no step may have been lost.
  while (m.undo()) {
  }
  EXPECT_EQ(m.text(), start);
}

}  // namespace
}  // namespace quill::editor
