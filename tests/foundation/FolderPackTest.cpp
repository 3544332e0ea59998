/*
 * Checks packing a folder into one gzip file and unpacking it again. Some tests go through both
 * directions; others build the entry bytes by hand, so that names and lengths can be wrong in ways
 * the packer would not write. Everything happens below a temporary folder with a source, a target
 * and a pack file, which also lets a test look beside the target for files that escaped it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FileIo.h"
#include "engine/StoreTestSupport.h"
#include "foundation/Utils.h"

namespace fs = std::filesystem;
using storetest::TempFolder;

namespace {

// Writes the lowest byte first. Going through the unsigned type makes negative lengths come out in
// two's complement: -5 becomes FB FF FF FF.
void PutInt32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// One entry as the pack writes it; the name is ASCII here, one unit a byte.
std::string Entry(const std::string& name, const std::string& data) {
  // The name length counts UTF-16 units, not bytes. "a.vBugSlice" with "xyz" has length 11 but 22
  // name bytes, so the entry takes 4 + 22 + 4 + 3 = 33 bytes.
  std::string out;
  PutInt32(out, static_cast<int32_t>(name.size()));
  for (char c : name) {
    out.push_back(c);
    out.push_back('\0');
  }
  PutInt32(out, static_cast<int32_t>(data.size()));
  return out + data;
}

void WriteGzip(const fs::path& file, const std::string& raw) {
  gzFile gz = gzopen(file.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  if (!raw.empty()) {
    ASSERT_EQ(gzwrite(gz, raw.data(), static_cast<unsigned>(raw.size())), static_cast<int>(raw.size()));
  }
  // Closing writes out what zlib still buffers, so its result counts as much as that of the write.
  ASSERT_EQ(gzclose(gz), Z_OK);
}

// The marker keeps a file that is absent apart from one that is empty, which the round trip has to
// tell apart.
std::string Read(const fs::path& file) { return engine::FileIo::ReadWhole(file).value_or("<missing>"); }

std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.push_back(e.path().lexically_relative(root).generic_string());
  // Directory iteration has no fixed order, so the list is sorted before it is compared.
  std::sort(out.begin(), out.end());
  return out;
}

class FolderPackTest : public ::testing::Test {
 protected:
  TempFolder work;
  fs::path Src() const { return work.Path() / "src"; }
  fs::path Dst() const { return work.Path() / "dst"; }
  fs::path Pack() const { return work.Path() / "pack.gz"; }
};

}  // namespace

TEST_F(FolderPackTest, RoundTripKeepsTheSliceFilesOfTheTree) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string binary("a\0b\xff\x01", 5);
  work.Write("src/one.vBugSlice", binary);
  work.Write("src/sub/deep/two.vBugSlice", "second");
  work.Write("src/sub/empty.vBugSlice", "");
  work.Write("src/sub/\u00fcber.vBugSlice", "umlaut");
  work.Write("src/notes.txt", "not packed");
  Utils::CompressDirectory(Src().string(), Pack().string());

  // The old file is longer than the new contents, so anything left of it after unpacking would
  // show up in the comparison.
  work.Write("dst/one.vBugSlice", "old contents, longer than the new ones");
  Utils::DecompressToDirectory(Pack().string(), Dst().string());
  EXPECT_EQ(Tree(Dst()), (std::vector<std::string>{"one.vBugSlice", "sub/deep/two.vBugSlice",
                                                    "sub/empty.vBugSlice", "sub/\u00fcber.vBugSlice"}));
  EXPECT_EQ(Read(Dst() / "one.vBugSlice"), binary);
  EXPECT_EQ(Read(Dst() / "sub/deep/two.vBugSlice"), "second");
  EXPECT_EQ(Read(Dst() / "sub/empty.vBugSlice"), "");
  EXPECT_EQ(Read(Dst() / "sub/\u00fcber.vBugSlice"), "umlaut");
}

TEST_F(FolderPackTest, EntryLayoutIsLengthUtf16NameLengthData) {
  work.Write("src/a.vBugSlice", "xyz");
  Utils::CompressDirectory((Src().string() + "/"), Pack().string());  // a trailing separator changes nothing
  gzFile gz = gzopen(Pack().c_str(), "rb");
  ASSERT_NE(gz, nullptr);
  char buf[256];
  const int n = gzread(gz, buf, sizeof buf);
  gzclose(gz);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), Entry("a.vBugSlice", "xyz"));
}

TEST_F(FolderPackTest, NamesThatLeaveTheFolderAreSkipped) {
  fs::create_directories(Dst());
  const fs::path outside = work.Path() / "outside";
  fs::create_directories(outside);
  // "link/escape" looks harmless as a name, but the link leads out of the target, so comparing
  // path text alone would not stop it.
  fs::create_directory_symlink(outside, Dst() / "link");
  const std::string absolute = (outside / "abs.vBugSlice").string();
  // Eight of the ten names must be refused, one log line each. The two others must still be
  // written although they come last, and "sub\win" shows that a backslash separates folders.
  WriteGzip(Pack(), Entry("../evil.vBugSlice", "1") + Entry(absolute, "2") + Entry("C:\\root.vBugSlice", "3") +
                        Entry("C:root.vBugSlice", "3b") + Entry("sub\\..\\..\\evil.vBugSlice", "4") +
                        Entry("link/escape.vBugSlice", "5") + Entry("", "6") + Entry(".", "7") +
                        Entry("ok/fine.vBugSlice", "kept") + Entry("sub\\win.vBugSlice", "slash"));
  storetest::LogCapture log;
  Utils::DecompressToDirectory(Pack().string(), Dst().string());
  EXPECT_EQ(Read(Dst() / "ok/fine.vBugSlice"), "kept");
  EXPECT_EQ(Read(Dst() / "sub/win.vBugSlice"), "slash");
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(work.Path() / "evil.vBugSlice"));
  EXPECT_FALSE(fs::exists(Dst() / "C:"));
  EXPECT_EQ(log.lines.size(), 8u);
}

TEST_F(FolderPackTest, CutOrMalformedPacksThrowWithoutLeavingHalfFiles) {
  const std::string good = Entry("a.vBugSlice", "first") + Entry("b.vBugSlice", "second entry");
  const size_t firstEnd = Entry("a.vBugSlice", "first").size();
  // The first entry takes 35 bytes and the whole pack 77, so the cuts run from 0 to 76 and fall on
  // every field of both entries.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    SCOPED_TRACE(cut);
    // Without this, a file unpacked at an earlier cut would be taken for a result of this one.
    fs::remove_all(Dst());
    WriteGzip(Pack(), good.substr(0, cut));
    // A cut inside a name length just ends the pack; anywhere else inside an entry is an error.
    const bool clean = cut < 4 || (cut >= firstEnd && cut < firstEnd + 4);
    if (clean) {
      EXPECT_NO_THROW(Utils::DecompressToDirectory(Pack().string(), Dst().string()));
    } else {
      EXPECT_THROW(Utils::DecompressToDirectory(Pack().string(), Dst().string()), std::runtime_error);
    }
    // Entries are written as they are completed: from cut 35 on the first file exists, even when
    // the second entry then throws. The second is never whole here, so no part of it may remain.
    EXPECT_EQ(fs::exists(Dst() / "a.vBugSlice"), cut >= firstEnd);
    EXPECT_FALSE(fs::exists(Dst() / "b.vBugSlice"));
  }

  std::string negative;
  PutInt32(negative, -1);
  std::string huge;
  PutInt32(huge, 0x7FFFFFFF);
  std::string badData = Entry("c.vBugSlice", "");
  // With empty data the entry ends in its four-byte data length, which is cut off and replaced by
  // -5.
  badData.resize(badData.size() - 4);
  PutInt32(badData, -5);
  for (const std::string& raw : {negative, huge, badData}) {
    // A sound entry follows the broken one, and its absence afterwards shows that unpacking
    // stopped instead of going on.
    WriteGzip(Pack(), raw + Entry("d.vBugSlice", "after"));
    EXPECT_THROW(Utils::DecompressToDirectory(Pack().string(), Dst().string()), std::runtime_error);
  }
  EXPECT_FALSE(fs::exists(Dst() / "c.vBugSlice"));
  EXPECT_FALSE(fs::exists(Dst() / "d.vBugSlice"));
}

TEST_F(FolderPackTest, CutGzipAndGarbageThrow) {
  std::string big;
  // Varied digits keep the packed file from shrinking to a few bytes, so that half of it is a cut
  // inside the compressed data.
  for (int i = 0; i < 2000; ++i) big += std::to_string(i * 7919 % 10007);
  work.Write("src/big.vBugSlice", big);
  Utils::CompressDirectory(Src().string(), Pack().string());
  const std::string packed = Read(Pack());
  // Four bytes off the end damage only the closing gzip trailer, so an unpacker that stops caring
  // once the data is complete would miss it. Twelve bytes end just after the fixed ten-byte
  // header.
  for (size_t cut : {packed.size() / 2, packed.size() - 4, size_t{12}}) {
    work.Write("cut.gz", packed.substr(0, cut));
    EXPECT_THROW(Utils::DecompressToDirectory((work.Path() / "cut.gz").string(), Dst().string()), std::runtime_error)
        << cut;
  }
  work.Write("garbage.gz", std::string("\x11\x22\x33 this is not gzip at all, just bytes", 40));
  // Stays empty if nothing is thrown, so the comparison below fails in that case too.
  std::string message;
  try {
    Utils::DecompressToDirectory((work.Path() / "garbage.gz").string(), Dst().string());
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "folder pack: not a gzip stream");
  // A missing pack has its own, narrower exception type, which sets it apart from a damaged one.
  EXPECT_THROW(Utils::DecompressToDirectory((work.Path() / "none.gz").string(), Dst().string()),
               std::filesystem::filesystem_error);
}
