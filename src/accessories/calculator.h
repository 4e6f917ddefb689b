// The four-function calculator behind the Calculator dialog: the keys its buttons and the
// keyboard send, and the text its display shows.
#pragma once

#include <array>
#include <string>

namespace quill {

// Key codes beyond the printable ones (code page 437 characters and control codes).
inline constexpr int kCalcBackspace = 8;
inline constexpr int kCalcEnter = 13;
inline constexpr int kCalcBack = 27;   // the back button's arrow
inline constexpr int kCalcSign = 241;  // the plus-minus button

// The twenty button titles in order, four to a row; a button sends its title's character.
inline constexpr std::array<unsigned char, 20> kCalcButtons = {
    'C', kCalcBack, '%', kCalcSign, '7', '8', '9', '/', '4', '5',
    '6', '*',       '1', '2',       '3', '-', '0', '.', '=', '+'};

class Calculator {
 public:
  enum class State { First, Valid, Error };

  // Typed digits stop at this length; a result longer than kMaxResult is an error.
  static constexpr std::size_t kMaxDigits = 15;
  static constexpr std::size_t kMaxResult = 26;

  // Takes one key (a character code 0-255, letters in either case). Digits, '.', back
  // (backspace or 27), sign ('_' or 241), 'C', the operators + - * / = % and Enter. In the
  // error state every key but 'C' is ignored. Returns false for a key that is none of these.
  bool press(int key);

  // "Error" in the error state; otherwise the sign (a blank or '-') and the number.
  std::string text() const;

  State state() const { return state_; }

 private:
  void startNumber();
  void operate(char op);
  double shownValue() const;
  void show(double value);

  State state_ = State::First;
  std::string number_ = "0";
  char sign_ = ' ';
  char pending_ = '=';
  double operand_ = 0;
};

}  // namespace quill
