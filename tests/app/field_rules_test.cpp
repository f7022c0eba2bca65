// The date, amount and category rules as tables of typed texts.
#include <gtest/gtest.h>

#include "core/field_rules.h"

namespace vantrel {
namespace {

TEST(DateRule, Cases) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"12/31/99", "12/31/99"},
      {"1/1/1", "1/1/1"},          // kept as typed, not reformatted
      {"02/31/91", "02/31/91"},    // days per month are not checked
      {" 3/ 7/91", " 3/ 7/91"},    // blanks before a number are skipped
      {"1/2/91xyz", "1/2/91xy"},   // only 8 characters are read
      {"12/31/1991", "12/31/19"},  // the corrections field is not limited: read as 12/31/19
      {"13/01/91", nullptr},
      {"00/10/91", nullptr},
      {"01/01/00", nullptr},
      {"1/32/91", nullptr},
      {"1-1-91", nullptr},
      {"", nullptr},
      {"1/1", nullptr},
      {"123/1/91", nullptr},  // three digits: the third is read as the
                              // separator
      {"-1/1/91", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = CheckDate(c.typed);
    if (c.stored) {
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(*got, c.stored) << c.typed;
    } else {
      EXPECT_FALSE(got.has_value()) << c.typed;
    }
  }
}

TEST(AmountRule, Cases) {
  struct Case {
    const char* typed;
    int max_chars;
    Blanks blanks;
    const char* error;
    double amount;
  } cases[] = {
      {"12.50", 8, Blanks::refused, nullptr, 12.5},
      {"1.2.3", 8, Blanks::refused, nullptr, 1.2},
      {"123456789", 8, Blanks::refused, nullptr, 12345678},  // first 8 characters only
      {"123456789", 9, Blanks::refused, nullptr, 123456789},
      {"12.50   ", 9, Blanks::allowed, nullptr, 12.5},
      {"", 8, Blanks::refused, kAmountMissing, 0},
      {"12,50", 8, Blanks::refused, kAmountNotNumeric, 0},
      {"-5", 8, Blanks::refused, kAmountNotNumeric, 0},
      {"$5", 8, Blanks::refused, kAmountNotNumeric, 0},
      {"1e5", 8, Blanks::refused, kAmountNotNumeric, 0},
      {"12.50 ", 8, Blanks::refused, kAmountNotNumeric, 0},
      {"0", 8, Blanks::refused, kAmountNotPositive, 0},
      {"0.00", 8, Blanks::refused, kAmountNotPositive, 0},
      {".", 8, Blanks::refused, kAmountNotPositive, 0},
      {"   ", 9, Blanks::allowed, kAmountNotPositive, 0},
  };
  for (const auto& c : cases) {
    const AmountCheck got = CheckAmount(c.typed, c.max_chars, c.blanks);
    if (c.error) {
      ASSERT_NE(got.error, nullptr) << c.typed;
      EXPECT_STREQ(got.error, c.error) << c.typed;
    } else {
      EXPECT_EQ(got.error, nullptr) << c.typed << ": " << got.error;
      EXPECT_DOUBLE_EQ(got.amount, c.amount) << c.typed;
    }
  }
}

TEST(CategoryRule, CodeAndEntry) {
  EXPECT_EQ(CategoryCode("D - Deposit"), 'D');
  EXPECT_EQ(CategoryCode(""), '\0');
  EXPECT_EQ(CategoryEntry('D', "Deposit"), "D - Deposit");
}

}  // namespace
}  // namespace vantrel
