// Exact, prefix and sequential reads.
#include <cstring>
#include <string>

#include "file_layer.h"
#include "key_file.h"
#include "store.h"

namespace quendex {
namespace {

// Longer texts cannot be keys on file; reading no further keeps an
// unterminated caller text from being overrun.
std::string_view CallerKey(const char* text) {
  return std::string_view(text, strnlen(text, kKeyField));
}

void Forget(StoreHandle* handle, int k) {
  handle->key_paths[k].current_block = 0;
  handle->key_paths[k].current_entry = 0;
  handle->current_record = 0;
}

// Reads the record of entry at of block, whose key text is key, into out and
// moves the key's position there; a slot that does not hold that entry's
// record gives ISAM_KEY_DAMAGED.
int16_t Deliver(StoreHandle* handle, int k, int32_t block, int at, const KeyBlock& data,
                std::string_view key, void* out) {
  const int32_t record = data.entries[at].record;
  // The slot must hold the record the entry was made for; a damaged store
  // never hands one record out for another.
  const int16_t status = ReadKeyedSlot(*handle, record, k, key, out);
  if (status != ISAM_OK) {
    Forget(handle, k);
    return status;
  }
  handle->key_paths[k].current_block = block;
  handle->key_paths[k].current_entry = static_cast<int16_t>(at);
  handle->current_record = record;
  return ISAM_OK;
}

int16_t ReadExact(StoreHandle* handle, int k, std::string_view key, void* out) {
  KeyFile file(handle->key_paths[k].key_file);
  Seek seek;
  const int16_t status = file.Find(key, &seek);
  if (status != ISAM_OK && status != ISAM_NOT_FOUND) {
    Forget(handle, k);
    return status;
  }
  // Equal keys may also stand in a block whose low key they equal.
  if (status == ISAM_OK && (seek.inside || key == seek.data.low_key())) {
    const int at = LowerBound(seek.data, key);
    if (at <= kLastEntry && seek.data.entries[at].text() == key) {
      return Deliver(handle, k, seek.block, at, seek.data, key, out);
    }
  }
  Forget(handle, k);
  return ISAM_NOT_FOUND;
}

int16_t ReadPrefix(StoreHandle* handle, int k, std::string_view prefix, void* out) {
  KeyFile file(handle->key_paths[k].key_file);
  Seek seek;
  // The first key in key order that begins with prefix is the first key at or
  // above prefix, if it begins with prefix at all.
  const int16_t status = file.Find(prefix, &seek);
  if (status == ISAM_OK && seek.empty_file) {
    Forget(handle, k);
    return ISAM_END_OF_FILE;
  }
  if (status != ISAM_OK && status != ISAM_NOT_FOUND) {
    Forget(handle, k);
    return status;
  }
  if (status == ISAM_OK) {
    const int at = seek.inside ? LowerBound(seek.data, prefix) : 1;
    const std::string_view key = at <= kLastEntry ? seek.data.entries[at].text() : "";
    if (IsPlaceable(key) && key.substr(0, prefix.size()) == prefix) {
      return Deliver(handle, k, seek.block, at, seek.data, key, out);
    }
  }
  Forget(handle, k);
  return ISAM_NOT_FOUND;
}

// True when block lies past the end of the key file: the position names a
// block that is no longer there, because the store was made afresh.
bool PastTheEnd(int fd, int32_t block) {
  const int64_t size = Files().Size(fd);
  return block != 0 && size >= 0 && int64_t{block} * kBlockSize >= size;
}

// The key block a sequential read last stood in, kept per thread and per
// key file descriptor. The block is still read at every call, but only the
// two entries the call uses: the one the position names and the one after
// it. When those bytes are the ones decoded here, the next key is taken from
// this decoding; any other case reads and checks the whole block again. So
// the entries that decide which record a call returns still come from the
// file at that call, and writes through this or any other handle or process
// are seen at once. (Damage done to other entries of the block after it was
// checked shows when the walk next reads the block whole.)
struct WalkBlock {
  int fd = -1;
  FileIdentity identity;
  int32_t block = -1;
  uint8_t bytes[kBlockSize];
  KeyBlock data;
};

constexpr int kWalkBlocks = 4;
thread_local WalkBlock walk_blocks[kWalkBlocks];

WalkBlock& WalkBlockOf(int fd) {
  return walk_blocks[static_cast<unsigned>(fd) % kWalkBlocks];
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode;
}

// The next key after entry at of the remembered block, when the file still
// holds the bytes of entries at and at + 1 that were decoded and entry
// at + 1 is a key: its index, or 0.
int NextFromWalkBlock(const WalkBlock& walk, int fd, const FileIdentity& identity, int32_t block,
                      int at) {
  if (walk.fd != fd || walk.block != block || at >= kLastEntry ||
      !SameFile(walk.identity, identity))
    return 0;
  const KeyEntry& next = walk.data.entries[at + 1];
  if (!next.in_use() || next.key[0] == '~')
    return 0;
  const int64_t offset = int64_t{block} * kBlockSize + kEntriesOffset + at * kEntrySize;
  uint8_t now[2 * kEntrySize];
  if (Files().ReadAt(fd, now, sizeof now, offset) != int64_t{sizeof now})
    return 0;
  if (std::memcmp(now, walk.bytes + kEntriesOffset + at * kEntrySize, sizeof now) != 0)
    return 0;
  return at + 1;
}

int16_t ReadNext(StoreHandle* handle, int k, void* out) {
  KeyPath& path = handle->key_paths[k];
  if (path.current_block < 0 || path.current_entry < 0 || path.current_entry > kLastEntry) {
    return ISAM_BAD_ARGUMENT;
  }
  KeyFile file(path.key_file);
  int32_t block = path.current_block;
  int at = path.current_entry;
  const bool unique = handle->definition.keys[k].duplicates == 0;
  WalkBlock& walk = WalkBlockOf(path.key_file);

  if (const int next = NextFromWalkBlock(walk, path.key_file, file.identity(), block, at)) {
    const KeyEntry& entry = walk.data.entries[next];
    const std::string_view key = entry.text();
    const KeyEntry& current = walk.data.entries[at];
    if (at > 0 && current.in_use() && (unique ? key <= current.text() : key < current.text())) {
      Forget(handle, k);
      return ISAM_KEY_DAMAGED;
    }
    return Deliver(handle, k, block, next, walk.data, key, out);
  }

  // The whole block is read into the remembered one, which names its block
  // only once it holds it whole and checked.
  walk.block = -1;
  KeyBlock& data = walk.data;
  bool empty_file = false;
  int16_t status = file.Read(block, &data, &empty_file, walk.bytes);
  if (status == ISAM_KEY_DAMAGED && PastTheEnd(path.key_file, block)) {
    status = ISAM_OK;
    empty_file = true;
  }
  // Keys come in ascending order; one that does not means the links loop back.
  std::string from;
  if (status == ISAM_OK && !empty_file && at > 0 && data.entries[at].in_use()) {
    from = data.entries[at].text();
  }
  int64_t links_left = -1;  // counted once the first link is followed
  while (status == ISAM_OK && !empty_file) {
    ++at;
    if (at > kLastEntry || !data.entries[at].in_use() || data.entries[at].key[0] == '~') {
      // End of the block: free entries and the end sentinel close it.
      if (data.next == 0)
        break;
      if (links_left < 0)
        links_left = Files().Size(path.key_file) / kBlockSize + 1;
      // Every block is visited at most once on the way to the next key.
      if (links_left-- == 0) {
        status = ISAM_KEY_DAMAGED;
        break;
      }
      block = data.next;
      at = 0;
      status = file.Read(block, &data, nullptr, walk.bytes);
      continue;
    }
    const std::string_view key = data.entries[at].text();
    if (!from.empty() && (unique ? key <= from : key < from)) {
      status = ISAM_KEY_DAMAGED;
      break;
    }
    walk.fd = path.key_file;
    walk.identity = file.identity();
    walk.block = block;
    return Deliver(handle, k, block, at, data, key, out);
  }
  Forget(handle, k);
  return status == ISAM_OK ? static_cast<int16_t>(ISAM_END_OF_FILE) : status;
}

}  // namespace
}  // namespace quendex

