#pragma once
// Decodes a PNG or JPEG file's bytes into 8-bit RGBA pixels (top row first),
// through SDL2_image. A file over the byte cap, a picture over the pixel cap
// (read from its header, before anything is decoded), another format or a
// broken file gives nothing, with the reason in `why`.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpriteCanvas.h"

namespace engine {

class ImageDecode {
 public:
  static constexpr size_t kMaxFileBytes = size_t{2} << 20;
  static constexpr int kMaxSide = 2048;

  static std::optional<SpriteImage> Decode(const std::vector<uint8_t>& bytes, std::string& why);
};

}  // namespace engine
