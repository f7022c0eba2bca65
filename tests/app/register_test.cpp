// The register core on a real store: each change of an item moves the
// balance, the counters and the payee's total by what the item counts for,
// refuses without changing anything when the store refuses, and leaves the
// ControlRecord on disk in step with the balance and counters after every
// call, as a crash would find it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app_fixture.h"
#include "core/control_record.h"
#include "core/register.h"
#include "core/state.h"
#include "core/store_io.h"

namespace vantrel::testing {
namespace {

CheckRecord Item(int number, const char* payee, double amount, bool credit = false,
                 bool voided = false) {
  CheckRecord r;
  r.number = FormatItemNumber(number);
  r.payee = payee;
  r.payee_key = FormatPayeeKey(payee, number);
  r.item_no = static_cast<std::int16_t>(number);
  r.date = "03/07/91";
  r.amount = amount;
  r.category = 'W';
  r.credit = credit ? 1 : 0;
  r.voided = voided ? 1 : 0;
  return r;
}

class RegisterTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ProgramState& st = state();
    st.account.checks_name = "Checks";
    st.account.payees_name = "Payees";
    ASSERT_EQ(CreateDataSet("Checks", ChecksLayout()), ISAM_OK);
    ASSERT_EQ(CreateDataSet("Payees", PayeesLayout()), ISAM_OK);
    ASSERT_EQ(OpenDataSet(st.checks_handle, "Checks"), ISAM_OK);
    ASSERT_EQ(OpenDataSet(st.payees_handle, "Payees"), ISAM_OK);
    // The ControlRecord on disk matches the working account, except for a
    // next check the Withdrawal window has not written back yet.
    ControlRecord control = ControlRecord::Fresh("03/07/91");
    control.set_balance(500.0);
    control.set_item_counter(5);
    control.set_next_check(100);
    control.set_next_olb(7);
    ASSERT_EQ(StoreRecord(st.checks_handle, control.record()), ISAM_OK);
    control.LoadCounters(st.account);
    st.account.next_check = 150;
    PayeeRecord acme;
    acme.name = "Acme";
    acme.paid_to_date = 100.0;
    ASSERT_EQ(StoreRecord(st.payees_handle, acme), ISAM_OK);
  }

  // The ControlRecord as another program would read it now, through a
  // handle of its own.
  ControlRecord OnDisk() {
    StoreHandle other{};
    ControlRecord control;
    EXPECT_EQ(OpenDataSet(other, "Checks"), ISAM_OK);
    EXPECT_EQ(ReadControlRecord(other, control), ISAM_OK);
    EXPECT_EQ(CloseDataSet(other), ISAM_OK);
    return control;
  }

  double Paid(const char* name) {
    PayeeRecord p;
    EXPECT_EQ(ReadRecord(state().payees_handle, 1, name, p), ISAM_OK);
    return p.paid_to_date;
  }

  // Reads an item so that it is the checks handle's current record.
  CheckRecord Current(int number) {
    CheckRecord r;
    EXPECT_EQ(ReadRecord(state().checks_handle, 1, FormatItemNumber(number), r), ISAM_OK);
    return r;
  }
};

struct StoreCase {
  const char* name;
  CheckRecord item;
  Numbering numbering;
  double balance;
  std::int16_t next_check;  // in memory after the call
  std::int16_t next_olb;
  double acme_paid;
  Status payee_status;
  std::int16_t disk_next_check;  // the ControlRecord's after the call
};

class StoreItemTest : public RegisterTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreItemTest, MovesBalanceCountersAndPayeeAndWritesTheControlRecord) {
  const StoreCase& c = GetParam();
  const RegisterResult r = StoreItem(c.item, c.numbering);
  ASSERT_TRUE(r.ok()) << c.name;
  EXPECT_EQ(r.payee_status, c.payee_status) << c.name;
  EXPECT_EQ(r.control_status, ISAM_OK) << c.name;
  const WorkingAccount& wa = state().account;
  EXPECT_DOUBLE_EQ(wa.balance, c.balance) << c.name;
  EXPECT_EQ(wa.item_counter, 6) << c.name;
  EXPECT_EQ(wa.next_check, c.next_check) << c.name;
  EXPECT_EQ(wa.next_olb, c.next_olb) << c.name;
  EXPECT_DOUBLE_EQ(Paid("Acme"), c.acme_paid) << c.name;
  EXPECT_EQ(Current(c.item.item_no).amount, c.item.amount) << c.name;

  const ControlRecord disk = OnDisk();
  EXPECT_DOUBLE_EQ(disk.balance(), c.balance) << c.name;
  EXPECT_EQ(disk.item_counter(), 6) << c.name;
  EXPECT_EQ(disk.next_check(), c.disk_next_check) << c.name;
  EXPECT_EQ(disk.next_olb(), c.next_olb) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreItemTest,
    ::testing::Values(
        // A deposit writes balance and counter only: the next check stays as
        // read on disk, as the Deposits window leaves it.
        StoreCase{"deposit", Item(6005, ".Deposit-ATM", 25.0, true), Numbering::kCounter, 525.0,
                  150, 7, 100.0, ISAM_OK, 100},
        StoreCase{"check to a payee on file", Item(150, "Acme", 40.0), Numbering::kCheck, 460.0,
                  151, 7, 140.0, ISAM_OK, 151},
        StoreCase{"online-banking payment", Item(7, "Acme", 10.0), Numbering::kOnlineBanking, 490.0,
                  150, 8, 110.0, ISAM_OK, 150},
        StoreCase{"cash withdrawal", Item(6005, ".Withdrawal-ATM", 60.0), Numbering::kCounter,
                  440.0, 150, 7, 100.0, ISAM_OK, 100},
        // A name not on file changes no total; the item still counts.
        StoreCase{"check to a payee not on file", Item(150, "Nobody", 5.0), Numbering::kCheck,
                  495.0, 151, 7, 100.0, ISAM_NOT_FOUND, 151}));

