/*
 * Encodes a tiny image, then takes the bytes apart with zlib to show that the pixels come back
 * unchanged; a second test covers refused input. Be32 reads the big-endian numbers that Chunks
 * needs to walk the file, and the IDAT data is then inflated and stripped of its row filter bytes.
 */
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PngWriter.h"
#include "support/ErrorLog.h"

using engine::PngWriter;

namespace {

// Needs four bytes from at on. Bytes are widened before a shift, so a high first byte does not
// land in the sign bit of an int; 0, 0, 0, 13 gives 13.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking each CRC.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> out;
  size_t at = 8;
  // Twelve bytes are the length, type and CRC of a chunk without data, the smallest there is.
  while (at + 12 <= png.size()) {
    const uint32_t len = Be32(png, at);
    Chunk c;
    c.type.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
    c.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + len));
    // The CRC covers type and data but not the length field, hence len + 4 bytes from the type on.
    const uLong crc = crc32(0L, png.data() + at + 4, len + 4);
    EXPECT_EQ(Be32(png, at + 8 + len), static_cast<uint32_t>(crc)) << c.type;
    out.push_back(std::move(c));
    at += 12 + len;
  }
  EXPECT_EQ(at, png.size());
  return out;
}

}  // namespace

TEST(PngWriterTest, WritesAnImageThatDecodesBackToItsPixels) {
  const int w = 3, h = 2;
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 50)});
  const std::string path = ::testing::TempDir() + "png_writer_test.png";
  ASSERT_TRUE(PngWriter::Write(path, w, h, rgba));
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(f), {}};
  std::filesystem::remove(path);
  ASSERT_EQ(png, PngWriter::Encode(w, h, rgba));

  const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(png.size(), 8u);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  ASSERT_EQ(chunks[0].data.size(), 13u);
  EXPECT_EQ(Be32(chunks[0].data, 0), 3u);
  EXPECT_EQ(Be32(chunks[0].data, 4), 2u);
  EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
  EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

  // One filter byte and 12 pixel bytes per row: 2 * 13 = 26.
  std::vector<uint8_t> raw(static_cast<size_t>(h) * (1 + w * 4));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), static_cast<uLong>(chunks[1].data.size())), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  std::vector<uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * (1 + w * 4);
    EXPECT_EQ(raw[row], 0);  // no filter
    pixels.insert(pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                  raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + w * 4));
  }
  EXPECT_EQ(pixels, rgba);
}

TEST(PngWriterTest, RefusesPixelsThatDoNotMatchTheSize) {
  tests::ExpectErrorLog logged("png: cannot");
  EXPECT_TRUE(PngWriter::Encode(2, 2, std::vector<uint8_t>(15)).empty());
  // No pixels is the right amount for a width of 0, so it is the size that is refused.
  EXPECT_TRUE(PngWriter::Encode(0, 2, {}).empty());
  EXPECT_FALSE(PngWriter::Write(::testing::TempDir() + "never.png", 2, 2, std::vector<uint8_t>(3)));
  EXPECT_FALSE(std::filesystem::exists(::testing::TempDir() + "never.png"));
  // Four bytes fit a 1 by 1 image; here the failure is the folder.
  EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/x.png", 1, 1, std::vector<uint8_t>(4)));
}
