/*
 * Stores the listing as fixed-size records: text zero-padded to kListingTextSize bytes, followed
 * by a four-byte colour, low byte first. Writing runs Create, then Write for each line, then
 * FinishWriting. Reading runs OpenForReading, then Read by index, which seeks to index ×
 * kListingLineSize. failed_ stays set from the first failed write until the next Create, so later
 * writes are refused. Close ends either mode.
 */
#include "inquiry/listing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace vantrel {
namespace {

// About 480 lines per write.
constexpr std::size_t kWriteBuffer = 64 * 1024;

}  // namespace

bool ListingFile::Create() {
  Close();
  lines_ = 0;
  failed_ = false;
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_) {
    // The 64 KiB buffer is allocated once and kept for later Create calls; if allocation fails,
    // stdio keeps its own buffering.
    if (!buffer_)
      buffer_.reset(new (std::nothrow) char[kWriteBuffer]);
    if (buffer_)
      std::setvbuf(file_, buffer_.get(), _IOFBF, kWriteBuffer);
  }
  writing_ = file_ != nullptr;
  failed_ = file_ == nullptr;
  return file_ != nullptr;
}

bool ListingFile::Write(std::string_view text, plat::Color color) {
  if (!file_ || !writing_ || failed_)
    return false;
  unsigned char record[kListingLineSize];
  // Text is cut to kListingTextSize - 1 bytes, so at least one zero byte always ends it.
  const std::size_t n = std::min(text.size(), kListingTextSize - 1);
  std::memcpy(record, text.data(), n);
  std::memset(record + n, 0, kListingTextSize - n);
  // The colour is stored low byte first, whatever the host's byte order; Read rebuilds it the same
  // way.
  for (int i = 0; i < 4; ++i)
    record[kListingTextSize + i] = static_cast<unsigned char>(color >> (8 * i));
  if (std::fwrite(record, kListingLineSize, 1, file_) != 1) {
    failed_ = true;
    return false;
  }
  ++lines_;
  return true;
}

bool ListingFile::FinishWriting() {
  if (!file_ || !writing_)
    return false;
  // Buffered lines reach the disk only here: a full disk shows up now.
  const bool flushed = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  writing_ = false;
  // Any earlier failed write, failed flush or failed close makes the result false.
  failed_ = failed_ || !flushed || !closed;
  return !failed_;
}

bool ListingFile::OpenForReading() {
  Close();
  file_ = std::fopen(path_.c_str(), "rb");
  writing_ = false;
  return file_ != nullptr;
}

bool ListingFile::Read(int index, ListingLine& out) {
  if (!reading() || index < 0)
    return false;
  unsigned char record[kListingLineSize];
  // Line index becomes a byte offset; a seek or short read past the end returns false.
  if (std::fseek(file_, long(index) * long(kListingLineSize), SEEK_SET) != 0 ||
      std::fread(record, kListingLineSize, 1, file_) != 1) {
    return false;
  }
  const char* text = reinterpret_cast<const char*>(record);
  // strnlen stops at the first zero byte, which drops the padding.
  out.text.assign(text, strnlen(text, kListingTextSize - 1));
  out.color = 0;
  for (int i = 0; i < 4; ++i)
    out.color |= plat::Color(record[kListingTextSize + i]) << (8 * i);
  return true;
}

void ListingFile::Close() {
  if (file_)
    std::fclose(file_);
  file_ = nullptr;
  writing_ = false;
}

bool ListingFile::Remove() {
  Close();
  if (path_.empty())
    return true;
  // A file that is already missing counts as removed.
  return std::remove(path_.c_str()) == 0 || errno == ENOENT;
}

}  // namespace vantrel
