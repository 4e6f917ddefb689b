// The sliding puzzle behind the Puzzle window: fifteen lettered tiles and a blank on a 4 x 4
// board, moved by the cursor keys or a click, with a move counter.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

enum class PuzzleMove { Up, Down, Left, Right };

struct PuzzleCell {
  int row = 0;
  int column = 0;
  bool operator==(const PuzzleCell&) const = default;
};

class Puzzle {
 public:
  static constexpr int kSize = 4;
  static constexpr int kMaxMoves = 1000;
  static constexpr std::string_view kStartOrder = "ABCDEFGHIJKLMNO ";  // row by row
  static constexpr int kViewWidth = 18;

  // Raw draws of the run-time random generator, as rand() gives them.
  using Random = std::function<unsigned()>;

  // A board in the start order with no moves made; call shuffle() for a game.
  explicit Puzzle(Random random);

  // Random legal moves from the current board (so the board stays solvable), then the move
  // counter at 0 and the board unsolved.
  void shuffle();

  // A cursor key names where a tile goes: Up moves the tile below the blank up into it, Down
  // the one above it, Left the one to its right, Right the one to its left. A move off the
  // board does nothing. Once the board is solved, the next key shuffles a new board instead.
  void press(PuzzleMove move);

  // A click on a tile beside the blank (not diagonally) moves it; once solved, the next
  // click shuffles a new board instead.
  void click(PuzzleCell cell);

  // The tile a point of the view shows (each tile three columns wide); none beside the board.
  static std::optional<PuzzleCell> cellAt(int x, int y);

  // `cell` must lie on the board.
  char tile(PuzzleCell cell) const { return board_[cell.row * kSize + cell.column]; }
  int moves() const { return moves_; }
  bool solved() const { return solved_; }

  // 0 or 1: the tiles of a fixed checkered map while unsolved (the blank 0), all 0 solved.
  int colour(PuzzleCell cell) const;

  // The four lines of the view, 18 columns each: every tile as " X ", "Move" at column 13
  // of the second line and the counter at column 14 of the third.
  std::array<std::string, kSize> lines() const;

 private:
  // Moves the tile at `from` into the blank when they are neighbours.
  void slide(int from);
  // Moves the tile the cursor key names into the blank, when there is one.
  void step(PuzzleMove move);
  void afterInput();

  Random random_;
  std::array<char, kSize * kSize> board_{};
  int blank_ = kSize * kSize - 1;
  int moves_ = 0;
  bool solved_ = false;
};

}  // namespace quill
