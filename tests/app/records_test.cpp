// Byte layouts of the records: each field lands at its offset, little-endian,
// and decoding gives back what was encoded.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/control_record.h"
#include "core/records.h"
#include "core/working_account.h"

namespace vantrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the encoded image into a byte vector, so a test can slice it at an offset and compare the
// slice with operator==.
template <class R>
Bytes EncodeBytes(const R& r) {
  const auto image = Encode(r);
  return Bytes(image.begin(), image.end());
}

// One row of the layout table. The encoder sets a single field on a default record, and only the
// bytes at offset are compared, so the other fields' defaults never affect the row.
struct FieldCase {
  const char* name;
  std::function<Bytes()> encode;  // a record with one field set
  std::size_t offset;
  Bytes expected;  // the bytes at offset
};

// Two bytes, low byte first. For example, -2 is 0xFFFE, giving {0xFE, 0xFF}.
Bytes Le16(std::int16_t v) {
  return {std::uint8_t(v & 0xFF), std::uint8_t((v >> 8) & 0xFF)};
}
// Copies the double's bit pattern into an integer and emits it low byte first, so the expected
// bytes do not depend on the host's byte order.
Bytes Le64(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  Bytes b;
  for (int i = 0; i < 8; ++i)
    b.push_back(std::uint8_t(u >> (8 * i)));
  return b;
}
// The text plus its terminating zero, so each text row also checks that a zero follows the text
// inside its field.
Bytes Text(const char* s) {
  return Bytes(s, s + std::strlen(s) + 1);
}

// Builds an encoder that default-constructs R, applies the setter and encodes the result. The
// setter is copied into the closure, so the table can hold it for the whole run.
template <class R>
std::function<Bytes()> With(std::function<void(R&)> set) {
  return [set] {
    R r;
    set(r);
    return EncodeBytes(r);
  };
}

// Offsets are fixed by the data sets. Two rows show more than placement. The amount at 75 shows
// that doubles sit unaligned, so the layout is packed. The voided value 0x0102 gives {2, 1}, which
// shows the low byte is stored first.
const FieldCase kFieldCases[] = {
    {"account path", With<AccountRecord>([](auto& r) { r.path = "data/"; }), 65, Text("data/")},
    {"account payees file", With<AccountRecord>([](auto& r) { r.payees_file = "Payees"; }), 130,
     Text("Payees")},
    {"check payee key", With<CheckRecord>([](auto& r) { r.payee_key = "Acme"; }), 5, Text("Acme")},
    {"check item_no", With<CheckRecord>([](auto& r) { r.item_no = -2; }), 62, Le16(-2)},
    {"check date", With<CheckRecord>([](auto& r) { r.date = "1/2/91"; }), 64, Text("1/2/91")},
    {"check amount at an odd offset", With<CheckRecord>([](auto& r) { r.amount = 12.5; }), 75,
     Le64(12.5)},
    {"check category", With<CheckRecord>([](auto& r) { r.category = 'W'; }), 114, {'W'}},
    {"check voided", With<CheckRecord>([](auto& r) { r.voided = 0x0102; }), 119, {2, 1}},
    {"category description", With<CategoryRecord>([](auto& r) { r.description = "Deposit"; }), 2,
     Text("Deposit")},
    {"payee state", With<PayeeRecord>([](auto& r) { r.state = "CA"; }), 104, Text("CA")},
    {"payee paid to date", With<PayeeRecord>([](auto& r) { r.paid_to_date = 25.5; }), 131,
     Le64(25.5)},
    {"payee print", With<PayeeRecord>([](auto& r) { r.print = 1; }), 141, Le16(1)},
    {"trigger type", With<TriggerRecord>([](auto& r) { r.type = 'D'; }), 56, {'D'}},
    {"trigger amount", With<TriggerRecord>([](auto& r) { r.amount = 7.25; }), 57, Le64(7.25)},
    {"trigger memo", With<TriggerRecord>([](auto& r) { r.memo = "rent"; }), 68, Text("rent")},
    {"trigger last reserved word", With<TriggerRecord>([](auto& r) { r.reserved[2] = -1; }), 105,
     Le16(-1)},
};

