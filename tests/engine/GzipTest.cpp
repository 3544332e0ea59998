/*
 * Packs a long text in each wrapping, inflates it again and checks both the output and the
 * reported fault. A refused input gives no output at all, not the part unpacked so far.
 */
#include "engine/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>

#include "support/LoopbackServer.h"

using engine::Gzip;

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The one inflate path of the game: gzip, and "deflate" with or without its
// zlib wrapper; the cap holds on what comes out, however small what goes in.
TEST(GzipTest, InflatesEachWrappingWithinItsCap) {
  // One repeated letter packs to a tiny input, so the cap cannot be judged from the packed size.
  const std::string text(200000, 'a');
  struct Case {
    const char* name;
    int windowBits;
    Gzip::Wrapping wrapping;
    size_t cap;
    std::optional<std::string> out;
    Gzip::Fault fault;
  };
  // In zlib, 16 added to the window bits selects gzip, a plain value the zlib wrapper and a
  // negative one raw deflate. A cap equal to the text's 200,000 bytes passes; one byte less is
  // TooLarge.
  const Case cases[] = {
      {"gzip", 16 + MAX_WBITS, Gzip::Wrapping::Gzip, text.size(), text, Gzip::Fault::None},
      {"zlib", MAX_WBITS, Gzip::Wrapping::Deflate, text.size(), text, Gzip::Fault::None},
      {"raw deflate", -MAX_WBITS, Gzip::Wrapping::Deflate, text.size(), text, Gzip::Fault::None},
      {"gzip past the cap", 16 + MAX_WBITS, Gzip::Wrapping::Gzip, text.size() - 1, std::nullopt,
       Gzip::Fault::TooLarge},
      {"raw past the cap", -MAX_WBITS, Gzip::Wrapping::Deflate, 1000, std::nullopt, Gzip::Fault::TooLarge},
      {"zlib read as gzip", MAX_WBITS, Gzip::Wrapping::Gzip, text.size(), std::nullopt, Gzip::Fault::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string packed = nettest::Deflate(text, c.windowBits);
    Gzip::Fault fault = Gzip::Fault::None;
    EXPECT_EQ(Gzip::Inflate(Bytes(packed), packed.size(), c.wrapping, c.cap, fault), c.out);
    EXPECT_EQ(fault, c.fault);
  }
  // Deflate shrinks by about 1032 to 1 at best, so this text needs over 190 bytes and 40 must end
  // mid-stream.
  const std::string cut = nettest::Deflate(text, MAX_WBITS).substr(0, 40);
  Gzip::Fault fault = Gzip::Fault::None;
  EXPECT_EQ(Gzip::Inflate(Bytes(cut), cut.size(), Gzip::Wrapping::Deflate, text.size(), fault), std::nullopt);
  EXPECT_EQ(fault, Gzip::Fault::Damaged);
}

}  // namespace
