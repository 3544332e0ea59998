#pragma once
// Board tests of the specials and the mixes: every crush is logged with its
// frame, cell, crushing colour and direction of travel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Side.h"
#include "engine/Time.h"
#include "support/BoardFixture.h"

class SpecialBoardTest : public BoardTest {
 protected:
  struct Crush {
    int64_t frame;
    int x, y;
    int from;
    Side dir;
  };
  using Cell = std::pair<int, int>;

  std::vector<Crush> crushes;

  void SetUp() override {
    BoardTest::SetUp();
    board->onSlotCrush = [this](int x, int y, int from, Side dir) {
      crushes.push_back({engine::Time::FrameCount(), x, y, from, dir});
    };
  }

  // A board of plain chips with no run of three, the given specials on it.
  static std::vector<std::string> Plain(int columns, int rows, const std::map<Cell, std::string>& specials) {
    std::vector<std::string> out;
    for (int y = rows - 1; y >= 0; --y) {
      std::string line;
      for (int x = 0; x < columns; ++x) {
        const auto it = specials.find({x, y});
        line += (x > 0 ? " " : "") + (it != specials.end() ? it->second : "N" + std::to_string(1 + (x + 2 * y) % 6));
      }
      out.push_back(line);
    }
    return out;
  }

  static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 50)); }

  std::vector<Crush> From(int colour) const {
    std::vector<Crush> out;
    std::copy_if(crushes.begin(), crushes.end(), std::back_inserter(out),
                 [colour](const Crush& c) { return c.from == colour; });
    return out;
  }
  static std::set<Cell> Cells(const std::vector<Crush>& list) {
    std::set<Cell> out;
    for (const Crush& c : list) out.insert({c.x, c.y});
    return out;
  }
  static std::vector<Cell> Order(const std::vector<Crush>& list) {
    std::vector<Cell> out;
    for (const Crush& c : list) out.push_back({c.x, c.y});
    return out;
  }
  // Nothing left held once the board has settled.
  void ExpectCountersAtRest() const {
    EXPECT_EQ(game->matching, 0);
    EXPECT_EQ(game->gravity, 0);
    EXPECT_EQ(game->rolling, 0);
    EXPECT_EQ(game->animate, 0);
    EXPECT_FALSE(game->isLockDrop);
    for (const auto& [key, cell] : board->slots)
      if (const Slot* s = cell.Get()) {
        EXPECT_FALSE(s->isPausingGravity) << s->x << "," << s->y;
      }
  }
};
