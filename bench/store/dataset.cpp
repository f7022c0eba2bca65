/*
 * Builds the records every engine stores and the answers the checks expect. It makes two hundred
 * padded payee names and shuffles the numbers 1..n from a seed fixed per size. Each record gets a
 * seven-digit key 1, a key 2 made of payee and number, and a formatted body. make_dataset fills
 * the record array and its parallel tables (payee index, lowest key 2 per payee, even-numbered
 * records to delete) in one pass over the shuffled order.
 */
#include "dataset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

namespace bench {
namespace {

// Added to n in make_dataset, so each size gets its own shuffle and payee draws, and they are the
// same on every run.
constexpr std::uint64_t kSeed = 20261212;

// Twenty town-ish stems and ten trades give two hundred payees, none longer
// than the 22 characters of the payee field.
constexpr const char* kStems[] = {"Acme",     "Baker",    "Cedar",     "Delta",     "Eastside",
                                  "Franklin", "Granite",  "Harbor",    "Iris",      "Juniper",
                                  "Keystone", "Lakeview", "Maple",     "Northgate", "Oakwood",
                                  "Pioneer",  "Quarry",   "Riverside", "Summit",    "Tri-County"};
constexpr const char* kTrades[] = {"Hardware",    "Grocery", "Dental",   "Insurance", "Pharmacy",
                                   "Auto Repair", "Bakery",  "Electric", "Books",     "Garden Ctr"};

// Stems form the outer loop, so payee index is stem * 10 + trade: index 0 is "Acme Hardware" and
// index 199 is "Tri-County Garden Ctr". Each name is padded with spaces to exactly 22 bytes, so
// the number in key 2 always starts at the same offset. "Tri-County Auto Repair" is already 22.
std::vector<std::string> make_payees() {
  std::vector<std::string> payees;
  for (const char* stem : kStems) {
    for (const char* trade : kTrades) {
      std::string name = std::string(stem) + " " + trade;
      if (name.size() > kPayeeWidth) {
        throw std::logic_error("payee name too long: " + name);
      }
      name.resize(kPayeeWidth, ' ');
      payees.push_back(name);
    }
  }
  return payees;
}

// Zeroes the whole record first, so unused bytes and terminators are zero. Each snprintf limit
// equals its field length: seven digits plus the zero byte fill key 1's 8 bytes, and 22 payee
// bytes, seven digits and the zero byte fill key 2's 30.
void fill_record(Record& record, int number, const std::string& payee) {
  record.bytes.fill('\0');
  std::snprintf(record.bytes.data() + kKey1Offset, kKey1Length, "%07d", number);
  std::snprintf(record.bytes.data() + kKey2Offset, kKey2Length, "%s%07d", payee.c_str(), number);
  stamp_body(record, number, 0);
}

}  // namespace

// Clears all 83 body bytes, then writes the text. For number 1234, generation 0, that is
// "12/03/26|     1234.34|memo 0001234 gen 0", because 1234 % 28 + 1 = 3.
void stamp_body(Record& record, int number, unsigned generation) {
  char* body = record.body();
  std::memset(body, 0, kRecordSize - kBodyOffset);
  std::snprintf(body, kRecordSize - kBodyOffset, "12/%02d/26|%9d.%02d|memo %07d gen %u",
                number % 28 + 1, number % 100000, number % 100, number, generation);
}

// Reads the seven digits of key 1 and stops before its zero byte: "0000042" gives 42.
int Record::number() const {
  int value = 0;
  for (std::size_t i = 0; i + 1 < kKey1Length; ++i)
    value = value * 10 + (key1()[i] - '0');
  return value;
}

// Compares the key 1 and key 2 fields byte for byte, zero bytes included.
bool same_keys(const Record& got, const Record& want) {
  return std::memcmp(got.key1(), want.key1(), kKey1Length) == 0 &&
         std::memcmp(got.key2(), want.key2(), kKey2Length) == 0;
}

Dataset make_dataset(int n) {
  Dataset data;
  data.n = n;
  data.payees = make_payees();
  // The shuffle uses n - 1 draws; after that, each record takes one more draw for its payee.
  std::mt19937_64 rng(kSeed + static_cast<std::uint64_t>(n));

  // Numbers 1..n in a Fisher-Yates shuffle written out here, so the order does
  // not depend on the standard library's distribution code.
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    order[static_cast<std::size_t>(i)] = i + 1;
  // Goes from the last slot down, swapping slot i-1 with a slot drawn from 0..i-1; for n = 3 that
  // is two swaps.
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[rng() % i]);
  }

  data.records.resize(order.size());
  data.payee_of.resize(order.size());
  // Sized n + 1 so it can be indexed by number directly; slot 0 is never set.
  data.doomed_number.assign(order.size() + 1, false);
  data.first_key2_of_payee.assign(data.payees.size(), std::string());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto payee = static_cast<std::uint16_t>(rng() % data.payees.size());
    fill_record(data.records[i], order[i], data.payees[payee]);
    data.payee_of[i] = payee;
    std::string key2(data.records[i].key2_view());
    std::string& first = data.first_key2_of_payee[payee];
    // Key 2 is the padded payee followed by the zero-padded number, so a payee's lowest key 2 is
    // the one with its smallest number.
    if (first.empty() || key2 < first)
      first = key2;
    // Even numbers are the ones deleted: for n = 1000, that is 500 records.
    if (order[i] % 2 == 0) {
      data.doomed.push_back(i);
      data.doomed_number[static_cast<std::size_t>(order[i])] = true;
    }
  }
  return data;
}

}  // namespace bench
