// The sliding puzzle: moves by key and click, the counter, shuffles that stay solvable and
// the solved board.
#include "accessories/puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quill {
namespace {

std::string board(const Puzzle& p) {
  std::string text;
  for (int row = 0; row < Puzzle::kSize; ++row) {
    for (int column = 0; column < Puzzle::kSize; ++column) text += p.tile({row, column});
  }
  return text;
}

// Four by four boards are solvable exactly when the tile inversions and the blank's row
// (from the top) add up to an odd number, as they do in the start order.
bool solvable(const std::string& b) {
  int inversions = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    for (std::size_t j = i + 1; j < b.size(); ++j) {
      if (b[i] != ' ' && b[j] != ' ' && b[i] > b[j]) ++inversions;
    }
  }
  return (inversions + static_cast<int>(b.find(' ')) / Puzzle::kSize) % 2 == 1;
}

Puzzle::Random constant(unsigned value) {
  return [value] { return value; };
}

Puzzle::Random lcg(unsigned seed) {
  return [state = seed]() mutable {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
}

TEST(Puzzle, CursorKeysMoveTheTileBesideTheBlank) {
  using M = PuzzleMove;
  const struct {
    std::vector<PuzzleMove> keys;
    std::string board;
    int moves;
  } cases[] = {
      {{M::Down}, "ABCDEFGHIJK MNOL", 1},
      {{M::Right}, "ABCDEFGHIJKLMN O", 1},
      {{M::Down, M::Right}, "ABCDEFGHIJ KMNOL", 2},
      {{M::Down, M::Down, M::Down, M::Down}, "ABC EFGDIJKHMNOL", 3},  // the fourth leaves the board
      {{M::Right, M::Right, M::Right, M::Down, M::Left}, "ABCDEFGHJ KLIMNO", 5},
      {{M::Right, M::Down, M::Down, M::Down, M::Up, M::Up, M::Up, M::Up}, "ABCDEFGHIJKLMN O", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    Puzzle p(constant(0));
    for (const PuzzleMove key : c.keys) p.press(key);
    EXPECT_EQ(board(p), c.board);
    EXPECT_EQ(p.moves(), c.moves);
    EXPECT_FALSE(p.solved());
  }
  // A key that moves nothing on the start order finds the board solved.
  Puzzle start(constant(0));
  start.press(M::Up);
  EXPECT_EQ(start.moves(), 0);
  EXPECT_TRUE(start.solved());
}

TEST(Puzzle, ClicksMoveOnlyNeighboursOfTheBlank) {
  Puzzle p(constant(0));
  p.click({3, 2});
  EXPECT_EQ(board(p), "ABCDEFGHIJKLMN O");
  p.click({0, 0});  // far away
  p.click({2, 1});  // diagonal
  p.click({7, 9});  // off the board
  EXPECT_EQ(board(p), "ABCDEFGHIJKLMN O");
  EXPECT_EQ(p.moves(), 1);
  p.click({2, 2});
  EXPECT_EQ(board(p), "ABCDEFGHIJ LMNKO");
  EXPECT_EQ(p.moves(), 2);

  EXPECT_EQ(Puzzle::cellAt(0, 0), (PuzzleCell{0, 0}));
  EXPECT_EQ(Puzzle::cellAt(11, 3), (PuzzleCell{3, 3}));
  EXPECT_EQ(Puzzle::cellAt(5, 1), (PuzzleCell{1, 1}));
  EXPECT_EQ(Puzzle::cellAt(12, 0), std::nullopt);  // the counter's side
  EXPECT_EQ(Puzzle::cellAt(0, 4), std::nullopt);
}

TEST(Puzzle, CounterStopsAtOneThousand) {
  Puzzle p(constant(0));
  p.press(PuzzleMove::Down);
  for (int i = 0; i < 600; ++i) {
    p.press(PuzzleMove::Right);
    p.press(PuzzleMove::Left);
  }
  EXPECT_EQ(p.moves(), Puzzle::kMaxMoves);
}

TEST(Puzzle, ShufflesStaySolvableAndStartAfresh) {
  for (const unsigned seed : {1u, 2u, 7u, 42u, 1234u, 99999u}) {
    SCOPED_TRACE(seed);
    Puzzle p(lcg(seed));
    p.shuffle();
    std::string b = board(p);
    std::string sorted = b;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, " ABCDEFGHIJKLMNO");
    EXPECT_NE(b, Puzzle::kStartOrder);
    EXPECT_TRUE(solvable(b)) << b;
    EXPECT_EQ(p.moves(), 0);
    EXPECT_FALSE(p.solved());
  }
  // The direction comes from the draw's bits above the lowest four: 0x10 is always Down.
  Puzzle down(constant(0x10));
  down.shuffle();
  EXPECT_EQ(board(down), "ABC EFGDIJKHMNOL");
}

TEST(Puzzle, ASolvedBoardIsOneColourAndTheNextKeyShuffles) {
  Puzzle p(lcg(5));
  p.press(PuzzleMove::Down);
  EXPECT_EQ(p.colour({0, 0}), 0);  // A
  EXPECT_EQ(p.colour({0, 1}), 1);  // B
  EXPECT_EQ(p.colour({1, 0}), 1);  // E
  EXPECT_EQ(p.colour({1, 1}), 0);  // F
  EXPECT_EQ(p.colour({2, 3}), 0);  // the blank
  p.press(PuzzleMove::Up);
  EXPECT_TRUE(p.solved());
  for (int cell = 0; cell < 16; ++cell) EXPECT_EQ(p.colour({cell / 4, cell % 4}), 0);

  p.press(PuzzleMove::Down);  // shuffles instead of moving
  EXPECT_FALSE(p.solved());
  EXPECT_EQ(p.moves(), 0);
  EXPECT_TRUE(solvable(board(p)));
  EXPECT_NE(board(p), "ABCDEFGHIJK MNOL");

  Puzzle clicked(lcg(6));
  clicked.click({3, 2});
  clicked.click({3, 3});
  EXPECT_TRUE(clicked.solved());
  clicked.click({3, 2});
  EXPECT_FALSE(clicked.solved());
  EXPECT_EQ(clicked.moves(), 0);
}

TEST(Puzzle, ViewLinesShowTilesMoveLabelAndCounter) {
  Puzzle p(constant(0));
  p.press(PuzzleMove::Right);
  const auto lines = p.lines();
  EXPECT_EQ(lines[0], " A  B  C  D       ");
  EXPECT_EQ(lines[1], " E  F  G  H  Move ");
  EXPECT_EQ(lines[2], " I  J  K  L   1   ");
  EXPECT_EQ(lines[3], " M  N     O       ");
  Puzzle counted(constant(0));
  counted.press(PuzzleMove::Down);
  for (int i = 0; i < 600; ++i) {
    counted.press(PuzzleMove::Right);
    counted.press(PuzzleMove::Left);
  }
  EXPECT_EQ(counted.lines()[2], " I  J  K      1000");
  for (const std::string& line : counted.lines()) EXPECT_EQ(line.size(), 18u);
}

}  // namespace
}  // namespace quill
