/*
 * Serves the store's file access through POSIX positioned calls and keeps the layer in use, which
 * Files returns and SetFileLayer swaps. The read and write loops retry interrupted calls, and
 * pread and pwrite leave the descriptor's offset untouched.
 */
#include "file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quendex {
namespace {

class SystemFileLayer final : public FileLayer {
 public:
  int Open(const std::string& path, OpenMode mode) override {
    // kCreate empties an existing file so a new store starts empty; kExisting never creates one.
    const int flags = mode == OpenMode::kCreate ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR;
    int fd;
    do {
      fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
  }

  int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) override {
    auto* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd, bytes + done, size - done, offset + done);
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        return -1;
      // Zero means end of file; the short count returned tells the caller how much was there, e.g.
      // 0 for block 0 of an empty key file.
      if (got == 0)
        break;
      done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
  }

  int64_t WriteAt(int fd, const void* buffer, size_t size, int64_t offset) override {
    const auto* bytes = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < size) {
      const ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + done);
      if (put < 0 && errno == EINTR)
        continue;
      // A write that stops early returns what it wrote, and KeyFile::Write treats any count below
      // a whole block as a failure.
      if (put <= 0)
        return done > 0 ? static_cast<int64_t>(done) : -1;
      done += static_cast<size_t>(put);
    }
    return static_cast<int64_t>(done);
  }

  int64_t Size(int fd) override {
    struct stat st;
    if (::fstat(fd, &st) != 0)
      return -1;
    return static_cast<int64_t>(st.st_size);
  }

  bool Truncate(int fd, int64_t length) override { return ::ftruncate(fd, length) == 0; }

  bool Close(int fd) override { return ::close(fd) == 0; }
};

SystemFileLayer system_layer;
FileLayer* current_layer = &system_layer;

}  // namespace

FileLayer& Files() {
  return *current_layer;
}

FileLayer& SystemFiles() {
  return system_layer;
}

FileLayer* SetFileLayer(FileLayer* layer) {
  FileLayer* previous = current_layer;
  // Mapping nullptr back to the system layer keeps current_layer non-null, so Files can
  // dereference it.
  current_layer = layer ? layer : &system_layer;
  return previous;
}

}  // namespace quendex
