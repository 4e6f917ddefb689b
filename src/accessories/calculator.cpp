// The calculator's key rules.
#include "accessories/calculator.h"

#include <charconv>
#include <cmath>

namespace quill {

bool Calculator::press(int key) {
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  if (key == 'C') {
    state_ = State::First;
    number_ = "0";
    sign_ = ' ';
    pending_ = '=';
    return true;
  }
  const bool known = (key >= '0' && key <= '9') || key == '.' || key == kCalcBackspace ||
                     key == kCalcBack || key == '_' || key == kCalcSign || key == '+' ||
                     key == '-' || key == '*' || key == '/' || key == '=' || key == '%' ||
                     key == kCalcEnter;
  if (!known || state_ == State::Error) return known;

  if (key >= '0' && key <= '9') {
    startNumber();
    if (number_ == "0") {
      number_ = static_cast<char>(key);
    } else if (number_.size() < kMaxDigits) {
      number_ += static_cast<char>(key);
    }
  } else if (key == '.') {
    startNumber();
    if (number_.find('.') == std::string::npos) number_ += '.';
  } else if (key == kCalcBackspace || key == kCalcBack) {
    startNumber();
    if (number_.size() <= 1) {
      number_ = "0";
    } else {
      number_.pop_back();
    }
  } else if (key == '_' || key == kCalcSign) {
    sign_ = sign_ == '-' ? ' ' : '-';
  } else {
    operate(key == kCalcEnter ? '=' : static_cast<char>(key));
  }
  return true;
}

std::string Calculator::text() const {
  if (state_ == State::Error) return "Error";
  return sign_ + number_;
}

// A digit, point or back after a result or an operator begins a new number, and a new
// number is positive: a sign changed on the result before it belongs to that result.
void Calculator::startNumber() {
  if (state_ == State::Valid) return;
  state_ = State::Valid;
  number_ = "0";
  sign_ = ' ';
}

void Calculator::operate(char op) {
  if (state_ == State::Valid) {
    state_ = State::First;
    double value = shownValue();
    if (op == '%') {
      if (pending_ == '+' || pending_ == '-') value *= operand_;
      value /= 100;
    }
    switch (pending_) {
      case '+':
        value = operand_ + value;
        break;
      case '-':
        value = operand_ - value;
        break;
      case '*':
        value = operand_ * value;
        break;
      case '/':
        if (value == 0) {
          state_ = State::Error;
          return;
        }
        value = operand_ / value;
        break;
      default:
        break;
    }
    show(value);
    if (state_ == State::Error) return;
  }
  pending_ = op;
  operand_ = shownValue();
}

double Calculator::shownValue() const {
  double value = 0;
  std::from_chars(number_.data(), number_.data() + number_.size(), value);
  return sign_ == '-' ? -value : value;
}

// Results keep the fifteen significant digits that can be typed; one that overflows or
// cannot be shown in the display's text is an error.
void Calculator::show(double value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                    std::chars_format::general, static_cast<int>(kMaxDigits));
  const std::size_t length = static_cast<std::size_t>(result.ptr - digits);
  if (!std::isfinite(value) || result.ec != std::errc() || length > kMaxResult) {
    state_ = State::Error;
    return;
  }
  number_.assign(digits, length);
  sign_ = value < 0 ? '-' : ' ';
}

}  // namespace quill
