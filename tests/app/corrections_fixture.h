// The program started with a small register on file, for the Data
// Corrections and Void Checks windows: checks and deposits in every state
// those windows tell apart.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "transactions_fixture.h"

namespace vantrel::testing {

// One register item as the fixture stores it.
struct ItemSpec {
  int number;
  const char* payee;
  double amount;
  int credit = 0;
  int cleared = 0;
  int voided = 0;
  int tax_item = 0;
  char category = 'W';
  const char* memo = "";
};

class CorrectionsTest : public TransactionsTest {
 protected:
  // Acme Power starts with 10.00 paid to date (the transactions fixture).
  static constexpr ItemSpec kCheck{101, "Acme Power", 50.0, 0, 0, 0, 0, 'W', "March bill"};
  static constexpr ItemSpec kClearedTaxCheck{102, "Acme Power", 25.0, 0, 1, 0, 1};
  static constexpr ItemSpec kVoidedCheck{103, "Acme Power", 30.0, 0, 1, 1, 0};
  static constexpr ItemSpec kDeposit{6001, ".Deposit-ATM", 100.0, 1, 0, 0, 0, 'D'};
  static constexpr ItemSpec kClearedDeposit{6002, ".Adj- Credit(+)", 40.0, 1, 1, 0, 0, 'J'};

  void SetUp() override {
    TransactionsTest::SetUp();
    for (const ItemSpec& item : {kCheck, kClearedTaxCheck, kVoidedCheck, kDeposit, kClearedDeposit})
      PutItem(item);
  }

  void PutItem(const ItemSpec& spec) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    ASSERT_EQ(StoreRecord(h, MakeItem(spec)), ISAM_OK);
    CloseAfterUse(h);
  }
  static CheckRecord MakeItem(const ItemSpec& spec) {
    CheckRecord rec;
    rec.number = FormatItemNumber(spec.number);
    rec.payee = spec.payee;
    rec.payee_key = FormatPayeeKey(spec.payee, spec.number);
    rec.item_no = static_cast<std::int16_t>(spec.number);
    rec.date = "03/01/91";
    rec.tax_item = static_cast<std::int16_t>(spec.tax_item);
    rec.amount = spec.amount;
    rec.memo = spec.memo;
    rec.category = spec.category;
    rec.cleared = static_cast<std::int16_t>(spec.cleared);
    rec.credit = static_cast<std::int16_t>(spec.credit);
    rec.voided = static_cast<std::int16_t>(spec.voided);
    return rec;
  }
  // Takes an item off the register behind the windows' backs.
  void RemoveItem(int number) {
    StoreHandle h{};
    ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
    CheckRecord rec;
    ASSERT_EQ(ReadRecord(h, 1, FormatItemNumber(number), rec), ISAM_OK);
    ASSERT_EQ(DeleteRecord(h, rec), ISAM_OK);
    CloseAfterUse(h);
  }

  plat::Hwnd OpenCorrections() { return Open(cmd::corrections, WindowKind::corrections); }
  plat::Hwnd OpenVoids() { return Open(cmd::voids, WindowKind::voids); }
  std::string Caption(plat::Hwnd d, int id) {
    return plat::get_window_text(plat::get_dlg_item(d, id));
  }
  // Types a number and presses the action button.
  void Retrieve(plat::Hwnd d, const std::string& number) {
    Type(d, 800, number);
    Click(d, 105);
  }
  double Balance() const { return state().account.balance; }
  std::vector<std::string> Screen() { return plat::test::screen_lines(main_); }
};

}  // namespace vantrel::testing
