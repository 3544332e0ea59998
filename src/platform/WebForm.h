#pragma once
// Fields of a web form post, in the order they were added. The HTTP client
// encodes them (URL-encoded, or multipart for long texts) when it posts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WebForm {
 public:
  struct Field {
    std::string name;
    std::string value;
    bool operator==(const Field&) const = default;
  };

  void AddField(std::string name, std::string value);
  void AddField(std::string name, int32_t value);  // written in decimal

  const std::vector<Field>& Fields() const { return fields_; }
  size_t FieldCount() const { return fields_.size(); }
  bool Empty() const { return fields_.empty(); }
  // The first field of that name.
  std::optional<std::string> Value(const std::string& name) const;

 private:
  std::vector<Field> fields_;
};

}  // namespace platform
