// Writing a whole file so that a failure never leaves a partial file or
// destroys the old one: a temporary file beside the target, renamed over it
// once complete; where the folder allows no new file, the file itself is
// written and its old content put back on failure.
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_io.h"

namespace zapfel::files {

namespace {

constexpr int kMaxLinkHops = 40;

// The part of `path` up to and including its last "/", or "" for a bare name.
std::string FolderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastComponent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links at the end of `path`, so that a link is written
// through to the file it names, also when that file does not exist yet.
// The folders on the way are left to the file system.
std::string ResolveFinalLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    if (hops == kMaxLinkHops) ThrowErrno(ELOOP, path);
    std::vector<char> target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256);
    for (;;) {
      const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
      if (n < 0) ThrowErrno(errno, current);
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    std::string next(target.begin(), target.end());
    if (next.empty()) ThrowErrno(ENOENT, current);
    current = next.front() == '/' ? next : FolderPrefix(current) + next;
  }
}

bool IsAccessFailure(int err) { return err == EACCES || err == EPERM; }

// Writes all of `bytes` at `offset`, or at the file's current position when
// the offset is negative (a pipe or a device has no offsets), retrying short
// writes and interruptions. Returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes, off_t offset = -1) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const char* from = bytes.data() + done;
    const std::size_t left = bytes.size() - done;
    const ssize_t n = offset < 0 ? ::write(fd, from, left)
                                 : ::pwrite(fd, from, left, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Closes `fd` and reports the errno of a failing close (0 when it succeeded).
int CloseFd(int fd) {
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

// Flushes a file to disk. A file system that cannot do so (EINVAL, ENOTSUP)
// is no reason to fail the save. Returns 0 or the errno of the failure.
int SyncFile(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
  return errno;
}

// Reads the whole file from its start into `bytes`. Returns 0 or the errno
// of the failure.
int ReadAllFrom(int fd, std::string* bytes) {
  bytes->clear();
  std::vector<char> block(kReadBlockSize);
  for (;;) {
    const ssize_t n = ::pread(fd, block.data(), block.size(), static_cast<off_t>(bytes->size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    bytes->append(block.data(), static_cast<std::size_t>(n));
  }
}

// Writes the kept content back into a file that a failed save has changed.
// The old bytes go over whatever the save wrote and the file is cut to its
// old length: this writes no further than the save did or the old file
// reached, so whatever let the old file exist lets it back. Failures are not
// reported (the save's own failure is); the file is then left as it is.
void RestoreInPlace(int fd, const std::string& old) {
  if (WriteAll(fd, old, 0) != 0) return;
  if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0) return;
  SyncFile(fd);
}

// Writes straight into an existing file: used for things that cannot be
// replaced (devices, pipes) and as the last resort when the folder does not
// let us put a new file beside the old one. For a file, its old content is
// read first and put back when the writing fails part-way; the new content
// is written over the old and the file then cut to its length, so the file
// only grows where the new content is longer.
void WriteInPlace(const std::string& path, std::string_view bytes, bool regular) {
  // Non-blocking only so that opening a pipe without a reader fails instead
  // of waiting; the writing itself blocks as usual.
  constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool keep = regular;
  int fd = ::open(path.c_str(), (regular ? O_RDWR : O_WRONLY) | kOpenFlags);
  if (fd < 0 && regular && IsAccessFailure(errno)) {
    // A file we may write but not read: there is no way to keep its old
    // content, so it is written as it is.
    keep = false;
    fd = ::open(path.c_str(), O_WRONLY | kOpenFlags);
  }
  if (fd < 0) ThrowErrno(errno, path);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  std::string old;
  if (keep) {
    if (const int err = ReadAllFrom(fd, &old); err != 0) {
      ::close(fd);
      ThrowErrno(err, path);
    }
  }
  int err = WriteAll(fd, bytes, regular ? 0 : -1);
  if (err == 0 && regular && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
  if (err == 0 && regular) err = SyncFile(fd);
  if (err != 0 && keep) RestoreInPlace(fd, old);
  const int closeErr = CloseFd(fd);
  if (err == 0 && closeErr != 0) {
    // The content may not have reached the file: put the old one back.
    err = closeErr;
    if (keep) {
      const int again = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (again >= 0) {
        RestoreInPlace(again, old);
        ::close(again);
      }
    }
  }
  if (err != 0) ThrowErrno(err, path);
}

// Creates a new, empty file with a name of its own in `folder` ("" for the
// current folder). Returns its descriptor and stores its path, or returns -1
// with errno set.
int CreateTemporary(const std::string& folder, const std::string& name, mode_t mode,
                    std::string* tempPath) {
  static unsigned counter = 0;
  const std::string stem = "." + name.substr(0, 64) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char unique[48];
    std::snprintf(unique, sizeof unique, "%x%x%llx", static_cast<unsigned>(::getpid()), ++counter,
                  ticks & 0xffffffffffULL);
    *tempPath = folder + stem + unique + ".tmp";
    const int fd =
        ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Syncs the folder so that the rename itself is on disk; failures here do
// not undo a complete save and are not reported.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What lies at the target of a save.
enum class Target {
  Missing,  // nothing: the file is created (its folder exists)
  File,     // a file that may be written
  Device,   // a device or a pipe: there is nothing to keep, it is written into
};

// Looks at the target (`path` as the caller named it, `target` with its links
// followed) and fills `old` for an existing one. A folder, a link that is
// still a link, a write-protected file and a missing folder are refused.
Target ExamineTarget(const std::string& path, const std::string& target, struct stat& old) {
  if (::lstat(target.c_str(), &old) != 0) {
    // A missing file is created; a missing folder is reported (as 3).
    const int err = errno;
    if (err != ENOENT || !FolderOfPathExists(target)) ThrowErrno(err, target);
    return Target::Missing;
  }
  if (S_ISDIR(old.st_mode)) throw FileError(kAccessDenied);
  if (S_ISLNK(old.st_mode)) ThrowErrno(ELOOP, path);
  if (!S_ISREG(old.st_mode)) return Target::Device;
  // A write-protected file stays protected: the save is refused just as
  // opening the file for writing would be.
  const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (probe < 0) ThrowErrno(errno, target);
  ::close(probe);
  return Target::File;
}

// Writes the content into the new file `fd`, gives it the owner and the
// permissions of the file it replaces (`old`, null for none), puts it on disk
// and closes it. Returns 0 or the errno of the first failure.
int FillTemporary(int fd, std::string_view bytes, const struct stat* old) {
  int err = WriteAll(fd, bytes);
  if (err == 0 && old != nullptr) {
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
      // Only possible with the rights to do so; a file we cannot hand back
      // to its owner is still saved.
      [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) err = errno;
  }
  if (err == 0) err = SyncFile(fd);
  const int closeErr = CloseFd(fd);
  return err != 0 ? err : closeErr;
}

// The new content goes into a file beside the target and replaces it only
// once it is completely on disk, so a failing save leaves the old file (`old`,
// null when there is none). Returns false, having left nothing behind, when
// the folder refuses to take a new file or to let it replace the old one;
// the old file is then still there to be written in place.
bool ReplaceThroughTemporary(const std::string& target, std::string_view bytes,
                             const struct stat* old) {
  const std::string folder = FolderPrefix(target);
  std::string temp;
  const mode_t createMode = old != nullptr ? (old->st_mode & 0666) : 0666;
  const int fd = CreateTemporary(folder, LastComponent(target), createMode, &temp);
  if (fd < 0) {
    const int err = errno;
    if (old != nullptr && IsAccessFailure(err)) return false;
    ThrowErrno(err, target);
  }
  int err = FillTemporary(fd, bytes, old);
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    if (old != nullptr && IsAccessFailure(err)) {
      // A folder that lets us create files but not replace this one (the
      // sticky bit of a shared folder).
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (err != 0) {
    ::unlink(temp.c_str());
    ThrowErrno(err, target);
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveFinalLinks(path);
  if (LastComponent(target).empty()) throw FileError(kPathNotFound);
  struct stat old {};
  switch (ExamineTarget(path, target, old)) {
    case Target::Device:
      WriteInPlace(target, bytes, /*regular=*/false);
      return;
    case Target::Missing:
      ReplaceThroughTemporary(target, bytes, nullptr);
      return;
    case Target::File:
      // Where the folder takes no new file, the file itself is written.
      if (!ReplaceThroughTemporary(target, bytes, &old)) {
        WriteInPlace(target, bytes, /*regular=*/true);
      }
      return;
  }
}

}  // namespace zapfel::files
