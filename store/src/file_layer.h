// The one way the store reaches files. Tests install their own layer to make
// an open fail, a read give nothing or a write write nothing.
#ifndef QUENDEX_FILE_LAYER_H
#define QUENDEX_FILE_LAYER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace quendex {

enum class OpenMode {
  kCreate,   // create the file, or empty an existing one
  kExisting  // open an existing file for reading and writing
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // Returns a descriptor, or -1.
  virtual int Open(const std::string& path, OpenMode mode) = 0;
  // Return the number of bytes transferred (short only at the end of the file), or -1.
  virtual int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) = 0;
  virtual int64_t WriteAt(int fd, const void* buffer, size_t size, int64_t offset) = 0;
  // Returns the file's length, or -1.
  virtual int64_t Size(int fd) = 0;
  // Cuts the file to length; used only to take back a half-written append.
  virtual bool Truncate(int fd, int64_t length) = 0;
  virtual bool Close(int fd) = 0;
};

// The layer in use: the operating system's, unless a test installed another.
FileLayer& Files();
// Installs layer (nullptr restores the operating system's) and returns the previous one.
FileLayer* SetFileLayer(FileLayer* layer);
// The operating system's layer, for test layers that wrap it.
FileLayer& SystemFiles();

}  // namespace quendex

#endif  // QUENDEX_FILE_LAYER_H
