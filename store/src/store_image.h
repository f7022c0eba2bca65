// Reading a whole store for the quendex tool and for tests: its header,
// slots and key blocks, and the check of every invariant of its files.
#ifndef QUENDEX_STORE_IMAGE_H
#define QUENDEX_STORE_IMAGE_H

#include <quendex.h>

#include <cstdint>
#include <string>
#include <vector>

#include "format.h"

namespace quendex {

struct KeyFileImage {
  int64_t size = 0;
  std::vector<KeyBlock> blocks;  // by block number; an empty file holds the template
  std::vector<bool> sound;       // false for a block that does not decode
  std::vector<int32_t> chain;    // block numbers in key order, as far as the links lead
  std::string chain_error;       // why the chain stopped early, if it did
  bool missing = false;          // the file is not there (loaded only for a repair)
};

struct StoreImage {
  std::string base_name;
  StoreDefinition definition{};
  int64_t data_size = 0;
  bool end_marker = false;
  // The slots wholly in the file. Where an append was cut short after the
  // record but within the end marker, the record counts as a slot.
  std::vector<std::vector<uint8_t>> slots;
  std::vector<KeyFileImage> keys;

  bool deleted(int32_t record) const;
};

// Reads the store's files. Returns false with a message when a file is
// missing (a key file may be, with missing_keys_ok) or the data file's header
// is not a store's.
bool LoadStore(const std::string& base_name, StoreImage* image, std::string* error,
               bool missing_keys_ok = false);

// Number of whole record slots in a data file of size bytes.
int64_t WholeSlots(const StoreDefinition& definition, int64_t size);

// Every problem found, one sentence each; empty when the store is sound.
std::vector<std::string> VerifyStore(const StoreImage& image);

}  // namespace quendex

#endif  // QUENDEX_STORE_IMAGE_H
