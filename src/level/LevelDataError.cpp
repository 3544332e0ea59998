/*
 * Composes the message of a row fault and lets a fault raised without its row be placed in one
 * later, through In, with the detail text kept apart so that it can be composed again.
 */
#include "level/LevelDataError.h"

#include <utility>

namespace {

// An empty field or position is left out: gid 12, mid 2, "board_data", no position gives
// "sub-board row gid 12 mid 2, board_data: <detail>".
std::string Compose(int32_t gid, std::optional<int32_t> mid, const std::string& field,
                    const std::string& position, const std::string& detail) {
  std::string text = mid ? "sub-board row gid " + std::to_string(gid) + " mid " + std::to_string(*mid)
                         : "level row gid " + std::to_string(gid);
  if (!field.empty()) text += ", " + field;
  if (!position.empty()) text += " " + position;
  return text + ": " + detail;
}

}  // namespace

// The base is built first and copies `detail`, so the member may then move from it.
LevelDataError::LevelDataError(std::string detail)
    : std::runtime_error(detail), detail_(std::move(detail)) {}

LevelDataError::LevelDataError(int32_t gid, std::optional<int32_t> mid, std::string field,
                               std::string position, std::string detail)
    : std::runtime_error(Compose(gid, mid, field, position, detail)),
      hasRow_(true),
      gid_(gid),
      mid_(mid),
      field_(std::move(field)),
      position_(std::move(position)),
      detail_(std::move(detail)) {}

LevelDataError LevelDataError::In(int32_t gid, std::optional<int32_t> mid, const std::string& field,
                                  const std::string& position) const {
  if (hasRow_) return *this;
  return LevelDataError(gid, mid, field, position, detail_);
}
