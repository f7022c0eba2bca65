// The listing file: fixed 137-byte lines, 133 bytes of zero-terminated text
// and a little-endian colour (0x00BBGGRR), with no header. Any line is read
// directly at its index × 137.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/types.h"

namespace vantrel {

inline constexpr std::size_t kListingLineSize = 137;
inline constexpr std::size_t kListingTextSize = 133;

inline constexpr plat::Color kBlack = plat::rgb(0, 0, 0);
inline constexpr plat::Color kRed = plat::rgb(255, 0, 0);
inline constexpr plat::Color kBlue = plat::rgb(0, 0, 255);

struct ListingLine {
  std::string text;  // at most 132 characters are kept
  plat::Color color = kBlack;
};

// One listing file at a fixed path. Every failure is remembered, so a writer
// can go on and the caller asks once at the end whether all was written.
class ListingFile {
 public:
  explicit ListingFile(std::string path = {}) : path_(std::move(path)) {}
  ~ListingFile() { Close(); }
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;

  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }

  // Creates the file empty (replacing it) for writing; false on failure.
  bool Create();
  // Appends a line and counts it; false once any write has failed.
  bool Write(std::string_view text, plat::Color color);
  // Flushes and closes a file being written; false when any line was lost.
  bool FinishWriting();
  int lines_written() const { return lines_; }

  // Opens the file for reading; false on failure.
  bool OpenForReading();
  // Reads line `index`; false when it is not there.
  bool Read(int index, ListingLine& out);
  bool reading() const { return file_ && !writing_; }

  void Close();
  // Closes and deletes the file; true when it is gone.
  bool Remove();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  // The stream's buffer while writing: lines go to the file in large blocks.
  std::unique_ptr<char[]> buffer_;
  bool writing_ = false;
  bool failed_ = false;
  int lines_ = 0;
};

}  // namespace vantrel
