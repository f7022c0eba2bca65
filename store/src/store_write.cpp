// Storing, modifying and deleting records.
#include <algorithm>
#include <cstring>
#include <vector>

#include "file_layer.h"
#include "key_file.h"
#include "store.h"

namespace quendex {
namespace {

// Splits the full block seek->data: entries 39..48 move to a new block
// appended at the end and linked after it. Leaves in seek the half that
// must receive key.
int16_t SplitBlock(KeyFile& file, std::string_view key, Seek* seek) {
  KeyBlock& full = seek->data;
  KeyBlock fresh = TemplateBlock();
  const KeyEntry& divider = full.entries[kSplitAt];
  SetKey(fresh.low, divider.text());
  SetKey(fresh.high, full.high_key());
  SetKey(full.high, divider.text());
  for (int i = kSplitAt; i < kEntryCount; ++i) {
    fresh.entries[i - kSplitAt] = full.entries[i];
    if (i > kSplitAt)
      full.entries[i] = KeyEntry{};
  }
  fresh.next = full.next;
  const int64_t old_size = Files().Size(file.fd());
  int32_t fresh_block = 0;
  if (const int16_t status = file.Append(fresh, &fresh_block); status != ISAM_OK) {
    return status;
  }
  full.next = fresh_block;
  if (file.Write(seek->block, full) != ISAM_OK) {
    // Nothing links to the new block yet: take it back so no stray block stays.
    if (old_size >= 0)
      Files().Truncate(file.fd(), old_size);
    return ISAM_SPLIT_WRITE_ERROR;
  }
  if (key > full.high_key()) {
    seek->block = fresh_block;
    seek->data = fresh;
  }
  return ISAM_OK;
}

// Where one key of a new record will go, found before anything is written.
struct Placement {
  explicit Placement(int fd) : file(fd) {}
  KeyFile file;
  Seek seek;
};

// Finds where key goes in key file k and refuses a duplicate of a unique key.
int16_t PlaceKey(const StoreHandle& handle, int k, std::string_view key, Placement* place) {
  Seek& seek = place->seek;
  const int16_t status = place->file.Find(key, &seek);
  if (status == ISAM_NOT_FOUND)
    return ISAM_KEY_DAMAGED;  // the last block must reach "~~~~~"
  if (status != ISAM_OK)
    return status;
  const bool unique = handle.definition.keys[k].duplicates == 0;
  if (unique && seek.inside) {
    const int at = LowerBound(seek.data, key);
    if (at <= kLastEntry && seek.data.entries[at].text() == key)
      return ISAM_DUPLICATE_KEY;
  }
  return ISAM_OK;
}

// Enters (key, record) where PlaceKey found its place; on success sets the
// key's position.
int16_t EnterKey(StoreHandle* handle, int k, std::string_view key, int32_t record,
                 Placement* place) {
  Seek& seek = place->seek;
  if (!seek.inside) {
    // The key fell in a gap a delete left below this block: the block takes
    // the gap over, so no key is ever left without a block.
    SetKey(seek.data.low, seek.prior_high);
    SetKey(seek.data.entries[0].key, seek.prior_high);
  }
  int16_t status;
  if (seek.data.entries[kLastEntry].in_use()) {
    if ((status = SplitBlock(place->file, key, &seek)) != ISAM_OK)
      return status;
  }
  KeyBlock& block = seek.data;
  const int at = LowerBound(block, key);
  std::memmove(&block.entries[at + 1], &block.entries[at], (kLastEntry - at) * sizeof(KeyEntry));
  SetKey(block.entries[at].key, key);
  block.entries[at].record = record;
  if ((status = place->file.Write(seek.block, block)) != ISAM_OK)
    return status;
  handle->key_paths[k].current_block = seek.block;
  handle->key_paths[k].current_entry = static_cast<int16_t>(at);
  return ISAM_OK;
}

// Removes entry at from block, keeping the block's high key on its last key.
void RemoveEntry(KeyBlock* block, int at, std::string_view key) {
  const bool was_high = key == block->high_key();
  std::memmove(&block->entries[at], &block->entries[at + 1], (kLastEntry - at) * sizeof(KeyEntry));
  block->entries[kLastEntry] = KeyEntry{};
  if (!was_high)
    return;
  const int last = block->used();
  if (last == 0) {
    // No key is left: the block keeps no range and stays only as a link.
    SetKey(block->low, "");
    SetKey(block->high, "");
  } else {
    SetKey(block->high, block->entries[last].text());
  }
}

// Where one key of a record stands in its key file.
struct Located {
  KeyFile file{-1};
  int32_t block = 0;
  KeyBlock data;
  int at = 0;
};

// Finds the entry (key, record) in key file k; record < 0 accepts the first
// entry with that key and reports its record.
int16_t LocateEntry(const StoreHandle& handle, int k, std::string_view key, int32_t* record,
                    Located* found) {
  found->file = KeyFile(handle.key_paths[k].key_file);
  Seek seek;
  const int16_t status = found->file.Find(key, &seek);
  // Equal keys may also stand in a block whose low key they equal.
  if (status == ISAM_NOT_FOUND ||
      (status == ISAM_OK && !seek.inside && key != seek.data.low_key())) {
    return ISAM_DELETE_NOT_FOUND;
  }
  if (status != ISAM_OK)
    return status;
  found->block = seek.block;
  found->data = seek.data;
  int at = LowerBound(found->data, key);
  // Equal keys may run on into the following blocks, after a split among them.
  int64_t blocks_left = -1;  // counted once a link is followed, to stop on a loop
  for (;;) {
    if (at > found->data.used()) {
      if (found->data.next == 0)
        break;
      if (blocks_left < 0)
        blocks_left = Files().Size(found->file.fd()) / kBlockSize;
      if (blocks_left-- == 0)
        break;
      found->block = found->data.next;
      if (const int16_t read = found->file.Read(found->block, &found->data); read != ISAM_OK)
        return read;
      at = 1;
      continue;
    }
    const KeyEntry& entry = found->data.entries[at];
    if (entry.text() != key)
      break;
    if (*record < 0 || entry.record == *record) {
      *record = entry.record;
      found->at = at;
      return ISAM_OK;
    }
    ++at;
  }
  return ISAM_DELETE_NOT_FOUND;
}

// Takes back the entries a failed store made for keys 0..count-1. Returns
// false when an entry may still be there, as after a failed write.
bool UndoKeys(StoreHandle* handle, const std::string_view* keys, int count, int32_t record) {
  bool undone = true;
  for (int k = 0; k < count; ++k) {
    Located found;
    int32_t wanted = record;
    const int16_t status = LocateEntry(*handle, k, keys[k], &wanted, &found);
    if (status == ISAM_OK) {
      RemoveEntry(&found.data, found.at, keys[k]);
      undone = found.file.Write(found.block, found.data) == ISAM_OK && undone;
    } else if (status != ISAM_DELETE_NOT_FOUND) {
      undone = false;
    }
    handle->key_paths[k].current_block = 0;
    handle->key_paths[k].current_entry = 0;
  }
  return undone;
}

// Cuts the data file back to size, the length it had before an append, and
// writes the end marker again where it stood.
void TakeBackRecord(const StoreHandle& handle, int64_t size) {
  Files().Truncate(handle.data_file, size);
  Files().WriteAt(handle.data_file, kEndMarker, kEndMarkerSize, size - kEndMarkerSize);
}

// Appends the record and the end marker in one write; takes back a partial one.
int16_t AppendRecord(const StoreHandle& handle, const uint8_t* record, int64_t size) {
  const int record_size = handle.definition.record_size;
  uint8_t bytes[ISAM_MAX_RECORD_SIZE + kEndMarkerSize];
  std::memcpy(bytes, record, record_size);
  std::memcpy(bytes + record_size, kEndMarker, kEndMarkerSize);
  const int64_t length = record_size + kEndMarkerSize;
  const int64_t put = Files().WriteAt(handle.data_file, bytes, length, size - kEndMarkerSize);
  if (put == length)
    return ISAM_OK;
  if (put > 0)
    TakeBackRecord(handle, size);
  return ISAM_DATA_WRITE_ERROR;
}

// The record is written before any key names its slot, so that whatever an
// interrupted store leaves, every key entry names the record it was made for:
// the keys' places are found (and duplicates refused) first, then the record
// and the end marker are appended, then the keys are entered. A failure takes
// the entered keys back first and the record after them.
int16_t StoreRecord(StoreHandle* handle, const uint8_t* record) {
  const StoreDefinition& definition = handle->definition;
  std::string_view keys[ISAM_MAX_KEYS];
  for (int k = 0; k < definition.key_count; ++k) {
    keys[k] = KeyText(definition, k, record);
    if (keys[k].empty())
      return ISAM_NULL_KEY;
    if (!IsPlaceable(keys[k]))
      return ISAM_UNPLACEABLE_KEY;
  }
  int32_t slots = 0;
  if (const int16_t status = CountSlots(*handle, &slots); status != ISAM_OK)
    return status;
  std::vector<Placement> places;
  places.reserve(definition.key_count);
  for (int k = 0; k < definition.key_count; ++k) {
    places.emplace_back(handle->key_paths[k].key_file);
    if (const int16_t status = PlaceKey(*handle, k, keys[k], &places[k]); status != ISAM_OK) {
      // As when the entries of the keys before were taken back: their
      // sequential reads start again at the first key.
      for (int before = 0; before < k; ++before)
        handle->key_paths[before] = {handle->key_paths[before].key_file, 0, 0};
      return status;
    }
  }
  const int64_t size = SlotOffset(definition, slots) + kEndMarkerSize;
  if (const int16_t status = AppendRecord(*handle, record, size); status != ISAM_OK)
    return status;
  for (int k = 0; k < definition.key_count; ++k) {
    if (const int16_t status = EnterKey(handle, k, keys[k], slots, &places[k]); status != ISAM_OK) {
      // While an entry may still name the new slot, the record stays in it.
      if (UndoKeys(handle, keys, k, slots))
        TakeBackRecord(*handle, size);
      return status;
    }
  }
  handle->current_record = slots;
  return ISAM_OK;
}

// True when slot is a live record with the key fields of record.
bool HoldsKeysOf(const StoreDefinition& definition, const uint8_t* slot, const uint8_t* record) {
  if (IsDeletedSlot(slot, definition.record_size))
    return false;
  for (int k = 0; k < definition.key_count; ++k) {
    if (KeyText(definition, k, slot) != KeyText(definition, k, record))
      return false;
  }
  return true;
}

// Finds the entry of every key of the record whose key fields work holds, and
// reads the slot they name into slot. That slot must hold the key each entry
// was made for: a damaged store never has one record deleted for another.
int16_t LocateRecord(const StoreHandle& handle, const uint8_t* work, std::vector<Located>* found,
                     uint8_t* slot, int32_t* target) {
  const StoreDefinition& definition = handle.definition;
  *target = -1;
  for (int k = 0; k < definition.key_count; ++k) {
    const std::string_view key = KeyText(definition, k, work);
    if (key.empty())
      return ISAM_DELETE_NOT_FOUND;
    if (const int16_t status = LocateEntry(handle, k, key, target, &(*found)[k]); status != 0)
      return status;
    if (k == 0) {
      if (const int16_t status = ReadSlot(handle, *target, slot); status != ISAM_OK)
        return status;
      if (IsDeletedSlot(slot, definition.record_size))
        return ISAM_KEY_DAMAGED;
    }
    if (!FieldHolds(definition, k, slot, key))
      return ISAM_KEY_DAMAGED;
  }
  return ISAM_OK;
}

int16_t DeleteRecord(StoreHandle* handle, uint8_t* record) {
  const StoreDefinition& definition = handle->definition;
  const int size = definition.record_size;
  std::vector<uint8_t> work(record, record + size);
  // Every key is found before anything changes, so a record that is not on
  // file under all its keys is left whole.
  std::vector<Located> found(definition.key_count);
  std::vector<uint8_t> slot(size);
  int32_t target = -1;
  if (const int16_t status = LocateRecord(*handle, work.data(), &found, slot.data(), &target);
      status != ISAM_OK) {
    return status;
  }
  std::memcpy(record, slot.data(), size);
  // The blocks as they were, written back if a later write fails, so a
  // delete happens whole or not at all.
  std::vector<KeyBlock> original(definition.key_count);
  for (int k = 0; k < definition.key_count; ++k)
    original[k] = found[k].data;
  auto restore = [&](int count) {
    for (int k = 0; k < count; ++k)
      found[k].file.Write(found[k].block, original[k]);
  };
  for (int k = 0; k < definition.key_count; ++k) {
    RemoveEntry(&found[k].data, found[k].at, KeyText(definition, k, work.data()));
    if (found[k].file.Write(found[k].block, found[k].data) != ISAM_OK) {
      restore(k);
      return ISAM_KEY_WRITE_ERROR;
    }
  }
  std::vector<uint8_t> deleted(size, 0);
  std::memcpy(deleted.data(), kDeletedMarker, std::min(size, kDeletedMarkerSize));
  if (WriteSlot(*handle, target, deleted.data()) != ISAM_OK) {
    restore(definition.key_count);
    return ISAM_DATA_WRITE_ERROR;
  }
  handle->current_record = target;
  ResetPositions(handle);
  // The buffer ends as the last key's read left it: with more than one key,
  // that read finds the slot already marked.
  if (definition.key_count > 1)
    std::memcpy(record, deleted.data(), size);
  return ISAM_OK;
}

// A modify must leave the key fields as the key files have them.
int16_t CheckModify(const StoreHandle& handle, const uint8_t* record) {
  std::vector<uint8_t> old(handle.definition.record_size);
  if (const int16_t status = ReadSlot(handle, handle.current_record, old.data());
      status != ISAM_OK) {
    return status;
  }
  return HoldsKeysOf(handle.definition, old.data(), record) ? ISAM_OK : ISAM_MODIFY_KEY_CHANGED;
}

}  // namespace

int16_t InsertKey(StoreHandle* handle, int k, std::string_view key, int32_t record) {
  Placement place(handle->key_paths[k].key_file);
  if (const int16_t status = PlaceKey(*handle, k, key, &place); status != ISAM_OK)
    return status;
  return EnterKey(handle, k, key, record, &place);
}

}  // namespace quendex

