#pragma once
// A level or sub-board row that cannot be read. The message names the row
// (gid, and mid for a sub-board), the field and the place in it, so a
// designer can find the fault.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class LevelDataError : public std::runtime_error {
 public:
  // A fault found before its row is known (a code converter, a value check).
  explicit LevelDataError(std::string detail);
  // A fault in a field of a row; `mid` is empty for a level row.
  LevelDataError(int32_t gid, std::optional<int32_t> mid, std::string field, std::string position,
                 std::string detail);

  // The same fault placed in a row; a fault that already has its row keeps it.
  LevelDataError In(int32_t gid, std::optional<int32_t> mid, const std::string& field,
                    const std::string& position) const;

  bool HasRow() const { return hasRow_; }
  int32_t Gid() const { return gid_; }
  std::optional<int32_t> Mid() const { return mid_; }
  const std::string& Field() const { return field_; }
  const std::string& Position() const { return position_; }
  const std::string& Detail() const { return detail_; }

 private:
  bool hasRow_ = false;
  int32_t gid_ = 0;
  std::optional<int32_t> mid_;
  std::string field_;
  std::string position_;
  std::string detail_;
};
