// Shared helpers of the exported calls: checking a handle and reaching the
// data file's slots.
#ifndef QUENDEX_STORE_H
#define QUENDEX_STORE_H

#include <quendex.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "format.h"

namespace quendex {

constexpr int kMaxOpenCount = 100;

// ISAM_OK when handle is open with a sound definition; ISAM_BAD_ARGUMENT for a
// null handle, ISAM_NOT_OPEN otherwise.
int16_t CheckOpen(const StoreHandle* handle);
// As CheckOpen, and ISAM_INVALID_PATH for a key number outside 1..key count.
int16_t CheckPath(const StoreHandle* handle, int16_t key_number);

// Number of record slots; ISAM_DATA_DAMAGED when the length does not fit the header.
int16_t CountSlots(const StoreHandle& handle, int32_t* slots);
// Reads slot record into out (record-size bytes): ISAM_OK, ISAM_RECORD_PAST_END
// or ISAM_DATA_READ_ERROR.
int16_t ReadSlot(const StoreHandle& handle, int32_t record, void* out);
// As ReadSlot, for a slot reached through the entry key of key index k: a
// slot that is deleted or whose key field differs from key is not the record
// the entry was made for, so it gives ISAM_KEY_DAMAGED and out stays as it was.
int16_t ReadKeyedSlot(const StoreHandle& handle, int32_t record, int k, std::string_view key,
                      void* out);
// Writes record-size bytes to slot record: ISAM_OK or ISAM_DATA_WRITE_ERROR.
int16_t WriteSlot(const StoreHandle& handle, int32_t record, const void* bytes);

int64_t SlotOffset(const StoreDefinition& definition, int32_t record);

// Enters (key, record) into key file k as a store does, splitting a full
// block; refuses a duplicate of a unique key. Used to build key files afresh.
int16_t InsertKey(StoreHandle* handle, int k, std::string_view key, int32_t record);

std::string DataFileName(const char* base_name);
std::string KeyFileName(const char* base_name, int k);

void ResetPositions(StoreHandle* handle);

}  // namespace quendex

#endif  // QUENDEX_STORE_H
