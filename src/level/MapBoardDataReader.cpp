// Reading a sub-board row into a MapBoardData. Every fault names the row,
// the field and the cell or entry, and no text reaches outside a grid.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "level/BoardCodeTable.h"
#include "level/BoardFixtureCheck.h"
#include "level/LevelDataError.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"
#include "level/LevelLimits.h"
#include "level/PacketGameMapData.h"

namespace {

// Turns the text fields of one row into board state through a reader that lives only while the
// MapBoardData constructor runs. Read passes the fields one after another to their own parsing
// methods, which fill the board directly and keep the name of the current field for fault
// messages. The order matters: board_data creates the generator lists that drop later fills. Cell
// text is cut into views of the row's strings, so the row must stay unchanged during the read. A
// fault leaves as a LevelDataError, so the constructor never hands out a half-read board.
constexpr int kCells = 81;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An integer as the writer puts it: digits after an optional '-'.
bool IsNumber(std::string_view text) {
  // Only one leading '-' is dropped, so "-12" is a number while "-", "--1" and the empty text are
  // not. Just the form is tested, not the size of the value.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

// Where in the row a fault lies, put into words only when there is a fault:
// a cell's token, or a text of its own.
struct Where {
  // The two implicit constructors let callers pass a plain string as a position. cell_ then stays
  // -1, which is how Text tells the two forms apart.
  Where(const char* text) : text_(text) {}                // NOLINT: implicit, like a string
  Where(std::string text) : text_(std::move(text)) {}     // NOLINT
  // Keeps only the index and a view, so no string is built for a cell that reads well. The token's
  // text must outlive this object.
  Where(int cell, std::string_view token) : cell_(cell), token_(token) {}

  std::string Text() const {
    if (cell_ < 0) return text_;
    // Cells count along a row of nine: index 12 is written as (3, 1), since 12 % 9 = 3 and 12 / 9
    // = 1.
    return "cell " + std::to_string(cell_) + " (" + std::to_string(cell_ % 9) + ", " + std::to_string(cell_ / 9) +
           ") token " + Quote(token_);
  }

 private:
  std::string text_;
  int cell_ = -1;
  std::string_view token_;
};

// The pieces of `text` between separators, as views into it.
void SplitViews(std::string_view text, char separator, std::vector<std::string_view>& out) {
  // Clearing first lets one vector serve many calls without allocating each time. `text` may come
  // from another vector's element, but not from `out` itself if that element is to be used
  // afterwards.
  out.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // The rest is pushed even when it is empty, so the result has at least one piece and callers
      // may read element 0 unchecked. "N1::WH" gives "N1", "" and "WH".
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Holds references to the board and the row, plus field_, which must name the field being read
// before Fail or Block can report a fault. A parsing method is therefore started through Field,
// which sets it.
class MapBoardDataReader {
 public:
  MapBoardDataReader(MapBoardData& board, const PacketGameMapData& row) : b_(board), row_(row) {}

  void Read() {
    Field("road", row_.road, &MapBoardDataReader::ReadRoad);
    // Must come before "drop": the G and GS tokens in the cells create the generator entries that
    // the drop lists look up. With the order reversed, the lookups would find nothing and the
    // lists would be skipped without a fault.
    Field("board_data", row_.board_data, &MapBoardDataReader::ReadBoard);
    Field("moving", row_.moving, &MapBoardDataReader::ReadMoving);
    Field("rotation", row_.rotation, &MapBoardDataReader::ReadRotation);
    Field("drop_block_prob", row_.drop_block_prob, &MapBoardDataReader::ReadDropBlockProb);
    Field("drop", row_.drop, &MapBoardDataReader::ReadDrop);
    Field("map_param", row_.map_param, &MapBoardDataReader::ReadMapParam);
    // Checked outside Field because it must hold even when the weights were skipped. field_ is set
    // by hand since it still names whichever field was read last.
    if (b_.GetChipCount() == 0) {
      field_ = "drop_block_prob";
      Fail("", "every colour weight is 0, so the board could never refill");
    }
    // Runs last because it looks at the finished board. The fault brings its own field and
    // position, so field_ plays no part here.
    if (const auto fault = BoardFixtureCheck::Find(b_)) {
      throw LevelDataError(row_.gid, row_.mid, fault->field, fault->position, fault->detail);
    }
  }

 private:
  using Reader = void (MapBoardDataReader::*)(const std::string&);

  void Field(const char* name, const std::string& text, Reader read) {
    // A skipped field leaves the board's defaults in place, for example -1 for the gates and 25,
    // 25, 25, 25, 0, 0 for the colour weights.
    if (text.empty() || text == "NULL") return;
    field_ = name;
    (this->*read)(text);
  }

  [[noreturn]] void Fail(const Where& position, const std::string& detail) const {
    throw LevelDataError(row_.gid, row_.mid, field_, position.Text(), detail);
  }

  // A one-digit board coordinate at text[i]: lenient (no digit reads 0), but
  // it must name a row or column of the board.
  int Coordinate(std::string_view text, std::size_t i, const Where& position) const {
    const int value = LevelText::DigitAt(text, i);
    // A single digit is at most 9, so 9 is the one value refused here.
    if (value > 8) Fail(position, "coordinate " + std::to_string(value) + " is off the board");
    return value;
  }

  void RequireLength(std::string_view text, std::size_t length, const Where& position) const {
    if (text.size() < length) {
      Fail(position, "needs at least " + std::to_string(length) + " characters");
    }
  }

  IBlockType Block(std::string_view code, const Where& position) const {
    try {
      return BoardCodeTable::GetBlockTypeFromString(std::string(code));
    } catch (const LevelDataError& e) {
      // The code table knows nothing of the row, so its error is thrown again with the row, field
      // and position added.
      throw e.In(row_.gid, row_.mid, field_, position.Text());
    }
  }

  // --- road: "xy:xy", entry gate then exit gate
  void ReadRoad(const std::string& text) {
    const std::vector<std::string> parts = LevelText::Split(text, ':');
    if (parts.size() < 2) Fail("", Quote(text) + " has no ':' between the two gates");
    ReadGate(parts[0], "entry gate", b_.gateEnterX, b_.gateEnterY);
    ReadGate(parts[1], "exit gate", b_.gateExitX, b_.gateExitY);
  }

  void ReadGate(std::string_view part, const char* name, int& x, int& y) const {
    // Leaves x and y at their -1 defaults. "-1-1:80" gives no entry gate and an exit gate at (8,
    // 0).
    if (part.size() >= 3) return;  // "-1-1": no gate
    const std::string position = std::string(name) + " " + Quote(part);
    RequireLength(part, 2, position);
    x = Coordinate(part, 0, position);
    y = Coordinate(part, 1, position);
  }

  // --- board_data: 81 cell codes, bottom row first
  void ReadBoard(const std::string& text) {
    SplitViews(text, ',', codes_);
    // The limit keeps y = index / 9 within 0..8. Fewer than 81 codes are accepted, and the cells
    // after the last one keep their defaults. A trailing comma counts as one more, empty code,
    // which is a fault.
    if (codes_.size() > kCells) {
      Fail("", std::to_string(codes_.size()) + " cell codes, at most " + std::to_string(kCells));
    }
    for (std::size_t i = 0; i < codes_.size(); ++i) ReadCell(static_cast<int>(i), codes_[i]);
  }

  void ReadCell(int index, std::string_view code) {
    const int x = index % 9, y = index / 9;
    // Uses tokens_, not codes_, because ReadBoard is still walking through codes_.
    SplitViews(code, ':', tokens_);
    const std::string_view first = tokens_[0];
    // A missing cell ends here, so tokens after the "0" are not read.
    if (first == "0") {
      b_.slots.At(x, y) = false;
      return;
    }
    b_.slots.At(x, y) = true;
    const Where position(index, first);
    bool orderToken = false;  // a number chocolate's order follows its code
    if (!first.empty() && first[0] == 'E') {
      b_.chips.At(x, y) = -1;
    } else if (!first.empty() && first[0] == 'N') {
      ReadChipToken(x, y, first, position);
    } else if (!first.empty() && first[0] == 'O') {
      b_.blocks.At(x, y) = Block(first, position);
      if (BoardCodeTable::IsNumberChocolate(b_.blocks.At(x, y)) && tokens_.size() > 1) {
        b_.inOrder.At(x, y) = LevelText::ToInt(tokens_[1]);
        // The order takes up token 1 only when it really is a number. With "3" there, the loop
        // below starts at token 2; with "WH" there, it starts at token 1 so that the wall is still
        // read.
        orderToken = IsNumber(tokens_[1]);
      }
    } else if (first.empty() || first[0] != 'R') {
      // A code the writer never makes is a typing slip, not a random chip.
      Fail(position, "is no cell code");
    }
    // An empty token, as from a doubled or trailing ':', matches no branch of ReadToken and is
    // reported as a fault. A first code starting with R changes nothing itself, so the cell keeps
    // its default chip.
    for (std::size_t k = orderToken ? 2 : 1; k < tokens_.size(); ++k) ReadToken(x, y, tokens_[k], Where(index, tokens_[k]));
  }

  void ReadChipToken(int x, int y, std::string_view token, const Where& position) {
    int colour = 0;
    // "N-1" reads as colour 0, a random chip. It needs its own test because '-' would fail the
    // digit check below.
    if (!(token.size() == 3 && token.substr(1, 2) == "-1")) {
      RequireLength(token, 2, position);
      if (!IsDigit(token[1])) Fail(position, "colour " + Quote(token.substr(1, 1)) + " is no digit");
      colour = token[1] - '0';
      // 9 stands for a cell without a chip to place; 7 and 8 are no colour.
      if (colour == 7 || colour == 8) Fail(position, "colour " + std::to_string(colour) + " is not 0..6");
    }
    b_.chips.At(x, y) = colour;
    // The third character names the special piece: "N3" is a plain chip of colour 3, and one more
    // letter puts a piece on it.
    if (token.size() > 2) b_.powerUps.At(x, y) = PowerupOfLetter(token[2]);
  }

  static Powerup PowerupOfLetter(char letter) {
    // Searches the writer's own letter table backwards, so reading and writing share one list. The
    // first match wins, and an unknown letter gives None instead of a fault.
    for (int p = 1; p <= static_cast<int>(Powerup::OreoCracker); ++p) {
      const std::string code = BoardCodeTable::PowerupLetter(static_cast<Powerup>(p));
      if (code.size() == 1 && code[0] == letter) return static_cast<Powerup>(p);
    }
    return Powerup::None;
  }

  // Tests run from the longer prefixes to the shorter ones where they overlap. RBN and RAIL must
  // come before the plain R branch, which would refuse them for their length, and B1 and B2 before
  // the numeric B branch, which would drop them.
  void ReadToken(int x, int y, std::string_view t, const Where& position) {
    if (t.starts_with("RBN")) {
      RequireLength(t, 5, position);
      b_.ribbon.At(x, y) = LevelText::ToInt(t.substr(3, 2));
      // The knot is read only from the seven-character form: "RBN12_3" gives ribbon 12 and knot 3.
      // The character at index 5 is not looked at.
      if (t.size() == 7) b_.knot.At(x, y) = LevelText::DigitAt(t, 6);
    } else if (t.starts_with("YARN")) {
      b_.yarn.At(x, y) = true;
      if (t.size() == 6) b_.clothButton.At(x, y) = LevelText::DigitAt(t, 5);
    } else if (t.starts_with("RAIL")) {
      RequireLength(t, 6, position);
      const int nx = Coordinate(t, 4, position), ny = Coordinate(t, 5, position);
      // The result can be ignored because both cells are known to be on the board by now.
      // "RAIL3402" leads to (3, 4) with image 2; without the last two digits the image keeps its
      // default.
      b_.SetRailNextPosition(x, y, nx, ny);
      if (t.size() == 8) b_.railImage.At(x, y) = LevelText::ToInt(t.substr(6, 2));
    } else if (t.starts_with("TN")) {
      RequireLength(t, 3, position);
      b_.tunnel.At(x, y) = LevelText::DigitAt(t, 2);
    } else if (t.starts_with("SAFE")) {
      b_.safeObsSlot.At(x, y) = true;
    } else if (t == "MK") {
      b_.milkTile.At(x, y) = true;
    } else if (t == "WH") {
      b_.wallsH.At(x, y) = true;
    } else if (t == "WV") {
      b_.wallsV.At(x, y) = true;
    } else if (t.starts_with("D")) {
      RequireLength(t, 2, position);
      switch (t[1]) {
        case 'R': b_.dropDirection.At(x, y) = DropDirection::Right; break;
        case 'L': b_.dropDirection.At(x, y) = DropDirection::Left; break;
        case 'U': b_.dropDirection.At(x, y) = DropDirection::Up; break;
        case 'D': b_.dropDirection.At(x, y) = DropDirection::Down; break;
        default: Fail(position, "is no drop direction");
      }
      // A third character L adds the lock: "DR" only sets the direction to right, while "DRL" also
      // locks it.
      if (t.size() == 3 && t[2] == 'L') b_.dropLock.At(x, y) = true;
    } else if (t.starts_with("G")) {
      if (t == "G")
        b_.AddGeneratorDropList(BoardPosition(x, y));
      else if (t == "GS")
        b_.AddGeneratorSpecialDropList(BoardPosition(x, y));
      else
        Fail(position, "is no generator token");
    } else if (t.starts_with("J")) {
      b_.jellyTile.At(x, y) = true;
    } else if (t.starts_with("O")) {
      b_.blocks.At(x, y) = Block(t, position);
      // An obstacle code the game does not know would leave an open cell
      // where the designer placed a piece.
      if (b_.blocks.At(x, y) == IBlockType::None) Fail(position, "names no obstacle kind");
      if (b_.blocks.At(x, y) == IBlockType::PastryBag) {
        // The parameters are parted by dots because ',' and ':' already separate cells and tokens.
        const std::vector<std::string> parts = LevelText::Split(t, '.');
        if (parts.size() != 3) Fail(position, "a pastry bag needs the form O6.p1.p2");
        b_.param1.At(x, y) = LevelText::ToInt(parts[1]);
        b_.param2.At(x, y) = LevelText::ToInt(parts[2]);
      }
    } else if (t.starts_with("R")) {
      if (t.size() != 4) Fail(position, "is no rescue figure token");
      const int w = LevelText::DigitAt(t, 2), h = LevelText::DigitAt(t, 3);
      if (w == 0 || h == 0) return;
      const RescueGingerManSize size = MapBoardData::RescueSizeOf(w, h);
      // The figure reaches right from x and towards lower rows from y. A 2x3 figure at (7, 1) fits
      // in width, as 7 + 2 = 9, but its lowest row would be 1 - 3 + 1 = -1, so it is refused. A
      // size without a footprint skips this test and is stored as Null.
      if (size != RescueGingerManSize::Null && (x + w > 9 || y - h + 1 < 0)) {
        Fail(position, "a " + std::to_string(w) + "x" + std::to_string(h) + " rescue figure here leaves the board");
      }
      b_.rescueGinerManSize.At(x, y) = size;
    } else if (t == "B1") {
      b_.rockCandyTile.At(x, y) = 1;
    } else if (t == "B2") {
      b_.rockCandyTile.At(x, y) = 2;
    } else if (t == "BDS") {
      b_.bringDownGenerator.At(x, y) = true;
    } else if (t == "BDE") {
      b_.bringDownGoal.At(x, y) = true;
    } else if (t.starts_with("B") && IsNumber(t.substr(1))) {
      // Rock candy above 2: the writer writes it, the board has no such tile.
    } else {
      // Read past, it would leave the cell without the piece the designer meant.
      Fail(position, "is no cell token");
    }
  }

  // --- moving: "sxsytxty:wh" entries joined by ","
  void ReadMoving(const std::string& text) {
    const std::vector<std::string> entries = LevelText::Split(text, ',');
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Tolerates a trailing or doubled comma. The entry numbers in messages still count the empty
      // pieces.
      if (entries[i].empty()) continue;
      const std::string position = "entry " + std::to_string(i + 1) + " " + Quote(entries[i]);
      const std::vector<std::string> parts = LevelText::Split(entries[i], ':');
      if (parts.size() < 2) Fail(position, "needs the form sxsytxty:wh");
      RequireLength(parts[0], 4, position);
      RequireLength(parts[1], 2, position);
      // "0030:22" is a block of 2 by 2 cells starting at (0, 0) with target (3, 0).
      MapDataMovingSlot slot(Coordinate(parts[0], 0, position), Coordinate(parts[0], 1, position),
                             Coordinate(parts[0], 2, position), Coordinate(parts[0], 3, position),
                             LevelText::DigitAt(parts[1], 0), LevelText::DigitAt(parts[1], 1));
      // Coordinate checks single cells only; a wide or tall block can still stick out, so the
      // whole slot is tested before it is stored.
      if (!slot.IsOnBoard()) Fail(position, "the moving block leaves the board");
      b_.listMovingSlot.push_back(std::move(slot));
    }
  }

  // --- rotation: "cxcy:sC" or "cxcy:sR" entries joined by ","
  void ReadRotation(const std::string& text) {
    const std::vector<std::string> entries = LevelText::Split(text, ',');
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].empty()) continue;
      const std::string position = "entry " + std::to_string(i + 1) + " " + Quote(entries[i]);
      const std::vector<std::string> parts = LevelText::Split(entries[i], ':');
      if (parts.size() < 2) Fail(position, "needs the form cxcy:size followed by C or R");
      RequireLength(parts[0], 2, position);
      RequireLength(parts[1], 2, position);
      const int size = LevelText::DigitAt(parts[1], 0);
      // The first argument is true for an even size. "44:3C" gives centre (4, 4), size 3, false
      // for the even flag and true for the C flag.
      MapDataRotationSlot slot(size % 2 == 0, Coordinate(parts[0], 0, position),
                               Coordinate(parts[0], 1, position), size, parts[1][1] == 'C');
      if (!slot.IsOnBoard()) Fail(position, "the rotation square leaves the board");
      b_.listRotationSlot.push_back(std::move(slot));
    }
  }

  // --- drop_block_prob: up to six colour weights
  void ReadDropBlockProb(const std::string& text) {
    const std::vector<std::string> pieces = LevelText::Split(text, ',');
    // Must come before the loop, which indexes the six-element array by piece number.
    if (pieces.size() > b_.dropBlockProb.size()) {
      Fail("", std::to_string(pieces.size()) + " colour weights, at most 6");
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Missing weights keep their defaults: "10,0" results in 10, 0, 25, 25, 0, 0.
      b_.dropBlockProb[i] = Weight(pieces[i], "weight " + std::to_string(i + 1));
    }
  }

  int Weight(std::string_view text, const Where& position) const {
    const int value = LevelText::ToInt(text);
    // A colour goes into the draw bag as many times as its weight, so this limit also bounds the
    // size of the bag. The special drop weights share it.
    if (value > LevelLimits::MaxWeight) {
      Fail(position, "weight " + std::to_string(value) + " is above " + std::to_string(LevelLimits::MaxWeight));
    }
    return value;
  }

  // --- drop: plain lists "xy=e:e:...", then special lists "GS|xy=code-weight:..."
  void ReadDrop(const std::string& text) {
    const std::vector<std::string> entries = LevelText::Split(text, ',');
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      const std::string position = "entry " + std::to_string(i + 1) + " " + Quote(entry);
      if (entry.starts_with("GS|")) {
        ReadSpecialList(entry, position);
      } else if (entry.size() > 3) {
        ReadPlainList(entry, position);
      }
    }
  }

  void ReadPlainList(const std::string& entry, const std::string& position) {
    // The digits need no range check, because a position off the board matches no generator and
    // the list is skipped.
    const auto found = b_.dicGeneratorDropBlock.find(
        BoardPosition(LevelText::DigitAt(entry, 0), LevelText::DigitAt(entry, 1)));
    if (found == b_.dicGeneratorDropBlock.end()) return;  // no plain generator there
    std::vector<std::string> parts = LevelText::Split(entry, ':');
    if (parts.size() > static_cast<std::size_t>(LevelLimits::MaxDropList)) {
      Fail(position, std::to_string(parts.size()) + " entries, at most " + std::to_string(LevelLimits::MaxDropList));
    }
    // Cuts "xy=" off the first piece so that it is a bare code like the others.
    parts[0] = std::string(LevelText::From(parts[0], 3));
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // A "0" leaves its place untouched but still counts: in "34=0:" followed by a code, that
      // code goes to index 1 of the generator at (3, 4).
      if (parts[k] == "0") continue;
      found->second.dropBlocks[k] = MapDataDropBlock(BoardCodeTable::GetChipTypeFromString(parts[k]),
                                                     BoardCodeTable::GetChipColorFromString(parts[k]));
    }
  }

  void ReadSpecialList(const std::string& entry, const std::string& position) {
    RequireLength(entry, 5, position);
    const auto found = b_.dicGeneratorSpecialDropBlock.find(
        BoardPosition(LevelText::DigitAt(entry, 3), LevelText::DigitAt(entry, 4)));
    if (found == b_.dicGeneratorSpecialDropBlock.end()) return;  // no special generator there
    std::vector<std::string> parts = LevelText::Split(entry, ':');
    // Six characters go here, the length of "GS|xy=", against three for a plain list.
    parts[0] = std::string(LevelText::From(parts[0], 6));
    for (const std::string& part : parts) {
      const std::vector<std::string> pieces = LevelText::Split(part, '-');
      if (pieces.size() < 2) Fail(position, "drop " + Quote(part) + " has no '-' before its weight");
      const int index = MapDataGeneratorSpecialDrop::GetGeneratorSpecialBlockIndex(pieces[0]);
      // Must be refused before the cast below, where a negative index would turn into a huge one.
      if (index < 0) Fail(position, "drop code " + Quote(pieces[0]) + " is not a special-drop code");
      MapDataDropProbBlock& slot = found->second.dropBlocks[static_cast<std::size_t>(index)];
      // Unlike a plain list, the place depends on the code and not on its position in the text. A
      // code given twice keeps the later weight.
      slot = MapDataDropProbBlock(BoardCodeTable::GetChipTypeFromString(pieces[0]),
                                  BoardCodeTable::GetChipColorFromString(pieces[0]), 0);
      slot.prob = Weight(pieces[1], position + " drop " + Quote(part));
    }
  }

  // --- map_param: "Tutorial:x1,y1,x2,y2"
  void ReadMapParam(const std::string& text) {
    for (const std::string& part : LevelText::Split(text, '/')) {
      if (!part.starts_with("Tutorial")) continue;
      const std::vector<std::string> halves = LevelText::Split(part, ':');
      if (halves.size() != 2) continue;
      const std::vector<std::string> numbers = LevelText::Split(halves[1], ',');
      // Parts of another form are passed over without a fault; only a well-formed part with a
      // coordinate outside -1..8 is refused.
      if (numbers.size() != 4) continue;
      int values[4];
      for (std::size_t i = 0; i < 4; ++i) {
        values[i] = LevelText::ToInt(numbers[i]);
        if (values[i] < -1 || values[i] > 8) {
          Fail(Quote(part), "tutorial coordinate " + std::to_string(values[i]) + " is off the board");
        }
      }
      // Stored only after the four values have passed, with -1 allowed as in the defaults. If
      // several Tutorial parts are valid, the last one wins.
      b_.tutorial1X = values[0];
      b_.tutorial1Y = values[1];
      b_.tutorial2X = values[2];
      b_.tutorial2Y = values[3];
    }
  }

  MapBoardData& b_;
  const PacketGameMapData& row_;
  std::string field_;
  std::vector<std::string_view> codes_, tokens_;  // reused from cell to cell
};

}  // namespace

// The member defaults from the class are in place before this body runs, which is what lets the
// reader skip fields and cells.
MapBoardData::MapBoardData(const PacketGameMapData& row) { MapBoardDataReader(*this, row).Read(); }
