/*
 * Reads a key from the first line of a file and compares a given text with a key. A missing file
 * and a blank first line end the same way, with no key.
 */
#include "net/EditorKey.h"

#include "engine/DataFolder.h"
#include "engine/Log.h"

std::optional<std::string> EditorKey::Read() {
  const std::optional<std::string> text = engine::DataFolder::ReadFile(std::string(kFolder) + "/" + kFileName);
  std::string key = text ? FromFileText(*text) : std::string();
  if (key.empty()) {
    engine::Log::Info("no editor key in the data folder: editor commands go without one");
    return std::nullopt;
  }
  return key;
}

std::string EditorKey::FromFileText(std::string_view text) {
  // Without a line break `end` is npos and the whole text is the line. "  abc \r\nrest" gives
  // "abc"; a blank first line gives an empty key, whatever follows.
  const size_t end = text.find_first_of("\r\n");
  std::string_view line = text.substr(0, end);
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const size_t last = line.find_last_not_of(" \t");
  return std::string(line.substr(first, last - first + 1));
}

bool EditorKey::Matches(std::string_view given, std::string_view key) {
  // Without this, an empty text would match an empty key.
  if (key.empty()) return false;
  // Every byte of the key is looked at, whatever was given.
  unsigned difference = given.size() == key.size() ? 0u : 1u;
  for (size_t i = 0; i < key.size(); ++i) {
    // Past the end of a short text a zero is used, which keeps the read in bounds; the length
    // difference already rules out a match.
    const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
    difference |= g ^ static_cast<unsigned char>(key[i]);
  }
  return difference == 0;
}