using namespace quendex;

extern "C" {

int16_t STOREISAM(StoreHandle* handle, const void* record) {
  if (const int16_t status = CheckOpen(handle); status != ISAM_OK)
    return status;
  if (record == nullptr)
    return ISAM_BAD_ARGUMENT;
  // Work on a copy: the caller's buffer may change under a failed call's undo.
  const auto* bytes = static_cast<const uint8_t*>(record);
  std::vector<uint8_t> work(bytes, bytes + handle->definition.record_size);
  const int16_t status = StoreRecord(handle, work.data());
  if (status != ISAM_OK)
    handle->current_record = 0;
  return status;
}

int16_t MODIFYISAM(StoreHandle* handle, const void* record) {
  if (const int16_t status = CheckOpen(handle); status != ISAM_OK)
    return status;
  if (record == nullptr)
    return ISAM_BAD_ARGUMENT;
  const auto* bytes = static_cast<const uint8_t*>(record);
  if (const int16_t status = CheckModify(*handle, bytes); status != ISAM_OK)
    return status;
  return WriteSlot(*handle, handle->current_record, bytes);
}

int16_t DELETEISAM(StoreHandle* handle, void* record) {
  if (const int16_t status = CheckOpen(handle); status != ISAM_OK)
    return status;
  if (record == nullptr)
    return ISAM_BAD_ARGUMENT;
  if (handle->definition.key_count == 0)
    return ISAM_DELETE_NOT_FOUND;
  return DeleteRecord(handle, static_cast<uint8_t*>(record));
}

}  // extern "C"