using namespace quendex;

extern "C" {

int16_t READISAM(StoreHandle* handle, int16_t key_number, const char* key_text, void* record) {
  if (const int16_t status = CheckPath(handle, key_number); status != ISAM_OK)
    return status;
  if (key_text == nullptr || record == nullptr)
    return ISAM_BAD_ARGUMENT;
  const int k = key_number - 1;
  const std::string_view key = CallerKey(key_text);
  if (key.empty()) {
    Forget(handle, k);
    return ISAM_READ_NULL_KEY;
  }
  // Keys that begin with "~" are never stored; the end sentinel is not a record.
  if (!IsPlaceable(key) || key.size() > ISAM_MAX_KEY_LENGTH) {
    Forget(handle, k);
    return ISAM_NOT_FOUND;
  }
  return ReadExact(handle, k, key, record);
}

int16_t READFIRSTISAM(StoreHandle* handle, int16_t key_number, const char* key_text, void* record) {
  if (const int16_t status = CheckPath(handle, key_number); status != ISAM_OK)
    return status;
  if (key_text == nullptr || record == nullptr)
    return ISAM_BAD_ARGUMENT;
  const int k = key_number - 1;
  const std::string_view prefix = CallerKey(key_text);
  Forget(handle, k);
  if (prefix.empty())
    return ISAM_OK;
  if (!IsPlaceable(prefix) || prefix.size() > ISAM_MAX_KEY_LENGTH)
    return ISAM_NOT_FOUND;
  return ReadPrefix(handle, k, prefix, record);
}

int16_t READNEXTISAM(StoreHandle* handle, int16_t key_number, void* record) {
  if (const int16_t status = CheckPath(handle, key_number); status != ISAM_OK)
    return status;
  if (record == nullptr)
    return ISAM_BAD_ARGUMENT;
  return ReadNext(handle, key_number - 1, record);
}

}  // extern "C"
