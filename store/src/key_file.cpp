#include "key_file.h"

#include <algorithm>
#include <cstring>

#include "file_layer.h"

namespace quendex {
namespace {

// Orders a zero-terminated key field against key as CompareKeys does, without
// measuring the field first. Keys hold no zero byte (they are cut at the
// first one), so where the field's text ends before key, the zero compares
// below key's byte and the shorter text sorts first.
int CompareField(const char* field, std::string_view key) {
  if (key.empty())
    return field[0] == '\0' ? 0 : 1;
  const size_t length = std::min<size_t>(key.size(), kKeyField - 1);
  if (const int order = std::memcmp(field, key.data(), length); order != 0)
    return order;
  if (length < key.size())
    return -1;
  return field[length] == '\0' ? 0 : 1;
}

// Entries 1..n of a block are in use and the rest free: blocks with a gap are
// refused when read, and inserts and deletes shift entries to keep it so. The
// end of the run is therefore found by halving too.
int UsedEnd(const KeyBlock& block) {
  int lo = 1;
  int hi = kEntryCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (block.entries[mid].in_use()) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

int16_t KeyFile::Read(int32_t block, KeyBlock* data, bool* empty_file, uint8_t* raw) {
  if (empty_file)
    *empty_file = false;
  if (block < 0)
    return ISAM_KEY_DAMAGED;
  uint8_t buffer[kBlockSize];
  uint8_t* bytes = raw ? raw : buffer;
  const int64_t got = Files().ReadAt(fd_, bytes, kBlockSize, int64_t{block} * kBlockSize);
  if (got < 0)
    return ISAM_KEY_READ_ERROR;
  if (got == 0 && block == 0) {
    *data = TemplateBlock();
    if (empty_file)
      *empty_file = true;
    return ISAM_OK;
  }
  if (got != kBlockSize || !DecodeBlock(bytes, data))
    return ISAM_KEY_DAMAGED;
  LearnBlock(identity_, block, *data);
  return ISAM_OK;
}

int16_t KeyFile::Write(int32_t block, const KeyBlock& data) {
  uint8_t bytes[kBlockSize];
  EncodeBlock(data, bytes);
  if (Files().WriteAt(fd_, bytes, kBlockSize, int64_t{block} * kBlockSize) != kBlockSize) {
    return ISAM_KEY_WRITE_ERROR;
  }
  LearnBlock(identity_, block, data);
  return ISAM_OK;
}

int16_t KeyFile::Append(const KeyBlock& data, int32_t* block) {
  const int64_t size = Files().Size(fd_);
  if (size < 0)
    return ISAM_KEY_WRITE_ERROR;
  if (size / kBlockSize >= INT32_MAX)
    return ISAM_KEY_DAMAGED;
  *block = static_cast<int32_t>(size / kBlockSize);
  // A part of a block at the end is what an append cut short left behind: a
  // block is linked only after it was written whole, so the new block takes
  // that part's place, once the chain shows that nothing links to it.
  if (size % kBlockSize != 0 && !Unlinked(*block))
    return ISAM_KEY_DAMAGED;
  // An empty file's block 0 is the template and has not been written yet.
  if (*block == 0)
    *block = 1;
  return Write(*block, data);
}

bool KeyFile::Unlinked(int32_t target) {
  const int64_t blocks = Files().Size(fd_) / kBlockSize + 1;
  KeyBlock data;
  int32_t block = 0;
  for (int64_t step = 0; step < blocks; ++step) {
    if (Read(block, &data) != ISAM_OK)
      return false;
    if (data.next == target)
      return false;
    if (data.next == 0)
      return true;
    block = data.next;
  }
  return false;
}

bool KeyFile::TryGuess(std::string_view key, Seek* seek) {
  BlockGuess guess;
  if (!GuessBlock(identity_, key, &guess))
    return false;
  KeyBlock& data = seek->data;
  if (Read(guess.block, &data, &seek->empty_file) != ISAM_OK || !data.has_range() ||
      key > data.high_key()) {
    return false;
  }
  seek->block = guess.block;
  seek->inside = key > data.low_key();
  if (seek->inside)
    return true;
  // The key lies in a gap below this block: confirm that the block before it
  // in the chain ends below the key.
  if (guess.previous < 0)
    return false;
  KeyBlock before;
  if (Read(guess.previous, &before) != ISAM_OK || !before.has_range() ||
      before.next != guess.block || !(before.high_key() < key)) {
    return false;
  }
  seek->prior_high = before.high_key();
  return true;
}

int16_t KeyFile::Walk(std::string_view key, Seek* seek) {
  const int64_t size = Files().Size(fd_);
  if (size < 0)
    return ISAM_KEY_READ_ERROR;
  // A sound chain visits each block once; more steps than blocks means a loop.
  const int64_t max_steps = size / kBlockSize + 1;
  seek->prior_high.clear();
  int32_t block = 0;
  for (int64_t step = 0; step < max_steps; ++step) {
    KeyBlock& data = seek->data;
    if (const int16_t status = Read(block, &data, &seek->empty_file); status != ISAM_OK) {
      return status;
    }
    if (data.has_range()) {
      if (key <= data.high_key()) {
        seek->block = block;
        seek->inside = key > data.low_key();
        return ISAM_OK;
      }
      seek->prior_high = data.high_key();
    }
    if (data.next == 0)
      return ISAM_NOT_FOUND;
    block = data.next;
  }
  return ISAM_KEY_DAMAGED;
}

int16_t KeyFile::Find(std::string_view key, Seek* seek) {
  seek->empty_file = false;
  if (TryGuess(key, seek))
    return ISAM_OK;
  return Walk(key, seek);
}

int LowerBound(const KeyBlock& block, std::string_view key) {
  int lo = 1;
  int hi = UsedEnd(block);
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (CompareField(block.entries[mid].key, key) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace quendex
