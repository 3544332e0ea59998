/*
 * Unpacks zlib-wrapped, raw and gzip data held in memory, and adapts zlib's gz file calls to
 * stream buffers for writing and reading. In memory, one call inflates the whole input through a
 * fixed buffer into a string whose size is capped. The file buffers hold the zlib handle as an
 * untyped pointer and remember the first failure: the writer then refuses more data, and the
 * reader reports end of file from then on.
 */
#include "engine/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {

namespace {

gzFile File(void* file) { return static_cast<gzFile>(file); }

}  // namespace

std::optional<std::string> Gzip::Gunzip(const uint8_t* data, size_t size, size_t cap, Fault& fault) {
  return Inflate(data, size, Wrapping::Gzip, cap, fault);
}

std::optional<std::string> Gzip::Inflate(const uint8_t* data, size_t size, Wrapping wrapping, size_t cap,
                                         Fault& fault) {
  fault = Fault::None;
  // zlib counts input in a uInt, so a size above UINT_MAX would be truncated by the cast below.
  if (size > cap || size > UINT_MAX) {
    fault = Fault::TooLarge;
    return std::nullopt;
  }
  // Window bits tell zlib which wrapper to expect: 16 added means gzip only, plain means a zlib
  // header, negative means raw deflate. Deflate tries the zlib header first.
  const std::vector<int> windows =
      wrapping == Wrapping::Gzip ? std::vector<int>{16 + MAX_WBITS} : std::vector<int>{MAX_WBITS, -MAX_WBITS};
  for (const int window : windows) {
    z_stream z{};
    if (inflateInit2(&z, window) != Z_OK) {
      fault = Fault::NotGzip;
      return std::nullopt;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    std::string out;
    std::array<char, 65536> buffer;
    int rc = Z_OK;
    bool over = false;
    while (rc == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      rc = inflate(&z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) break;  // damaged or cut short
      const size_t produced = buffer.size() - z.avail_out;
      // Stop before holding more than the cap.
      if (out.size() + produced > cap) {
        over = true;
        break;
      }
      out.append(buffer.data(), produced);
    }
    // Only a data error before any output counts as a wrong wrapper and lets the next window start
    // over from the first byte. zlib's counter must be read before inflateEnd.
    const bool wrongWrapper = rc == Z_DATA_ERROR && z.total_out == 0;
    inflateEnd(&z);
    if (over) {
      fault = Fault::TooLarge;
      return std::nullopt;
    }
    if (rc == Z_STREAM_END) return out;
    if (!wrongWrapper) break;
  }
  fault = Fault::Damaged;
  return std::nullopt;
}

// --- writing

GzipFileOutBuf::GzipFileOutBuf(const std::filesystem::path& path) : file_(gzopen(path.c_str(), "wb")) {}

GzipFileOutBuf::~GzipFileOutBuf() { Close(); }

bool GzipFileOutBuf::Close() {
  if (file_ != nullptr) {
    // Closing flushes what zlib still holds, so a write error may show only here. The call stands
    // before ok_ in the condition so that it runs even after an earlier failure.
    ok_ = gzclose_w(File(file_)) == Z_OK && ok_;
    file_ = nullptr;
  }
  return ok_;
}

std::streamsize GzipFileOutBuf::xsputn(const char* s, std::streamsize n) {
  if (file_ == nullptr || !ok_) return 0;
  std::streamsize done = 0;
  while (done < n) {
    // gzwrite takes an unsigned length and returns an int, so long writes go in pieces of at most
    // 1 MiB: 2.5 MiB takes three calls.
    const auto chunk = static_cast<unsigned>(std::min<std::streamsize>(n - done, 1 << 20));
    if (gzwrite(File(file_), s + done, chunk) != static_cast<int>(chunk)) {
      ok_ = false;
      break;
    }
    done += chunk;
  }
  return done;
}

GzipFileOutBuf::int_type GzipFileOutBuf::overflow(int_type c) {
  // No put area is ever set, so single characters arrive here too. An eof argument carries nothing
  // to write and counts as success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

// --- reading

GzipFileInBuf::GzipFileInBuf(const std::filesystem::path& path) : file_(gzopen(path.c_str(), "rb")) {}

GzipFileInBuf::~GzipFileInBuf() {
  if (file_ != nullptr) gzclose_r(File(file_));
}

GzipFileInBuf::int_type GzipFileInBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (file_ == nullptr || !error_.empty()) return traits_type::eof();
  const int n = gzread(File(file_), buffer_.data(), static_cast<unsigned>(buffer_.size()));
  if (n < 0) {
    int code = Z_OK;
    const char* message = gzerror(File(file_), &code);
    error_ = message != nullptr && message[0] != '\0' ? message : "gzip read error";
    return traits_type::eof();
  }
  // gzread passes a file without a gzip header through unchanged. gzdirect reveals that after the
  // first read, before any byte is handed out.
  if (first_ && n > 0 && gzdirect(File(file_)) == 1) {
    error_ = "not a gzip stream";
    return traits_type::eof();
  }
  first_ = false;
  if (n == 0) {
    // Z_BUF_ERROR here: the file ended inside the gzip stream.
    int code = Z_OK;
    gzerror(File(file_), &code);
    if (code != Z_OK) error_ = "the pack ends inside its gzip stream";
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace engine
