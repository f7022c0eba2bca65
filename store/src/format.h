// The byte layouts of the store's files and the rules shared by every call.
//
// Data file (.IDT): the 34-byte definition, then record slots of record-size
// bytes (slot n at 34 + n * record size), then the 6-byte end marker "/*EOF\0".
// A deleted slot begins with "***DELETED***\0".
//
// Key file (.IKY): blocks of 3209 bytes, block b at b * 3209:
//   0     59   low key (zero-terminated); the block holds keys above it
//   59    59   high key; the block holds keys up to and including it
//   118   49*63 entries: key text (59 bytes, zero-terminated), record number (int32)
//   3205  4    next block in key order (int32, 0 = last)
// An empty key file stands for one block, the template.
#ifndef QUENDEX_FORMAT_H
#define QUENDEX_FORMAT_H

#include <quendex.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quendex {

constexpr int kHeaderSize = 34;
constexpr int kEndMarkerSize = 6;
constexpr int kEmptyDataSize = kHeaderSize + kEndMarkerSize;
constexpr char kEndMarker[kEndMarkerSize] = {'/', '*', 'E', 'O', 'F', '\0'};
constexpr int kDeletedMarkerSize = 14;
constexpr char kDeletedMarker[kDeletedMarkerSize + 1] = "***DELETED***";

constexpr int kKeyField = 59;
constexpr int kEntrySize = 63;
constexpr int kEntryCount = 49;
constexpr int kLastEntry = kEntryCount - 1;
constexpr int kEntriesOffset = 118;
constexpr int kNextOffset = 3205;
constexpr int kBlockSize = 3209;
constexpr int kSplitAt = 39;  // entries 39..48 move to the new block
constexpr std::string_view kEndSentinel = "~~~~~";

struct KeyEntry {
  char key[kKeyField];  // zero-terminated; empty = free
  int32_t record;
  std::string_view text() const { return key; }
  bool in_use() const { return key[0] != '\0'; }
};

struct KeyBlock {
  char low[kKeyField];
  char high[kKeyField];
  KeyEntry entries[kEntryCount];
  int32_t next;

  std::string_view low_key() const { return low; }
  std::string_view high_key() const { return high; }
  // A block whose range a delete emptied holds no keys and is only a link.
  bool has_range() const { return low[0] != '\0' || high[0] != '\0'; }
  // Number of keys after the sentinel (entries 1..n are in use).
  int used() const;
};

// Copies text into a key field, zero-filling the rest (text must fit).
void SetKey(char* field, std::string_view text);

KeyBlock TemplateBlock();
void EncodeBlock(const KeyBlock& block, uint8_t* out);
// Returns false for a block no sound store writes: an unterminated text, a
// gap among the entries in use or a negative record number or link.
bool DecodeBlock(const uint8_t* in, KeyBlock* block);

void EncodeDefinition(const StoreDefinition& definition, uint8_t* out);
StoreDefinition DecodeDefinition(const uint8_t* in);
// ISAM_OK, or the status CREATEISAM gives for this definition.
int16_t CheckDefinition(const StoreDefinition& definition);

// The key text of record for key index k (0-based): at most the key length,
// cut at the first zero byte.
std::string_view KeyText(const StoreDefinition& definition, int k, const void* record);

// True when the key field of key index k in record holds exactly text (a key
// text, so without zero bytes): the same as KeyText(...) == text, without
// measuring the field first.
inline bool FieldHolds(const StoreDefinition& definition, int k, const void* record,
                       std::string_view text) {
  const KeyDescriptor& key = definition.keys[k];
  const size_t length = static_cast<size_t>(key.length);
  if (text.size() > length)
    return false;
  const char* field = static_cast<const char*>(record) + key.offset;
  return std::memcmp(field, text.data(), text.size()) == 0 &&
         (text.size() == length || field[text.size()] == '\0');
}

// Keys are ordered as byte strings of unsigned bytes; a prefix sorts first.
inline int CompareKeys(std::string_view a, std::string_view b) {
  return a.compare(b);
}

// A key that begins with "~" or a byte above it would sort at or beyond the
// end sentinel: no block can hold it.
inline bool IsPlaceable(std::string_view key) {
  return !key.empty() && static_cast<unsigned char>(key[0]) < '~';
}

// True when the slot's first bytes are the deletion marker.
bool IsDeletedSlot(const uint8_t* slot, int record_size);

}  // namespace quendex

#endif  // QUENDEX_FORMAT_H
