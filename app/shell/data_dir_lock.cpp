#include "shell/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/msgbox.h"

namespace vantrel {
namespace {

// Opens the lock file, creating it when missing; `existed` tells which.
int OpenLockFile(const std::string& path, bool& existed) {
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) {
      existed = fd >= 0;
      return fd;
    }
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) {
      existed = false;
      return fd;
    }
    // Another program created it in between: open that one.
  }
}

// Whether `fd` is still the file at `path`. A program that ends cleanly
// removes the file while it holds the lock; one that opened the file just
// before then locks a file nobody else will see and must start again.
bool StillInPlace(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

DataDirLock DataDirLock::Take(const std::string& dir) {
  DataDirLock lock;
  lock.path_ = dir + "/" + kLockFileName;
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool existed = false;
    const int fd = OpenLockFile(lock.path_, existed);
    if (fd < 0) {
      lock.error_ = std::strerror(errno);
      return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      lock.state_ = err == EWOULDBLOCK ? State::held_elsewhere : State::failed;
      lock.error_ = std::strerror(err);
      return lock;
    }
    if (StillInPlace(fd, lock.path_)) {
      lock.fd_ = fd;
      lock.state_ = State::taken;
      lock.unclean_end_ = existed;
      return lock;
    }
    ::close(fd);
  }
  lock.error_ = "the lock file keeps being replaced";
  return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : state_(other.state_),
      fd_(other.fd_),
      unclean_end_(other.unclean_end_),
      clean_end_(other.clean_end_),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {
  other.fd_ = -1;
}

DataDirLock::~DataDirLock() {
  if (fd_ < 0)
    return;
  // Removed while still locked, so no other program can lock it meanwhile.
  if (clean_end_)
    ::unlink(path_.c_str());
  ::close(fd_);
}

DataDirLock LockDataDir(const std::string& dir) {
  DataDirLock lock = DataDirLock::Take(dir);
  if (lock.taken())
    return lock;
  const bool elsewhere = lock.state() == DataDirLock::State::held_elsewhere;
  const std::string reason = elsewhere
                                 ? "Vantrel is already running on the data directory " + dir + "."
                                 : "Vantrel cannot lock the data directory " + dir + " (" +
                                       lock.path() + ": " + lock.error() + ").";
  std::fprintf(stderr, "vantrel: %s\n", reason.c_str());
  const std::string advice =
      elsewhere ? "\n\nOnly one Vantrel can work on a data directory at a time. Use the one "
                  "that runs, or start on another directory with --data-dir."
                : "";
  plat::message_box(0, reason + advice, "Vantrel", plat::mb::ok | plat::mb::icon_stop);
  return lock;
}

}  // namespace vantrel