// The ASSERT comes before the slice, so a row whose offset runs past the image stops the test
// instead of reading beyond the vector. Each failure is tagged with its row name.
TEST(RecordLayout, EachFieldAtItsOffset) {
  for (const auto& c : kFieldCases) {
    const Bytes image = c.encode();
    ASSERT_LE(c.offset + c.expected.size(), image.size()) << c.name;
    EXPECT_EQ(Bytes(image.begin() + c.offset, image.begin() + c.offset + c.expected.size()),
              c.expected)
        << c.name;
  }
}

// The checks data set's second key covers the payee_key field at offset 5. That is 30 bytes: 29
// key characters and the terminator.
TEST(RecordLayout, SizesMatchTheDataSets) {
  EXPECT_EQ(Encode(AccountRecord{}).size(), 137u);
  EXPECT_EQ(Encode(CheckRecord{}).size(), 121u);
  EXPECT_EQ(Encode(CategoryRecord{}).size(), 18u);
  EXPECT_EQ(Encode(PayeeRecord{}).size(), 143u);
  EXPECT_EQ(Encode(TriggerRecord{}).size(), 107u);
  EXPECT_EQ(ChecksLayout().keys[1].offset, 5);
  EXPECT_EQ(ChecksLayout().keys[1].length, 30);
  EXPECT_EQ(TriggersLayout().keys[0].length, 27);
}

// Re-encoding the decoded record must give the identical image, which checks every field at once.
// The 30-character memo checks that a long text comes back whole.
TEST(RecordLayout, DecodeGivesBackEveryField) {
  CheckRecord c;
  c.number = "6001";
  c.payee = "Acme";
  c.payee_key = FormatPayeeKey("Acme", 6001);
  c.item_no = 6001;
  c.date = "12/31/99";
  c.tax_item = 1;
  c.amount = 1234.56;
  c.memo = std::string(30, 'm');
  c.category = 'W';
  c.cleared = 1;
  c.credit = 0;
  c.voided = 1;
  const auto image = Encode(c);
  EXPECT_EQ(Encode(Decode<CheckRecord>(image)), image);
  const auto d = Decode<CheckRecord>(image);
  EXPECT_EQ(d.memo.str(), std::string(30, 'm'));
  EXPECT_DOUBLE_EQ(d.amount, 1234.56);

  TriggerRecord t;
  t.trigger_key = FormatTriggerKey("Rent", 1);
  t.payment_day = 31;
  t.notification_period = 5;
  t.reserved = {1, 2, 3};
  EXPECT_EQ(Encode(Decode<TriggerRecord>(Encode(t))), Encode(t));
}

// The description field is 16 bytes at offset 2, so the text keeps 15 characters. Byte 17, the
// record's last byte, must be the terminator.
TEST(RecordLayout, TextsAreCutToTheirField) {
  CategoryRecord c;
  c.description = "a description that is far too long";
  EXPECT_EQ(c.description.str(), "a description t");  // 15 characters and the zero
  const auto image = Encode(c);
  EXPECT_EQ(image[17], 0);
}

// An image with no zero anywhere: the 2-byte code field decodes as "xx" and does not run on into
// the description that follows it.
TEST(RecordLayout, UnterminatedTextFieldStopsAtItsWidth) {
  RecordImage<CategoryRecord> image;
  image.fill('x');
  EXPECT_EQ(Decode<CategoryRecord>(image).code.str(), "xx");
}

