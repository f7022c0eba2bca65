// The item list's entry text, built without printf for speed, against the
// printf format it stands for: "%04d-(%5.2lf)%-20.20s".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/records.h"
#include "corrections/item_lookup.h"

namespace vantrel {
namespace {

TEST(ItemEntryTest, MatchesThePrintfFormat) {
  const double amounts[] = {0.01,   0.5,   2.675,  9.995,    50.0,
                            99.999, 100.0, 1234.5, 12345.67, 99999999.99};
  const char* payees[] = {"", "Acme Power", "Exactly twenty chars", "A payee of 25 characters.",
                          ".Deposit-ATM"};
  const int numbers[] = {1, 101, 6001, 9999};
  for (double amount : amounts) {
    for (const char* payee : payees) {
      for (int number : numbers) {
        CheckRecord item;
        item.item_no = static_cast<std::int16_t>(number);
        item.amount = amount;
        item.payee = payee;
        char expected[96];
        std::snprintf(expected, sizeof expected, "%04d-(%5.2f)%-20.20s", number, amount, payee);
        EXPECT_EQ(corr::ItemEntry(item), expected) << amount << " " << payee << " " << number;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
