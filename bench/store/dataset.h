// The records every engine stores: N fixed-size records with two unique keys,
// in a random but fixed insertion order, and what each read is expected to find.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::size_t kRecordSize = 121;
inline constexpr std::size_t kKey1Offset = 0;
inline constexpr std::size_t kKey1Length = 8;  // "%07d" and its zero byte.
inline constexpr std::size_t kKey2Offset = 8;
inline constexpr std::size_t kKey2Length = 30;  // Payee padded to 22, "%07d", zero byte.
inline constexpr std::size_t kPayeeWidth = 22;
inline constexpr std::size_t kBodyOffset = kKey2Offset + kKey2Length;

struct Record {
  std::array<char, kRecordSize> bytes{};

  const char* key1() const { return bytes.data() + kKey1Offset; }
  const char* key2() const { return bytes.data() + kKey2Offset; }
  char* body() { return bytes.data() + kBodyOffset; }
  std::string_view key1_view() const { return {key1(), kKey1Length - 1}; }
  std::string_view key2_view() const { return {key2(), kKey2Length - 1}; }
  int number() const;
};

struct Dataset {
  int n = 0;
  // Records in insertion order; record i holds number order[i].
  std::vector<Record> records;
  // Payee index of each record, parallel to records.
  std::vector<std::uint16_t> payee_of;
  // The padded payee names used as prefixes, and for each the lowest key 2
  // that begins with it (empty when no record has that payee).
  std::vector<std::string> payees;
  std::vector<std::string> first_key2_of_payee;
  // Indexes into records of the half that the delete phase removes: those
  // with even numbers. doomed_number[k] tells whether number k is among them.
  std::vector<std::size_t> doomed;
  std::vector<bool> doomed_number;
};

// Builds the data set for n records from a fixed seed, so every engine and
// every run sees the same records in the same order.
Dataset make_dataset(int n);

// Rewrites the non-key part of a record; generation makes each modify distinct.
void stamp_body(Record& record, int number, unsigned generation);

// Checks a record read back against the one expected: both keys and the body.
bool same_keys(const Record& got, const Record& want);

}  // namespace bench
