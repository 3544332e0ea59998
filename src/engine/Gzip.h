#pragma once
// gzip through zlib, so that nothing above the engine names zlib: a whole
// stream held in memory, and file streams for packs written or read in parts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <streambuf>
#include <string>

namespace engine {

class Gzip {
 public:
  enum class Fault : int { None = 0, NotGzip = 1, TooLarge = 2, Damaged = 3 };
  // Deflate: zlib-wrapped, or raw where the wrapper is missing (some web
  // servers send "deflate" so).
  enum class Wrapping : int { Gzip = 0, Deflate = 1 };

  // The unpacked bytes of one whole gzip stream; nothing when the input or
  // the output would pass `cap` bytes (TooLarge), or the stream is damaged
  // or cut short (Damaged, NotGzip when it cannot even start).
  static std::optional<std::string> Gunzip(const uint8_t* data, size_t size, size_t cap, Fault& fault);
  // The same for a stream of either wrapping; the output stops growing as
  // soon as it would pass `cap`.
  static std::optional<std::string> Inflate(const uint8_t* data, size_t size, Wrapping wrapping, size_t cap,
                                            Fault& fault);
};

// Writes a gzip file. Close() says whether everything reached it.
class GzipFileOutBuf : public std::streambuf {
 public:
  explicit GzipFileOutBuf(const std::filesystem::path& path);
  ~GzipFileOutBuf() override;
  GzipFileOutBuf(const GzipFileOutBuf&) = delete;
  GzipFileOutBuf& operator=(const GzipFileOutBuf&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  bool Close();

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int_type overflow(int_type c) override;

 private:
  void* file_;
  bool ok_ = true;
};

// Reads a gzip file; a file that is not one whole gzip stream ends early
// with Error() set.
class GzipFileInBuf : public std::streambuf {
 public:
  explicit GzipFileInBuf(const std::filesystem::path& path);
  ~GzipFileInBuf() override;
  GzipFileInBuf(const GzipFileInBuf&) = delete;
  GzipFileInBuf& operator=(const GzipFileInBuf&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  void* file_;
  std::array<char, 1 << 16> buffer_{};
  bool first_ = true;
  std::string error_;
};

}  // namespace engine
