/*
 * Reads whole files and replaces them so that the target name holds either its old contents or the
 * complete new ones. WriteAtomic fills a hidden temporary file, syncs it and only then renames it
 * over the target. RemoveInterruptedWrites later recognises leftovers by the name TempPrefix
 * builds plus six characters, so the two must keep to one naming rule. Failures come back as
 * return values or go to the log, and no state is kept between calls.
 */
#include "engine/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call broken
// off by a signal (EINTR) is repeated. After false, errno still tells the reason.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A file's name is stored in its folder, so syncing the file alone does not make a rename last
// through a power cut.
bool SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool FileIo::IsContainedPath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
  if (relativePath.back() == '/') return false;
  const std::filesystem::path p{std::string(relativePath)};
  if (p.has_root_path() || p.is_absolute()) return false;
  // Compared part by part: "a..b/c" passes, "a/../b" is refused.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> FileIo::ReadWhole(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // In blocks, not a character at a time through a stream.
  return Read(path).bytes;
}

FileIo::ReadResult FileIo::Read(const std::filesystem::path& path) {
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  std::string bytes;
  char buf[16384];
  while (true) {
    // A short block is not the end: 40000 bytes may come as 16384, 16384 and 7232, and only a read
    // of 0 ends the loop.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;  // EISDIR for a folder, EIO for a bad disk
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // Set only once the end was reached, so a failed read never hands out a partial file. An empty
  // file gives an empty string, not a missing one.
  result.bytes = std::move(bytes);
  return result;
}

std::string FileIo::TempPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

bool FileIo::WriteAtomic(const std::filesystem::path& target, std::string_view bytes,
                         const std::filesystem::path* keepOldAs) {
  const std::filesystem::path dir = target.parent_path();
  const std::string what = "file: writing " + target.string() + " failed: ";

  // Hidden name in the same folder, so the rename stays on one file system.
  const std::string name = (dir / TempPrefix(target)).string() + "XXXXXX";
  // mkstemp writes the six characters it picked over the X's, so it needs a writable buffer that
  // ends in NUL.
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    Log::Warning(what + ErrnoText(errno));
    return false;
  }
  const std::string temp(buf.data());

  // The contents must reach the disk before the rename, or a crash could leave the target's name
  // on a partial file.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved before close, which may change errno. close runs after a failed write too, but its own
  // error counts only if nothing failed earlier.
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && keepOldAs != nullptr) {
    // A second name for the old contents, put in place by rename so that a
    // crash never leaves a half copy; the old file itself stays untouched.
    const std::string suffix = temp.substr(temp.size() - 6);
    // link does not replace an existing name, so the old file gets a temporary second name first.
    // Failing to keep the copy is only logged; the save goes on.
    const std::string link = (keepOldAs->parent_path() / TempPrefix(*keepOldAs)).string() + suffix;
    if (::link(target.c_str(), link.c_str()) == 0) {
      if (::rename(link.c_str(), keepOldAs->c_str()) != 0) {
        Log::Warning("file: the old copy of " + target.string() + " could not be kept: " + ErrnoText(errno));
        ::unlink(link.c_str());
      }
    } else if (errno != ENOENT) {
      Log::Warning("file: the old copy of " + target.string() + " could not be kept: " + ErrnoText(errno));
    }
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Warning(what + ErrnoText(error));
    return false;
  }
  // The new contents are in place; only their survival of a power cut is
  // in doubt when the folder cannot be synced.
  if (!SyncFolder(dir)) Log::Warning("file: fsync of " + dir.string() + " failed: " + ErrnoText(errno));
  return true;
}

// The temporary file of a save still in progress matches as well, so call this only while nothing
// is writing these targets.
void FileIo::RemoveInterruptedWrites(const std::filesystem::path& dir, const std::vector<std::string>& targets,
                                     std::string_view owner) {
  std::vector<std::string> prefixes;
  for (const std::string& target : targets) prefixes.push_back(TempPrefix(target));
  const auto isTemp = [&](const std::string& name) {
    for (const std::string& prefix : prefixes) {
      // For the target "prefs" the prefix ".prefs.tmp-" has 11 characters, so only names of
      // exactly 17 are looked at further.
      if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
      const bool random = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                      [](unsigned char c) { return std::isalnum(c) != 0; });
      if (random) return true;
    }
    return false;
  };
  const std::string who(owner);
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    // is_regular_file follows symbolic links, so a link to a file needs the second test to be left
    // alone.
    if (!isTemp(name) || !it->is_regular_file(typeEc) || it->is_symlink(typeEc)) continue;
    std::error_code removeEc;
    if (std::filesystem::remove(it->path(), removeEc)) {
      Log::Info(who + ": removed " + name + ", left by an interrupted save");
    } else if (removeEc) {
      Log::Warning(who + ": cannot remove " + name + ": " + removeEc.message());
    }
  }
}

}  // namespace engine
