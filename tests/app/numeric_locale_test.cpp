// Numbers keep the point whatever the desktop's locale. The whole suite runs
// a second time under a locale that writes a comma (app_tests.comma_locale);
// there these checks fail if the C library is left to read or write numbers
// in the desktop's way.
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/field_rules.h"
#include "core/working_account.h"

namespace vantrel {
namespace {

TEST(NumericLocale, TheCommaRunReallyHasACommaLocale) {
  if (!std::getenv("VANTREL_COMMA_LOCALE_RUN"))
    GTEST_SKIP() << "not the comma-locale run";
  // A locale that is not installed falls back to "C", and the run would
  // prove nothing: scripts/install-deps.sh generates it.
  const locale_t desktop = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  ASSERT_NE(desktop, static_cast<locale_t>(0)) << "the locale named by LC_ALL is not installed";
  EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, desktop), ",");
  freelocale(desktop);
}

TEST(NumericLocale, NumbersAreReadAndWrittenWithAPoint) {
  char written[32];
  std::snprintf(written, sizeof written, "%.2f", 1234.5);
  EXPECT_STREQ(written, "1234.50");

  const struct {
    const char* typed;
    double amount;
  } amounts[] = {{"12.50", 12.5}, {"0.05", 0.05}, {"1.2.3", 1.2}};
  for (const auto& c : amounts) {
    const AmountCheck read = CheckAmount(c.typed, 8, Blanks::refused);
    EXPECT_EQ(read.error, nullptr) << c.typed;
    EXPECT_DOUBLE_EQ(read.amount, c.amount) << c.typed;
  }
  EXPECT_STREQ(CheckAmount("12,50", 8, Blanks::refused).error, "Amount must be numeric");

  WorkingAccount wa;
  wa.balance = 1234.5;
  wa.next_check = 104;
  wa.next_olb = 12;
  wa.item_counter = 17;
  EXPECT_EQ(FormatBalanceLine(wa), "Balance:   1234.50 Next check:  104 Next OLB:   12 (6017)");
}

}  // namespace
}  // namespace vantrel
