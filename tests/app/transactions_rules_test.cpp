// The window-free rules of the entry windows: typed check numbers, the
// four-digit limit of counter numbers, payee resolution and category texts.
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "transactions/entry_rules.h"

namespace vantrel::trans {
namespace {

// One typed number with what it must read as: error is nullptr when the text is accepted and value
// is then compared; for a refusal only the error text counts and value is ignored.
struct NumberCase {
  const char* text;
  int value;
  const char* error;
};

// Google Test uses this to name a failing parameter; the quotes keep leading and trailing blanks
// visible, as in ' 0101 '.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class TypedNumberTest : public ::testing::TestWithParam<NumberCase> {};

// ASSERT_NE stops the case before EXPECT_STREQ would compare against a null pointer; texts are
// compared by content, not by address.
TEST_P(TypedNumberTest, ReadsOrRefuses) {
  const NumberCase& c = GetParam();
  TypedNumber got = parse_typed_number(c.text);
  if (c.error == nullptr) {
    EXPECT_EQ(got.error, nullptr) << got.error;
    EXPECT_EQ(got.value, c.value);
  } else {
    ASSERT_NE(got.error, nullptr);
    EXPECT_STREQ(got.error, c.error);
  }
}

// Blanks around the digits and leading zeros are accepted, so ' 0101 ' reads as 101. Text with no
// usable digits, including zero, gives kNumberMissingText; digits followed by other characters
// give kNumberNotNumericText; more than four digits or a negative number gives kNumberRangeText.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumberTest,
    ::testing::Values(
        NumberCase{"101", 101, nullptr}, NumberCase{" 0101 ", 101, nullptr},
        NumberCase{"1", 1, nullptr}, NumberCase{"9999", 9999, nullptr},
        NumberCase{"", 0, kNumberMissingText}, NumberCase{"   ", 0, kNumberMissingText},
        NumberCase{"0", 0, kNumberMissingText}, NumberCase{"0000", 0, kNumberMissingText},
        NumberCase{"-", 0, kNumberMissingText}, NumberCase{"abc", 0, kNumberMissingText},
        NumberCase{"-x", 0, kNumberMissingText}, NumberCase{" .5", 0, kNumberMissingText},
        // A typo must not silently become another check number.
        NumberCase{"12ab", 0, kNumberNotNumericText}, NumberCase{"1 2", 0, kNumberNotNumericText},
        NumberCase{"10000", 0, kNumberRangeText}, NumberCase{"123456789012", 0, kNumberRangeText},
        NumberCase{"-5", 0, kNumberRangeText}));

// The counter maps to 6000 plus its value: 1 gives 6001 and 3999 gives 9999, the last four-digit
// number; 4000 and above, and -6000 which would give 0, yield nothing.
TEST(CounterItemNumber, StopsAtTheLastFourDigitNumber) {
  EXPECT_EQ(counter_item_number(1), 6001);
  EXPECT_EQ(counter_item_number(3999), 9999);
  EXPECT_EQ(counter_item_number(4000), std::nullopt);
  EXPECT_EQ(counter_item_number(32767), std::nullopt);
  // 0 would collide with the control record's "0000".
  EXPECT_EQ(counter_item_number(-6000), std::nullopt);
}

// One typed payee, the name it must be stored as, the refusal text, and whether the result is
// reported as on file.
struct PayeeCase {
  const char* typed;
  const char* stored;  // nullptr: refused
  const char* error;
  bool on_file;
};

void PrintTo(const PayeeCase& c, std::ostream* os) {
  *os << "'" << c.typed << "'";
}

class ResolvePayeeTest : public ::testing::TestWithParam<PayeeCase> {};

// The lookup given to resolve_payee is an exact, case-sensitive set membership test, which is why
// 'acme power' is refused while 'Acme Power' is found.
TEST_P(ResolvePayeeTest, Resolves) {
  const std::set<std::string> file = {"Acme Power", "Misc Shop"};
  const PayeeCase& c = GetParam();
  PayeeResolution got = resolve_payee(
      c.typed, [&](std::string_view name) { return file.count(std::string(name)) > 0; });
  if (c.stored != nullptr) {
    EXPECT_EQ(got.error, nullptr);
    EXPECT_EQ(got.payee, c.stored);
    EXPECT_EQ(got.on_file, c.on_file);
  } else {
    ASSERT_NE(got.error, nullptr);
    EXPECT_STREQ(got.error, c.error);
  }
}

// Any case of 'misc', with or without a trailing period, and 'MISCELLANEOUS' all become '.Misc',
// which is not on file. A name beginning with a period is kept as typed. 'Mis' matches neither
// form and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolvePayeeTest,
    ::testing::Values(PayeeCase{"Acme Power", "Acme Power", nullptr, true},
                      PayeeCase{"misc", ".Misc", nullptr, false},
                      PayeeCase{"Misc.", ".Misc", nullptr, false},
                      PayeeCase{"MISCELLANEOUS", ".Misc", nullptr, false},
                      // A payee on file whose name begins with Misc keeps its name.
                      PayeeCase{"Misc Shop", "Misc Shop", nullptr, true},
                      PayeeCase{".Withdrawal-ATM", ".Withdrawal-ATM", nullptr, false},
                      PayeeCase{"acme power", nullptr, "Payee not on file", false},
                      PayeeCase{"Mis", nullptr, "Payee not on file", false},
                      PayeeCase{"", nullptr, "Payee cannot be blank", false}));

// With the second argument true the code and description are joined by ' - ' even when the
// description is empty; with it false the text ends in ' -' with no trailing blank.
TEST(CategoryFieldText, ShowsCodeAndDescriptionOrCodeAlone) {
  EXPECT_EQ(category_field_text('D', true, "Deposit"), "D - Deposit");
  EXPECT_EQ(category_field_text('R', true, ""), "R - ");
  EXPECT_EQ(category_field_text('W', false, ""), "W -");
}

}  // namespace
}  // namespace vantrel::trans
