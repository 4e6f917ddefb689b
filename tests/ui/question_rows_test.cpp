// The rows the question windows' lists draw: entry rows with their numbers, cut to the list
// width with control characters as blanks, and Goto Question rows with the check-mark glyph.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "questions/catalogue.h"
#include "questions/ui/goto_question_window.h"
#include "questions/ui/question_point_list.h"

namespace quill::ui {
namespace {

TEST(QuestionPointRow, NumbersTheEntryAndCutsItsTextToTheWidthLessTheNumber) {
  const struct {
    int position;
    std::string text;
    int width;
    std::string row;
  } cases[] = {
      {0, "Maggie", 20, " 1. Maggie"},
      {9, "Theo", 20, "10. Theo"},
      {0, "Maggie Quinlan-Harper", 12, " 1. Maggie Q"},
      {0, "Tab\there\x7f!", 20, " 1. Tab here !"},
      {0, "Line\r\nbreak\xff", 20, " 1. Line break "},
      {0, "Storm\xff\r\nRain", 20, " 1. Storm Rain"},  // a plot point's paragraphs
      {0, "Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", 12,
       " 1. Caf\xc3\xa9 \xe6\x9d\xb1"},  // wide: 2 cells
      {0, "Anything", 4, " 1. "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(questionPointRow(c.position, c.text, c.width), c.row) << c.text;
}

TEST(GotoQuestionScreenRow, DrawsTheCheckMarkByteAsItsGlyph) {
  auto catalogue = questions::buildCatalogue();
  ASSERT_TRUE(catalogue);
  catalogue->setAnswered(2, true);
  EXPECT_EQ(gotoQuestionScreenRow(*catalogue, 2, 40), "\xe2\x88\x9a Intended Audience");
  EXPECT_EQ(gotoQuestionScreenRow(*catalogue, 3, 40), "  Audience Response");
  EXPECT_EQ(gotoQuestionScreenRow(*catalogue, 3, 10), "  Audience");
}

}  // namespace
}  // namespace quill::ui
