#include "format.h"

#include <algorithm>
#include <cstring>

#include "coding.h"

namespace quendex {
namespace {

// Bytes after the terminating zero are filler; they are kept as read, since
// every use stops at the zero and encoding writes zeros there.
bool DecodeText(const uint8_t* in, char* field) {
  std::memcpy(field, in, kKeyField);
  // The store zero-fills its fields, so the last byte is zero in files it wrote.
  return field[kKeyField - 1] == '\0' || std::memchr(field, 0, kKeyField) != nullptr;
}

}  // namespace

int KeyBlock::used() const {
  int n = 0;
  while (n + 1 < kEntryCount && entries[n + 1].in_use())
    ++n;
  return n;
}

void SetKey(char* field, std::string_view text) {
  const size_t length = std::min<size_t>(text.size(), kKeyField - 1);
  std::memmove(field, text.data(), length);
  std::memset(field + length, 0, kKeyField - length);
}

KeyBlock TemplateBlock() {
  KeyBlock block;
  std::memset(&block, 0, sizeof block);
  SetKey(block.high, kEndSentinel);
  SetKey(block.entries[1].key, kEndSentinel);
  return block;
}

void EncodeBlock(const KeyBlock& block, uint8_t* out) {
  std::memset(out, 0, kBlockSize);
  std::memcpy(out, block.low, std::strlen(block.low));
  std::memcpy(out + kKeyField, block.high, std::strlen(block.high));
  for (int i = 0; i < kEntryCount; ++i) {
    uint8_t* entry = out + kEntriesOffset + i * kEntrySize;
    std::memcpy(entry, block.entries[i].key, std::strlen(block.entries[i].key));
    PutInt32(entry + kKeyField, block.entries[i].record);
  }
  PutInt32(out + kNextOffset, block.next);
}

bool DecodeBlock(const uint8_t* in, KeyBlock* block) {
  static_assert(kEntryCount <= 64, "one bit per entry");
  if (!DecodeText(in, block->low) || !DecodeText(in + kKeyField, block->high))
    return false;
  // Every check is made on every entry; the outcomes are gathered and looked
  // at once, which keeps the loop free of early exits.
  uint32_t records = 0;  // the sign bit is set if any record number is negative
  uint64_t in_use = 0;   // bit i is set when entry i holds a key
  bool texts_ok = true;
  for (int i = 0; i < kEntryCount; ++i) {
    const uint8_t* entry = in + kEntriesOffset + i * kEntrySize;
    KeyEntry& out = block->entries[i];
    texts_ok = DecodeText(entry, out.key) && texts_ok;
    out.record = GetInt32(entry + kKeyField);
    records |= static_cast<uint32_t>(out.record);
    in_use |= uint64_t{entry[0] != 0} << i;
  }
  // Entry 0 is the sentinel (empty in block 0); the rest fill up without
  // gaps, so the bits above it form one unbroken run from bit 1.
  const uint64_t after_sentinel = in_use >> 1;
  const bool gap = (after_sentinel & (after_sentinel + 1)) != 0;
  block->next = GetInt32(in + kNextOffset);
  return texts_ok && !gap && (records >> 31) == 0 && block->next >= 0;
}

void EncodeDefinition(const StoreDefinition& definition, uint8_t* out) {
  PutInt16(out, definition.record_size);
  PutInt16(out + 2, definition.key_count);
  for (int k = 0; k < ISAM_MAX_KEYS; ++k) {
    uint8_t* key = out + 4 + 6 * k;
    PutInt16(key, definition.keys[k].offset);
    PutInt16(key + 2, definition.keys[k].length);
    PutInt16(key + 4, definition.keys[k].duplicates);
  }
}

StoreDefinition DecodeDefinition(const uint8_t* in) {
  StoreDefinition definition;
  definition.record_size = GetInt16(in);
  definition.key_count = GetInt16(in + 2);
  for (int k = 0; k < ISAM_MAX_KEYS; ++k) {
    const uint8_t* key = in + 4 + 6 * k;
    definition.keys[k] = {GetInt16(key), GetInt16(key + 2), GetInt16(key + 4)};
  }
  return definition;
}

int16_t CheckDefinition(const StoreDefinition& definition) {
  if (definition.record_size > ISAM_MAX_RECORD_SIZE)
    return ISAM_RECORD_TOO_LARGE;
  if (definition.key_count > ISAM_MAX_KEYS)
    return ISAM_TOO_MANY_KEYS;
  if (definition.record_size < 1 || definition.key_count < 0)
    return ISAM_BAD_DEFINITION;
  for (int k = 0; k < definition.key_count; ++k) {
    const KeyDescriptor& key = definition.keys[k];
    if (key.offset < 0 || key.length < 1 || key.length > ISAM_MAX_KEY_LENGTH ||
        key.offset + key.length > definition.record_size) {
      return ISAM_BAD_DEFINITION;
    }
  }
  return ISAM_OK;
}

std::string_view KeyText(const StoreDefinition& definition, int k, const void* record) {
  const KeyDescriptor& key = definition.keys[k];
  const char* field = static_cast<const char*>(record) + key.offset;
  const void* zero = std::memchr(field, 0, key.length);
  const size_t length = zero ? static_cast<const char*>(zero) - field : key.length;
  return std::string_view(field, length);
}

bool IsDeletedSlot(const uint8_t* slot, int record_size) {
  // The first byte settles it for nearly every live record.
  if (slot[0] != static_cast<uint8_t>(kDeletedMarker[0]))
    return false;
  const int length = std::min(record_size, kDeletedMarkerSize);
  return std::memcmp(slot, kDeletedMarker, length) == 0;
}

}  // namespace quendex