TEST_F(RegisterTest, RefusedStoreChangesNothing) {
  ASSERT_TRUE(StoreItem(Item(150, "Acme", 40.0), Numbering::kCheck).ok());
  const WorkingAccount before = state().account;
  const RegisterResult r = StoreItem(Item(150, "Acme", 99.0), Numbering::kCheck);
  EXPECT_EQ(r.status, ISAM_DUPLICATE_KEY);
  EXPECT_DOUBLE_EQ(state().account.balance, before.balance);
  EXPECT_EQ(state().account.item_counter, before.item_counter);
  EXPECT_EQ(state().account.next_check, before.next_check);
  EXPECT_DOUBLE_EQ(Paid("Acme"), 140.0);
  EXPECT_DOUBLE_EQ(OnDisk().balance(), before.balance);
  EXPECT_DOUBLE_EQ(Current(150).amount, 40.0);
}

// A change of an item on file, from a check of 40.00 to Acme stored as
// `voided` says.
struct ChangeCase {
  const char* name;
  bool voided;
  RegisterResult (*change)(const CheckRecord& current);
  double balance;
  double acme_paid;
  bool still_on_file;
};

class ChangeItemTest : public RegisterTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeItemTest, MovesByWhatTheItemCountsForAndKeepsTheControlRecordInStep) {
  const ChangeCase& c = GetParam();
  ProgramState& st = state();
  const CheckRecord stored = Item(150, "Acme", 40.0, false, c.voided);
  ASSERT_EQ(StoreRecord(st.checks_handle, stored), ISAM_OK);
  const ControlRecord disk_before = OnDisk();
  const RegisterResult r = c.change(Current(150));
  ASSERT_TRUE(r.ok()) << c.name;
  EXPECT_EQ(r.payee_status, ISAM_OK) << c.name;
  EXPECT_DOUBLE_EQ(st.account.balance, c.balance) << c.name;
  EXPECT_DOUBLE_EQ(Paid("Acme"), c.acme_paid) << c.name;
  CheckRecord read;
  EXPECT_EQ(ReadRecord(st.checks_handle, 1, "0150", read) == ISAM_OK, c.still_on_file) << c.name;
  const ControlRecord disk = OnDisk();
  EXPECT_DOUBLE_EQ(disk.balance(), c.balance) << c.name;
  // A change that moves nothing leaves the ControlRecord as it was.
  if (c.balance == 500.0) {
    EXPECT_EQ(Encode(disk.record()), Encode(disk_before.record())) << c.name;
  }
}

CheckRecord With(CheckRecord r, double amount, std::int16_t cleared) {
  r.amount = amount;
  r.cleared = cleared;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeItemTest,
    ::testing::Values(
        ChangeCase{"amount corrected", false,
                   [](const CheckRecord& c) { return RewriteItem(c, With(c, 55.0, 0)); }, 485.0,
                   115.0, true},
        ChangeCase{"void", false, [](const CheckRecord& c) { return SetVoided(c, true); }, 540.0,
                   60.0, true},
        ChangeCase{"unvoid", true, [](const CheckRecord& c) { return SetVoided(c, false); }, 460.0,
                   140.0, true},
        ChangeCase{"voided item's amount corrected", true,
                   [](const CheckRecord& c) { return RewriteItem(c, With(c, 55.0, 0)); }, 500.0,
                   100.0, true},
        ChangeCase{"cleared mark only", false,
                   [](const CheckRecord& c) { return RewriteItem(c, With(c, 40.0, 1)); }, 500.0,
                   100.0, true},
        ChangeCase{"delete", false, [](const CheckRecord& c) { return DeleteItem(c); }, 540.0, 60.0,
                   false},
        ChangeCase{"delete of a voided item", true,
                   [](const CheckRecord& c) { return DeleteItem(c); }, 500.0, 100.0, false}));

TEST_F(RegisterTest, RefusedDeleteChangesNothing) {
  const RegisterResult r = DeleteItem(Item(4321, "Acme", 40.0));
  EXPECT_FALSE(r.ok());
  EXPECT_DOUBLE_EQ(state().account.balance, 500.0);
  EXPECT_DOUBLE_EQ(Paid("Acme"), 100.0);
  EXPECT_DOUBLE_EQ(OnDisk().balance(), 500.0);
}

// A run of calls without a close: after each, the ControlRecord on disk
// holds what the working account holds, so a crash loses nothing counted.
TEST_F(RegisterTest, EveryCallLeavesTheControlRecordInStep) {
  ASSERT_TRUE(StoreItem(Item(150, "Acme", 40.0), Numbering::kCheck).ok());
  ASSERT_TRUE(StoreItem(Item(6006, ".Deposit-ATM", 100.0, true), Numbering::kCounter).ok());
  ASSERT_TRUE(SetVoided(Current(150), true).ok());
  ASSERT_TRUE(StoreItem(Item(7, "Acme", 12.5), Numbering::kOnlineBanking).ok());
  ASSERT_TRUE(DeleteItem(Current(6006)).ok());
  const WorkingAccount& wa = state().account;
  const ControlRecord disk = OnDisk();
  EXPECT_DOUBLE_EQ(wa.balance, 487.5);
  EXPECT_DOUBLE_EQ(disk.balance(), 487.5);
  EXPECT_EQ(disk.item_counter(), 8);
  EXPECT_EQ(disk.next_check(), 151);
  EXPECT_EQ(disk.next_olb(), 8);
  EXPECT_DOUBLE_EQ(Paid("Acme"), 112.5);
}

}  // namespace
}  // namespace vantrel::testing
