// Typed access to the record store: each call encodes or decodes the record
// images that cross the store's C interface.
#pragma once

#include <quendex.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace vantrel {

using Status = std::int16_t;

// The store definition of a data set layout (all keys unique).
StoreDefinition MakeDefinition(const DataSetLayout& layout);

// Creates a store afresh (emptying any files of that name).
[[nodiscard]] Status CreateDataSet(std::string_view base_name, const DataSetLayout& layout);
[[nodiscard]] Status OpenDataSet(StoreHandle& handle, std::string_view base_name);
[[nodiscard]] Status CloseDataSet(StoreHandle& handle);
// Closes a data set whose reads and writes are done. Closing writes nothing
// (every store, rewrite and delete reached the files when it was made) and
// the store answers ISAM_OK for every handle, so there is no status to act
// on: it is let go here, in one place.
void CloseAfterUse(StoreHandle& handle);
// Whether the data file of a data set is on disk.
bool DataSetExists(std::string_view base_name);
// The store's text for a status code.
std::string StatusText(Status status);

// Exact read by key; `out` changes only on success.
template <class R>
[[nodiscard]] Status ReadRecord(StoreHandle& h, int key, std::string_view key_text, R& out) {
  RecordImage<R> image{};
  const std::string text(key_text);
  const Status s = READISAM(&h, static_cast<std::int16_t>(key), text.c_str(), image.data());
  if (s == ISAM_OK)
    out = Decode<R>(image);
  return s;
}

// First record whose key begins with key_text; an empty text only positions
// before the first key and leaves `out` alone.
template <class R>
[[nodiscard]] Status ReadFirstRecord(StoreHandle& h, int key, std::string_view key_text, R& out) {
  RecordImage<R> image{};
  const std::string text(key_text);
  const Status s = READFIRSTISAM(&h, static_cast<std::int16_t>(key), text.c_str(), image.data());
  if (s == ISAM_OK && !text.empty())
    out = Decode<R>(image);
  return s;
}

// Positions `key` before its first entry, reading nothing. With a key the
// data set has, only a closed handle can fail here, and then the
// ReadNextRecord that follows fails the same way: a walk looks at that one.
inline void PositionAtStart(StoreHandle& h, int key) {
  std::uint8_t untouched = 0;  // an empty search text reads no record into it
  (void)READFIRSTISAM(&h, static_cast<std::int16_t>(key), "", &untouched);
}

// Next record in key order; `out` changes only on success.
template <class R>
[[nodiscard]] Status ReadNextRecord(StoreHandle& h, int key, R& out) {
  RecordImage<R> image{};
  const Status s = READNEXTISAM(&h, static_cast<std::int16_t>(key), image.data());
  if (s == ISAM_OK)
    out = Decode<R>(image);
  return s;
}

template <class R>
[[nodiscard]] Status StoreRecord(StoreHandle& h, const R& record) {
  const auto image = Encode(record);
  return STOREISAM(&h, image.data());
}

// Rewrites the store's current record (the one read last).
template <class R>
[[nodiscard]] Status ModifyRecord(StoreHandle& h, const R& record) {
  const auto image = Encode(record);
  return MODIFYISAM(&h, image.data());
}

template <class R>
[[nodiscard]] Status DeleteRecord(StoreHandle& h, const R& record) {
  auto image = Encode(record);
  return DELETEISAM(&h, image.data());
}

}  // namespace vantrel
