// Tests of how stored texts become report text.
#include "analysis/report_text.h"

#include <gtest/gtest.h>

namespace quill::analysis {
namespace {

TEST(ReportText, StoredMemoTextBecomesLinesOfParagraphs) {
  const std::pair<std::string, std::string> cases[] = {
      {"one\xFF\r\ntwo", "one\ntwo"},                      // paragraph end
      {"a long line \r\nwrapped", "a long line wrapped"},  // soft wrap of the memo
      {"old\rmac\nunix\n\rlfcr", "old\nmac\nunix\nlfcr"},  // lone breaks of older texts
      {"stray\xFF marker", "stray marker"},
      {"end\xFF", "end"},
      {"", ""},
  };
  for (const auto& [stored, text] : cases) EXPECT_EQ(storedText(stored), text) << stored;
}

TEST(ReportText, TextLinesTakeEveryBreakAsALineEnd) {
  std::string out;
  // The \xFF mark before a break is dropped, and \n\r counts as one break just as \r\n does, so
  // "four\xFF\n\r" adds a single line end and no empty line.
  appendTextLines(out, "Q one\r\nQ two\rthree\nfour\xFF\n\r");
  EXPECT_EQ(out, "Q one\nQ two\nthree\nfour\n");
}

TEST(ReportText, PlaceholdersAreFilledInOnePass) {
  // Inserted text is not scanned again: the "(B)" that arrives with "Ann (B)" stays, while the
  // "(B)" of the template becomes "Bo".
  EXPECT_EQ(
      fillPlaceholders("(A) meets (B); (A) again, (C) stays", {{"(A)", "Ann (B)"}, {"(B)", "Bo"}}),
      "Ann (B) meets Bo; Ann (B) again, (C) stays");
}

TEST(ReportText, CutsKeepCharactersWhole) {
  EXPECT_EQ(cutUtf8("abc", 5), "abc");
  EXPECT_EQ(cutUtf8("ab\xC3\xA9", 3), "ab");
  // The dash fills bytes 2 to 4, so a limit of 4 falls inside it and the cut goes back to 2.
  EXPECT_EQ(cutUtf8("ab\xE2\x80\x94z", 4), "ab");
  EXPECT_EQ(cutUtf8("ab\xE2\x80\x94z", 5), "ab\xE2\x80\x94");
  EXPECT_EQ(characterCount("caf\xC3\xA9"), 4u);
}

}  // namespace
}  // namespace quill::analysis
