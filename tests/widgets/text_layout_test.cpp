// Word wrap, the memo transfer form with its paragraph markers, and display widths.
#include "widgets/text_layout.h"

#include <gtest/gtest.h>

#include "widgets/memo_text.h"
#include "widgets/text_width.h"

namespace quill::text {
namespace {

std::vector<std::string> rows(const std::string& text, std::size_t width, bool wrap = true) {
  TextBuffer buf;
  buf.assign(text);
  TextLayout layout(buf);
  layout.setWrap(wrap);
  layout.setWidth(width);
  std::vector<std::string> out;
  for (std::size_t r = 0; r < layout.rowCount(); ++r)
    out.push_back(buf.substr(layout.rowStart(r), layout.rowEnd(r) - layout.rowStart(r)));
  return out;
}

using Rows = std::vector<std::string>;

TEST(TextLayout, WrapsAtBlanksSplitsLongWordsAndKeepsWideCharactersWhole) {
  struct Case {
    std::string text;
    std::size_t width;
    Rows expected;
  } cases[] = {
      {"hello world", 20, {"hello world"}},
      {"hello world", 8, {"hello ", "world"}},
      {"hello world", 5, {"hello ", "world"}},    // the blank hangs past the edge
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // a word longer than the width
      {"ab abcdefgh", 4, {"ab ", "abcd", "efgh"}},
      {"one\n\ntwo three", 5, {"one", "", "two ", "three"}},
      {"\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2",
       5,
       {"\xe6\xbc\xa2\xe5\xad\x97", "\xe6\xbc\xa2"}},  // 2 cells each: 4 fit, not 5
      {"caf\xc3\xa9 cr\xc3\xa8me", 5, {"caf\xc3\xa9 ", "cr\xc3\xa8me"}},  // accents are 1 cell
      {"a\tb", 9, {"a\tb"}},
      {"a\tbc", 9, {"a\t", "bc"}},  // the tab reaches column 8, "bc" does not fit after it
  };
  for (const Case& c : cases) EXPECT_EQ(rows(c.text, c.width), c.expected) << c.text;
  EXPECT_EQ(rows("hello world", 3, false), Rows{"hello world"});
}

TEST(TextLayout, PositionsMapToRowsAndColumnsBothWays) {
  TextBuffer buf;
  buf.assign("hello world again\nx");
  TextLayout layout(buf);
  layout.setWidth(8);  // rows: "hello " "world " "again" "x"
  ASSERT_EQ(layout.rowCount(), 4u);
  EXPECT_EQ(layout.rowOf(5), 0u);
  EXPECT_EQ(layout.rowOf(6), 1u);  // the start of a soft row belongs to it
  EXPECT_EQ(layout.columnOf(8), 2u);
  EXPECT_EQ(layout.posAt(1, 2), 8u);
  EXPECT_EQ(layout.posAt(1, 99), 11u);  // end of a soft row stays on it
  EXPECT_EQ(layout.posAt(2, 99), 17u);  // end of the line
  EXPECT_EQ(layout.lineOfRow(3), 1u);
}

TEST(TextLayout, IncrementalUpdateMatchesFullRewrap) {
  TextBuffer buf;
  buf.assign("alpha beta gamma\ndelta epsilon\nzeta");
  TextLayout layout(buf);
  layout.setWidth(7);
  const std::size_t line = buf.lineOf(20);
  buf.insert(20, "XXXXXXXX YY\nnew line here ");
  layout.linesChanged(line, 1, 2);
  TextLayout fresh(buf);
  fresh.setWidth(7);
  ASSERT_EQ(layout.rowCount(), fresh.rowCount());
  for (std::size_t r = 0; r < fresh.rowCount(); ++r) {
    EXPECT_EQ(layout.rowStart(r), fresh.rowStart(r)) << r;
    EXPECT_EQ(layout.rowEnd(r), fresh.rowEnd(r)) << r;
  }
}

// What a view shows of a line: the cells' characters in UTF-8, and the cells they cover.
struct Shown {
  std::string text;
  std::size_t cells;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << '"' << s.text << "\" (" << s.cells << " cells)";
}

Shown shown(const std::string& line, std::size_t left, std::size_t width, std::size_t tab = 8) {
  TextBuffer buf;
  buf.assign(line);
  TextLayout layout(buf);
  layout.setWrap(false);
  layout.setTabSize(tab);
  const DrawnRow row = layout.drawnRow(0, left, width);
  Shown out{"", row.cellsUsed};
  for (const RowCell& cell : row.cells) appendUtf8(cell.shown, out.text);
  return out;
}

TEST(TextLayout, DrawnRowsExpandTabsAndCutWideCharactersAtBothEdges) {
  const std::string kan = "\xe6\xbc\xa2", ji = "\xe5\xad\x97";  // two cells each
  const struct {
    std::string line;
    std::size_t left, width, tab;
    Shown expected;
  } cases[] = {
      {"a\tb", 0, 20, 8, {"a       b", 9}},
      {"a\tb", 3, 20, 8, {"     b", 6}},  // scrolled into the tab
      {"a\tb", 0, 20, 4, {"a   b", 5}},
      {"ab\tc", 0, 4, 8, {"ab  ", 4}},      // the tab is cut by the edge
      {kan + ji, 0, 3, 8, {kan + " ", 3}},  // the second does not fit whole: a blank
      {kan + ji, 1, 10, 8, {" " + ji, 3}},  // the first is half scrolled off: a blank
      {kan + ji, 0, 4, 8, {kan + ji, 4}},
      {"e\xcc\x81x", 0, 5, 8, {"ex", 2}},  // a combining mark takes no cell
      {"abcdef", 2, 3, 8, {"cde", 3}},
      {"a\x01\x1b[2Jb", 0, 10, 8, {"a  [2Jb", 7}},  // controls are drawn as blanks
      {"", 0, 10, 8, {"", 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(c.line, c.left, c.width, c.tab), c.expected)
        << c.line << " from " << c.left << " in " << c.width;
}

TEST(TextLayout, DrawnCellsKnowTheBytesTheyComeFrom) {
  TextBuffer buf;
  buf.assign("x\ty\nsecond line");
  TextLayout layout(buf);
  layout.setWidth(40);
  const DrawnRow first = layout.drawnRow(0, 0, 40);
  ASSERT_EQ(first.cells.size(), 9u);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(first.cells[i].pos, 1u) << i;  // the tab's
  EXPECT_EQ(first.cells[8].pos, 2u);
  EXPECT_EQ(first.endColumn, 9u);
  EXPECT_EQ(layout.drawnRow(1, 0, 40).cells.front().pos, 4u);
  EXPECT_TRUE(layout.drawnRow(2, 0, 40).cells.empty());  // past the last row
}

TEST(MemoText, MarkersAndSoftWrapsRoundTrip) {
  // Written at width 10: two paragraphs, the first wrapped once, then an empty one.
  const std::string memo = "The night \r\nwas cold.\xff\r\nRain fell.\xff\r\n\xff\r\nEnd";
  const std::string text = memoToEditorText(memo);
  EXPECT_EQ(text, "The night was cold.\nRain fell.\n\nEnd");
  TextBuffer buf;
  buf.assign(text);
  TextLayout layout(buf);
  layout.setWidth(10);
  EXPECT_EQ(editorTextToMemo(buf, layout), memo);
  EXPECT_EQ(memoLength(buf, layout), memo.size());
}

TEST(MemoText, LineEndsOfInsertedTextEachCountOnce) {
  EXPECT_EQ(normalizeLineEnds("a\rb\nc\r\nd\n\re\n\nf"), "a\nb\nc\nd\ne\n\nf");
  EXPECT_EQ(memoToEditorText("old\nstyle\rtext"), "old\nstyle\ntext");
  EXPECT_EQ(withCrLf("a\nb"), "a\r\nb");
  EXPECT_EQ(withoutParagraphMarkers("a\xff\r\nb"), "a\r\nb");
}

TEST(TextWidth, ControlsAndInvalidBytesAreDrawnSafely) {
  EXPECT_EQ(decode("\x1b[2J").shown, U' ');   // escape never reaches the terminal
  EXPECT_EQ(decode("\xc2\x9b").shown, U' ');  // C1 control (CSI)
  EXPECT_EQ(decode("\xff").shown, U' ');      // the paragraph marker
  const Decoded stray = decode("\xb0 old DOS shade");
  EXPECT_FALSE(stray.valid);
  EXPECT_EQ(stray.shown, U'\u2591');           // shown as its code-page-437 glyph
  EXPECT_FALSE(decode("\xc0\x80").valid);      // overlong
  EXPECT_FALSE(decode("\xed\xa0\x80").valid);  // surrogate
  EXPECT_EQ(decode("\xe2\x80\x94").width, 1);  // em dash
  EXPECT_EQ(displayWidth("\xe6\xbc\xa2x"), 3u);
  EXPECT_EQ(displayWidth("e\xcc\x81"), 1u);  // combining accent
}

}  // namespace
}  // namespace quill::text
