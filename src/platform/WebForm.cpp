/*
 * Appends form fields in call order, duplicates included, and finds a value by scanning from the
 * front.
 */
#include "platform/WebForm.h"

#include <utility>

namespace platform {

void WebForm::AddField(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value)});
}

void WebForm::AddField(std::string name, int32_t value) { AddField(std::move(name), std::to_string(value)); }

std::optional<std::string> WebForm::Value(const std::string& name) const {
  for (const Field& f : fields_)
    if (f.name == name) return f.value;
  // Tells a missing field from one whose value is empty.
  return std::nullopt;
}

}  // namespace platform
