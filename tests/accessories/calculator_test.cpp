// The calculator's key rules, from typed sequences to the text of its display.
#include "accessories/calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

std::string run(const std::string& keys) {
  Calculator calc;
  for (const char key : keys) calc.press(static_cast<unsigned char>(key));
  return calc.text();
}

TEST(Calculator, KeySequencesShowTheirResults) {
  std::string overflow = "999999999999999";
  for (int i = 0; i < 21; ++i) overflow += "*999999999999999";
  overflow += "=";
  const struct {
    std::string keys;
    std::string shown;
  } cases[] = {
      {"", " 0"},
      {"12+30=", " 42"},
      {"12+30\r", " 42"},  // Enter
      {"2*3+4=", " 10"},   // left to right
      {"10-15=", "-5"},
      {"1/3=", " 0.333333333333333"},
      {"0.1+0.2=", " 0.3"},
      {"12+*3=", " 36"},  // a second operator replaces the first
      {"12+=", " 12"},
      {"5/0=", "Error"},
      {"5/0=7+", "Error"},  // only C leaves the error
      {"5/0=C", " 0"},
      {"5/0=c3", " 3"},
      {"200+10%", " 220"},  // percent of the operand
      {"200-10%", " 180"},
      {"50*10%", " 5"},
      {"50%", " 0.5"},
      {"7_", "-7"},
      {"7\xf1\xf1", " 7"},
      {"5=\xf1+3=", "-2"},  // the sign changes a result
      {"_3+2=", " 5"},      // a new number starts positive
      {"3_4=", "-34"},      // the sign belongs to the number being typed
      {"123\x08", " 12"},   // backspace
      {"123\x1b\x1b\x1b", " 0"},
      {"5+\x1b", " 0"},  // back after an operator starts a new number
      {"1.5.5", " 1.55"},
      {".5", " 0.5"},
      {"0005", " 5"},
      {"1234567890123456789", " 123456789012345"},  // fifteen digits at most
      {"123456789012345.6", " 123456789012345."},   // the point is not held back
      {"1.23456789012345", " 1.2345678901234"},
      {"99999999*99999999=", " 9.9999998e+15"},
      {overflow, "Error"},  // past the largest double
      {"1x2", " 12"},       // keys that are none of the calculator's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(run(c.keys), c.shown);
  }
}

TEST(Calculator, TellsWhichKeysAreItsOwnAndItsState) {
  Calculator calc;
  EXPECT_FALSE(calc.press('x'));
  EXPECT_FALSE(calc.press(' '));
  EXPECT_TRUE(calc.press('7'));
  EXPECT_EQ(calc.state(), Calculator::State::Valid);
  EXPECT_TRUE(calc.press('/'));
  EXPECT_EQ(calc.state(), Calculator::State::First);
  EXPECT_TRUE(calc.press('0'));
  EXPECT_TRUE(calc.press('='));
  EXPECT_EQ(calc.state(), Calculator::State::Error);
  EXPECT_TRUE(calc.press('5'));  // ignored, but still a calculator key
  EXPECT_EQ(calc.text(), "Error");
  for (const unsigned char title : kCalcButtons) {
    Calculator fresh;
    EXPECT_TRUE(fresh.press(title)) << static_cast<int>(title);
  }
}

}  // namespace
}  // namespace quill