// The key is the name, padded with spaces or cut to 25 characters, followed by the number as four
// zero-padded digits. For example, "Acme" and 6001 give "Acme" plus 21 spaces plus "6001", 29
// characters.
TEST(Keys, PayeeKeyPadsAndCuts) {
  struct Case {
    const char* payee;
    int number;
    const char* key;
  } cases[] = {
      {"Acme", 6001, "Acme                     6001"},
      {"", 7, "                         0007"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", 100, "ABCDEFGHIJKLMNOPQRSTUVWXY0100"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZZZ", 100, "ABCDEFGHIJKLMNOPQRSTUVWXY0100"},
      {kControlPayee, 0, "..Control Record         0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPayeeKey(c.payee, c.number), c.key) << c.payee;
  // The full key fits its field: 29 characters and the terminator.
  CheckRecord r;
  // 9999 is the widest four-digit number, so this key is at its full 29 characters and must fit
  // payee_key unclipped.
  r.payee_key = FormatPayeeKey("ABCDEFGHIJKLMNOPQRSTUVWXY", 9999);
  EXPECT_EQ(r.payee_key.view().size(), 29u);
}

TEST(Keys, OtherFormattedKeys) {
  EXPECT_EQ(FormatItemNumber(0), "0000");
  EXPECT_EQ(FormatItemNumber(6001), "6001");
  EXPECT_EQ(FormatTriggerKey("Rent", 1), "Rent                     01");
  // "0000" sorts before every other item number, so the ControlRecord is read first.
  EXPECT_LT(FormatItemNumber(0), FormatItemNumber(1));
}

// A fresh ControlRecord carries item number "0000" with its zero in the first five bytes, and
// item_no -1.
TEST(ControlRecord, NewOneAndTheCountersItCarries) {
  const CheckRecord c = ControlRecord::Fresh("03/07/91").record();
  const auto image = Encode(c);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()), 5), std::string("0000\0", 5));
  EXPECT_EQ(c.payee.str(), "..Control Record");
  EXPECT_EQ(c.item_no, -1);
  EXPECT_EQ(c.category, 'D');
  EXPECT_EQ(c.cleared, 1);
  EXPECT_EQ(c.date.str(), "03/07/91");

  // The counters live in reused check fields. item_no holds the item counter negated, so -17 gives
  // 17. credit holds the next check, and voided holds the next OLB, which replaces the 42 set
  // before.
  WorkingAccount wa;
  wa.next_olb = 42;
  CheckRecord loaded = c;
  loaded.amount = -12.5;
  loaded.item_no = -17;
  loaded.credit = 120;
  loaded.voided = 9;
  ControlRecord(loaded).LoadCounters(wa);
  EXPECT_EQ(wa.item_counter, 17);
  EXPECT_EQ(wa.next_check, 120);
  EXPECT_EQ(wa.next_olb, 9);

  // balance_and_counter writes only the balance and the negated counter, so credit keeps 120.
  // all_counters then also writes next_check 300 into credit.
  wa.balance = 99.0;
  wa.item_counter = 20;
  wa.next_check = 300;
  ControlRecord partial(loaded);
  partial.TakeCounters(wa, WriteBack::balance_and_counter);
  EXPECT_EQ(partial.record().item_no, -20);
  EXPECT_EQ(partial.record().credit, 120);  // left as read
  partial.TakeCounters(wa, WriteBack::all_counters);
  EXPECT_EQ(partial.record().credit, 300);
}

// The bracketed number is the item number the counter gives next, 6001 for a counter of 1. Dates
// are MM/DD/YY with a two-digit year, so 2000 gives "00".
TEST(WorkingAccountText, BalanceLineAndDates) {
  WorkingAccount wa;
  wa.item_counter = 1;
  wa.next_check = 100;
  EXPECT_EQ(FormatBalanceLine(wa), "Balance:      0.00 Next check:  100 Next OLB:    0 (6001)");
  wa.balance = -1234.5;
  EXPECT_EQ(FormatBalanceLine(wa).substr(0, 18), "Balance:  -1234.50");
  EXPECT_EQ(FormatCurrentDate(1991, 3, 7), "03/07/91");
  EXPECT_EQ(FormatCurrentDate(2000, 12, 31), "12/31/00");
  EXPECT_EQ(SystemCurrentDate().size(), 8u);
}

// BaseName joins the account path, trailing slash included, to the data set's name.
TEST(WorkingAccountText, TakesNamesFromTheAccount) {
  WorkingAccount wa;
  AccountRecord a = DefaultAccount();
  a.path = "/tmp/acct/";
  TakeAccount(wa, a);
  EXPECT_EQ(BaseName(wa, wa.checks_name), "/tmp/acct/Checks");
  EXPECT_EQ(wa.automatic_name, "Auto");
  EXPECT_EQ(DefaultCategories().size(), 6u);
  EXPECT_EQ(DefaultCategories()[3].description.str(), "Perscript Ref");
}

}  // namespace
}  // namespace vantrel
