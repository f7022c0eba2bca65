// The item lines of the register listings are put together field by field;
// they must be the very bytes the C format of the line gives.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "inquiry/listings.h"
#include "inquiry/text_format.h"

namespace vantrel {
namespace {

std::string Fixed2(double value, std::size_t width) {
  LineText line;
  line.Fixed2(value, width);
  return line.str();
}

TEST(LineText, AmountsRoundAsTheCFormatDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Exact halves round to even; the rest by their exact binary value.
  const double values[] = {
      0.0,    -0.0,  0.005,     0.015,    0.125,        0.375,  0.625,    -0.125, 2.675,   1.005,
      -0.004, 10.0,  99999.995, 1234.5,   1e15 + 0.125, 9.9e15, 1e16 + 2, 1e17,   9.99e17, 1e18,
      1e19,   1e300, DBL_MAX,   -DBL_MAX, DBL_MIN,      5e-324, nan,      -nan,   inf,     -inf};
  for (double v : values) {
    for (std::size_t width : {0u, 7u, 12u})
      EXPECT_EQ(Fixed2(v, width), CFormat("%*.2lf", int(width), v)) << v;
  }
  std::random_device rd;
  const unsigned seed = rd();
  std::mt19937_64 gen(seed);
  for (int i = 0; i < 20000; ++i) {
    double v;
    switch (i % 3) {
      case 0:  // cents and eighths, where the halves lie
        v = double(std::int64_t(gen() % 20000000) - 10000000) / (i % 2 ? 100.0 : 8.0);
        break;
      case 1:  // any magnitude
        v = std::ldexp(double(gen() >> 11), int(gen() % 120) - 100);
        break;
      default:  // any bit pattern
        std::uint64_t bits = gen();
        std::memcpy(&v, &bits, sizeof v);
        break;
    }
    ASSERT_EQ(Fixed2(v, 7), CFormat("%7.2lf", v)) << "seed " << seed << ", value " << v;
  }
}

TEST(LineText, ItemLinesAreTheCFormatsBytes) {
  auto record = [](int item_no, const char* date, const char* payee, double amount) {
    CheckRecord r;
    r.item_no = static_cast<std::int16_t>(item_no);
    r.date = date;
    r.payee = payee;
    r.amount = amount;
    r.memo = "memo";
    r.category = 'A';
    return r;
  };
  std::vector<CheckRecord> records = {
      record(1, "01/02/91", "Payee", 10.0),
      record(-32768, "", "", -0.005),
      record(32767, "1/5/91", std::string(25, 'p').c_str(), 1e9),
      record(6001, "12/31/99", "Wide payee \xe9", 2.675),
  };
  // Fields that fill their whole width, with no zero after them.
  CheckRecord full = record(42, "", "", 1.0);
  std::memset(full.date.raw(), '9', decltype(full.date)::kWidth);
  std::memset(full.payee.raw(), 'x', decltype(full.payee)::kWidth);
  std::memset(full.memo.raw(), 'm', decltype(full.memo)::kWidth);
  full.category = '\0';
  full.voided = 1;
  full.credit = 1;
  full.tax_item = 1;
  records.push_back(full);
  CheckRecord cleared = record(7, "03/04/92", "Cleared", 5.5);
  cleared.cleared = 1;
  cleared.tax_item = 2;
  records.push_back(cleared);

  for (const CheckRecord& r : records) {
    for (bool gap : {false, true}) {
      const char c = r.voided ? '*' : (r.cleared ? 'Y' : 'N');
      const std::string expected = CFormat(
          "%4d%s%-8s %-25s %7.2lf %c%c%c%c %-30s", r.item_no, gap ? "*" : " ", r.date.str().c_str(),
          r.payee.str().c_str(), r.amount, c, r.credit ? '+' : '-',
          r.category == '\0' ? ' ' : r.category, r.tax_item == 1 ? 'Y' : 'N', r.memo.str().c_str());
      EXPECT_EQ(ItemLine(r, gap), expected) << r.item_no;
    }
  }
}

}  // namespace
}  // namespace vantrel
