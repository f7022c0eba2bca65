/*
 * Formats a loaded StoreImage as text for the dump and stat commands. Both begin with a shared
 * header giving the record size and each key's offset, length and uniqueness. Dump then lists
 * every slot as printable text and walks each key file's block chain in chain order. Stat counts
 * live and deleted slots and sums keys, blocks without a range and fill for each key file. A key
 * beginning with '~' ends a block's listing in dump and is left out of stat's count when it is the
 * block's last entry.
 */
#include "report.h"

#include <cstdio>
#include <string>

namespace quendex {
namespace {

// Shows record bytes as text, with anything unprintable as a dot.
std::string Printable(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (const uint8_t byte : bytes)
    text += byte >= 0x20 && byte < 0x7f ? char(byte) : '.';
  return text;
}

int CountDeleted(const StoreImage& image) {
  int deleted = 0;
  for (size_t r = 0; r < image.slots.size(); ++r)
    deleted += image.deleted(int32_t(r)) ? 1 : 0;
  return deleted;
}

void PrintHeader(const StoreImage& image, std::ostream& out) {
  const StoreDefinition& definition = image.definition;
  out << "store " << image.base_name << "\n"
      << "record size " << definition.record_size << ", keys " << definition.key_count
      << ", data file " << image.data_size << " bytes\n";
  for (int k = 0; k < definition.key_count; ++k) {
    const KeyDescriptor& key = definition.keys[k];
    out << "key " << k + 1 << ": offset " << key.offset << ", length " << key.length << ", "
        << (key.duplicates ? "duplicates allowed" : "unique") << "\n";
  }
}

}  // namespace

void PrintDump(const StoreImage& image, std::ostream& out) {
  PrintHeader(image, out);
  out << "\nslots (" << image.slots.size() << ")\n";
  for (size_t r = 0; r < image.slots.size(); ++r) {
    out << "  " << r << (image.deleted(int32_t(r)) ? " deleted" : "") << "  "
        << Printable(image.slots[r]) << "\n";
  }
  for (int k = 0; k < image.definition.key_count; ++k) {
    const KeyFileImage& file = image.keys[k];
    out << "\nkey " << k + 1 << " in key order\n";
    for (const int32_t b : file.chain) {
      const KeyBlock& block = file.blocks[b];
      // Entries run from index 1 up to used inclusive, so entries[0] is never printed.
      for (int i = 1, used = block.used(); i <= used; ++i) {
        const KeyEntry& entry = block.entries[i];
        if (entry.key[0] == '~')
          break;
        out << "  \"" << entry.text() << "\" -> " << entry.record << "\n";
      }
    }
    if (!file.chain_error.empty())
      out << "  (" << file.chain_error << ")\n";
  }
}

void PrintStat(const StoreImage& image, std::ostream& out) {
  PrintHeader(image, out);
  const int deleted = CountDeleted(image);
  // Live records are the slot count minus the deleted slots; 10 slots with 3 deleted print
  // "records 7, deleted slots 3".
  out << "records " << image.slots.size() - deleted << ", deleted slots " << deleted << "\n";
  for (int k = 0; k < image.definition.key_count; ++k) {
    const KeyFileImage& file = image.keys[k];
    int keys = 0;
    int empty = 0;
    for (const int32_t b : file.chain) {
      const KeyBlock& block = file.blocks[b];
      int used = block.used();
      if (used > 0 && block.entries[used].key[0] == '~')
        --used;
      keys += used;
      empty += block.has_range() ? 0 : 1;
    }
    // A key file of size zero reports zero blocks whatever its blocks vector holds.
    const size_t blocks = file.size == 0 ? 0 : file.blocks.size();
    char fill[32];
    std::snprintf(fill, sizeof fill, "%.1f%%",
                  blocks == 0 ? 0.0 : 100.0 * keys / (double(blocks) * (kEntryCount - 1)));
    out << "key " << k + 1 << ": " << keys << " keys in " << blocks << " blocks (" << empty
        << " without a range), fill " << fill << "\n";
  }
}

}  // namespace quendex
