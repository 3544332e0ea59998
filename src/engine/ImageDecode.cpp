/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows. Checks run from cheap to costly: file
 * size, signature, then the picture size parsed by hand from the header, and only then does
 * SDL_image decode. Each failure sets the reason and returns nothing.
 */
#include "engine/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// Each byte is widened before its shift; a plain uint8_t would become a signed int, which a shift
// by 24 could overflow.
uint32_t Big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsPng(const std::vector<uint8_t>& b) {
  static const uint8_t sign[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), sign, 8) == 0;
}

bool IsJpeg(const std::vector<uint8_t>& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// The size a PNG's header states; nothing when the header is not there.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::vector<uint8_t>& b) {
  // The 8-byte signature is followed by a 4-byte length and the chunk name at 12, so width sits at
  // 16 and height at 20, ending at byte 24.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return std::pair{Big32(b.data() + 16), Big32(b.data() + 20)};
}

// The size in a JPEG's first frame header (SOF0..SOF15 but DHT, JPG, DAC).
std::optional<std::pair<uint32_t, uint32_t>> JpegSize(const std::vector<uint8_t>& b) {
  // Starts past the two-byte start marker and hops from segment to segment.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // The length counts its own two bytes but not the marker, so less than 2 is malformed. A
    // segment at 2 with length 16 puts the next one at 2 + 2 + 16 = 20.
    const size_t length = (size_t{b[at + 2]} << 8) | b[at + 3];
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Marker, length and one precision byte come before the sizes, height first: bytes 04 38
      // give 1080.
      if (at + 9 > b.size()) return std::nullopt;
      const uint32_t height = (uint32_t{b[at + 5]} << 8) | b[at + 6];
      const uint32_t width = (uint32_t{b[at + 7]} << 8) | b[at + 8];
      return std::pair{width, height};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SpriteImage> ImageDecode::Decode(const std::vector<uint8_t>& bytes, std::string& why) {
  if (bytes.size() > kMaxFileBytes) {
    why = "file of " + std::to_string(bytes.size()) + " bytes is over the cap";
    return std::nullopt;
  }
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) {
    why = "not a PNG or JPEG file";
    return std::nullopt;
  }
  const auto size = png ? PngSize(bytes) : JpegSize(bytes);
  if (!size) {
    why = "no picture size in the header";
    return std::nullopt;
  }
  // With both sides at most 2048, the pixels a header can announce take up to 16 MiB.
  if (size->first == 0 || size->second == 0 || size->first > static_cast<uint32_t>(kMaxSide) ||
      size->second > static_cast<uint32_t>(kMaxSide)) {
    why = "picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) + " is over the cap";
    return std::nullopt;
  }
  // The stream reads from the caller's bytes without copying them; the file cap keeps the size
  // within int.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) {
    why = SDL_GetError();
    return std::nullopt;
  }
  SDL_Surface* loaded = png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
  // The loaders leave the source open, so it is closed here whether or not decoding worked.
  SDL_RWclose(source);
  if (loaded == nullptr) {
    why = std::string("does not decode: ") + IMG_GetError();
    return std::nullopt;
  }
  // RGBA in byte order, whatever the machine's.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    why = std::string("does not convert: ") + SDL_GetError();
    return std::nullopt;
  }
  SpriteImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  const bool locked = SDL_MUSTLOCK(rgba) ? SDL_LockSurface(rgba) == 0 : true;
  if (locked) {
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because the surface's pitch may be larger than width * 4, while the result
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                  row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  }
  // Freed before the lock result is checked, so both ways out release it.
  SDL_FreeSurface(rgba);
  if (!locked) {
    why = "cannot read the pixels";
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
