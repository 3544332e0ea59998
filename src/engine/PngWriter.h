#pragma once
// Writes 8-bit RGBA images as PNG files (no filtering, one zlib stream).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds width * height * 4 bytes, top row first.
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
  // False (logged) when the size does not match or the file cannot be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
