// Block access to one open key file and finding the block for a key.
#ifndef QUENDEX_KEY_FILE_H
#define QUENDEX_KEY_FILE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "format.h"
#include "hints.h"

namespace quendex {

// Where a key belongs: the first block in key order that has a range and
// whose high key is at or above the key.
struct Seek {
  int32_t block = 0;
  KeyBlock data;
  bool inside = false;      // the key lies above the block's low key, within its range
  std::string prior_high;   // high key of the block with a range before it ("" if none)
  bool empty_file = false;  // the key file is empty; data is the template
};

class KeyFile {
 public:
  explicit KeyFile(int fd) : fd_(fd), identity_(IdentifyFile(fd)) {}

  // ISAM_OK, ISAM_KEY_READ_ERROR, or ISAM_KEY_DAMAGED for a short or malformed
  // block or one past the end. Block 0 of an empty file reads as the template
  // and sets *empty_file. With raw, the bytes read are left there
  // (kBlockSize of them).
  int16_t Read(int32_t block, KeyBlock* data, bool* empty_file = nullptr, uint8_t* raw = nullptr);
  // ISAM_OK or ISAM_KEY_WRITE_ERROR.
  int16_t Write(int32_t block, const KeyBlock& data);
  // Appends a block at the end (in place of a part of a block left there by
  // an append cut short); ISAM_OK, ISAM_KEY_WRITE_ERROR or ISAM_KEY_DAMAGED.
  int16_t Append(const KeyBlock& data, int32_t* block);

  // Finds where key belongs. ISAM_OK; ISAM_NOT_FOUND when no block's range
  // reaches up to key; or a read status.
  int16_t Find(std::string_view key, Seek* seek);

  int fd() const { return fd_; }
  const FileIdentity& identity() const { return identity_; }

 private:
  // True when the chain from block 0 is sound and no link names target.
  bool Unlinked(int32_t target);
  bool TryGuess(std::string_view key, Seek* seek);
  int16_t Walk(std::string_view key, Seek* seek);

  int fd_;
  FileIdentity identity_;
};

// Index of the first entry (from 1) whose key is at or above key; may be a free entry.
int LowerBound(const KeyBlock& block, std::string_view key);

}  // namespace quendex

#endif  // QUENDEX_KEY_FILE_H
