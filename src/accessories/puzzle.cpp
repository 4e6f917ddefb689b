// Moves, shuffle and solved check of the sliding puzzle.
#include "accessories/puzzle.h"

#include <algorithm>
#include <cstdlib>

namespace quill {
namespace {

// The shuffle keeps making moves until the counter has passed this.
constexpr int kShuffleCount = 500;

}  // namespace

// The start order ends in the blank, which matches the initial blank_ of 15. From then on slide is
// what keeps blank_ pointing at the blank's cell.
Puzzle::Puzzle(Random random) : random_(std::move(random)) {
  std::copy(kStartOrder.begin(), kStartOrder.end(), board_.begin());
}

void Puzzle::shuffle() {
  moves_ = 0;
  for (;;) {
    step(static_cast<PuzzleMove>((random_() >> 4) % 4));
    // The counter doubles as the loop's limit: each pass adds one here and slide adds another when
    // the move was possible, so there are fewer passes than counts. That is why it is zeroed
    // before and after.
    const int before = moves_++;
    if (before > kShuffleCount) break;
  }
  moves_ = 0;
  // Set outright instead of compared, so that the next key or click makes a move and does not
  // shuffle again.
  solved_ = false;
}

void Puzzle::slide(int from) {
  const int fromRow = from / kSize, fromColumn = from % kSize;
  const int blankRow = blank_ / kSize, blankColumn = blank_ % kSize;
  // A distance of exactly 1 in rows plus columns rules out diagonals, the blank itself and row
  // wraps: cells 3 and 4 are 1 + 3 apart.
  if (std::abs(fromRow - blankRow) + std::abs(fromColumn - blankColumn) != 1) return;
  std::swap(board_[from], board_[blank_]);
  blank_ = from;
  if (moves_ < kMaxMoves) ++moves_;
}

void Puzzle::press(PuzzleMove move) {
  if (solved_) {
    shuffle();
    return;
  }
  step(move);
  afterInput();
}

// The edge checks here are needed because slide does not check its index: with the blank at 12, Up
// would ask for cell 16, which passes slide's distance test but lies outside the board.
void Puzzle::step(PuzzleMove move) {
  const int row = blank_ / kSize, column = blank_ % kSize;
  switch (move) {
    case PuzzleMove::Up:
      if (row < kSize - 1) slide(blank_ + kSize);
      break;
    case PuzzleMove::Down:
      if (row > 0) slide(blank_ - kSize);
      break;
    case PuzzleMove::Left:
      if (column < kSize - 1) slide(blank_ + 1);
      break;
    case PuzzleMove::Right:
      if (column > 0) slide(blank_ - 1);
      break;
  }
}

void Puzzle::click(PuzzleCell cell) {
  if (solved_) {
    shuffle();
    return;
  }
  // Both coordinates are checked before they are combined, since row 0, column 5 would otherwise
  // become cell 5, which is row 1, column 1.
  if (cell.row >= 0 && cell.row < kSize && cell.column >= 0 && cell.column < kSize) {
    slide(cell.row * kSize + cell.column);
  }
  afterInput();
}

void Puzzle::afterInput() {
  solved_ = std::equal(board_.begin(), board_.end(), kStartOrder.begin());
}

std::optional<PuzzleCell> Puzzle::cellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= 3 * kSize || y >= kSize) return std::nullopt;
  return PuzzleCell{y, x / 3};
}

int Puzzle::colour(PuzzleCell cell) const {
  const char t = tile(cell);
  if (solved_ || t == ' ') return 0;
  // The colour follows the tile's place in the start order, not its present cell, so it travels
  // with the tile: B (home 1) is 1, F (home 5) is 0.
  const int home = t - 'A';
  return (home / kSize + home % kSize) % 2;
}

std::array<std::string, Puzzle::kSize> Puzzle::lines() const {
  std::array<std::string, kSize> lines;
  for (int row = 0; row < kSize; ++row) {
    std::string& line = lines[row];
    for (int column = 0; column < kSize; ++column) {
      line += ' ';
      line += tile({row, column});
      line += ' ';
    }
    line.resize(kViewWidth, ' ');
  }
  lines[1].replace(13, 4, "Move");
  const std::string count = std::to_string(moves_);
  // The counter stops at 1000, so it takes at most four places, columns 14 to 17, and the line
  // stays 18 wide.
  lines[2].replace(14, count.size(), count);
  return lines;
}

}  // namespace quill
