/*
 * Thin wrappers over POSIX calls that the rebuild and swap code uses to read, write, sync, rename
 * and remove files, each turning a failed call into a sentence with the path and the strerror
 * text. The helpers in the unnamed namespace share one rule: errno must still hold the failing
 * call's value when Fail builds the message, so a close on an error path goes through
 * CloseKeepingErrno. Opens, reads and writes are retried on EINTR, and the path helpers work on
 * plain strings split at '/'.
 */
#include "maintenance/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vantrel {
namespace {

// Reads errno when it is called, so it must come straight after the failing call, with nothing in
// between that can change errno.
bool Fail(std::string& error, const std::string& what, const std::string& path) {
  error = what + " \"" + path + "\" failed: " + std::strerror(errno) + ".";
  return false;
}

// O_CLOEXEC keeps the descriptor out of any child process; mode matters only when flags include
// O_CREAT.
int OpenRetrying(const char* path, int flags, mode_t mode = 0644) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  std::size_t done = 0;
  // A short write is followed by another for the rest, e.g. 100 bytes taken as 60 then 40; a write
  // of zero bytes is given ENOSPC so the message has a reason.
  while (done < size) {
    const ssize_t put = ::write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0) {
      if (put == 0)
        errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Closes `fd`, keeping the errno of an earlier failure.
void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  const int fd = OpenRetrying(path.c_str(), O_RDONLY);
  if (fd < 0)
    return Fail(error, "Opening", path);
  // Cleared only after the open succeeds; when the open fails, the vector keeps its old content.
  bytes.clear();
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      CloseKeepingErrno(fd);
      return Fail(error, "Reading", path);
    }
    if (got == 0)
      break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  return true;
}

bool WriteFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error) {
  const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0)
    return Fail(error, "Creating", path);
  // fsync comes before close, so the content is on disk before the caller renames the file or
  // relies on it.
  if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
    CloseKeepingErrno(fd);
    return Fail(error, "Writing", path);
  }
  // A close failure is reported as a write failure too, as the content may not have been stored.
  if (::close(fd) != 0)
    return Fail(error, "Writing", path);
  return true;
}

bool CopyFileSynced(const std::string& from, const std::string& to, std::string& error) {
  std::vector<std::uint8_t> bytes;
  return ReadWholeFile(from, bytes, error) && WriteFileSynced(to, bytes, error);
}

bool SyncFile(const std::string& path, std::string& error) {
  // Opened read-only: fsync acts on the file and not on the handle, so data written through the
  // store's own handle is flushed too.
  const int fd = OpenRetrying(path.c_str(), O_RDONLY);
  if (fd < 0)
    return Fail(error, "Opening", path);
  if (::fsync(fd) != 0) {
    CloseKeepingErrno(fd);
    return Fail(error, "Syncing", path);
  }
  ::close(fd);
  return true;
}

bool SyncDirectory(const std::string& dir, std::string& error) {
  const int fd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0)
    return Fail(error, "Opening the directory", dir);
  // Some file systems cannot sync a directory; their renames are then as
  // durable as they can be made.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    CloseKeepingErrno(fd);
    return Fail(error, "Syncing the directory", dir);
  }
  ::close(fd);
  return true;
}

bool RenamePath(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = "Renaming \"" + from + "\" to \"" + to + "\" failed: " + std::strerror(errno) + ".";
    return false;
  }
  return true;
}

bool RemovePath(const std::string& path, std::string& error) {
  struct stat st;
  // lstat, so a symbolic link is itself removed and not followed; a path that is already gone
  // counts as removed.
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? true : Fail(error, "Looking at", path);
  const int rc = S_ISDIR(st.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  // ENOENT here means the path vanished between the lstat and the removal, which still leaves it
  // removed.
  if (rc != 0 && errno != ENOENT)
    return Fail(error, "Removing", path);
  return true;
}

bool MakeDirectory(const std::string& dir, std::string& error) {
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
    return Fail(error, "Creating the directory", dir);
  return true;
}

bool PathExists(const std::string& path) {
  struct stat st;
  // With lstat, a link whose target is gone still exists; any failure, a denied lookup included,
  // reads as absent.
  return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d)
    return names;
  // Entries come in the order readdir gives them, unsorted.
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  ::closedir(d);
  return names;
}

std::string DirectoryOf(const std::string& path) {
  // For example, "a.IDT" gives ".", "/a" gives "/", and "data/a.IDT" gives "data".
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  // Both an empty dir and "." give the bare name, so JoinPath(".", "x") is "x"; "d/" with "x"
  // gives "d/x" without doubling the slash.
  if (dir.empty() || dir == ".")
    return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace vantrel
