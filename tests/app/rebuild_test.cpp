// Start New Year, the reorganisation and the payee rebuild: what the new
// data set holds, its exact bytes, the backups, and refusals that leave the
// old data set as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "maintenance/backups.h"
#include "maintenance/data_set_swap.h"
#include "maintenance/payee_rebuild.h"
#include "maintenance/rebuild_checks.h"
#include "rebuild_fixture.h"

namespace vantrel {
namespace {

using testing::Counters;
using testing::Item;
using testing::LiveSlots;
using testing::MakeItem;
using testing::MakeRegister;
using testing::Numbers;
using Lines = std::vector<std::pair<int, std::string>>;
using Names = std::vector<std::string>;

// Every rebuild gets this same time instead of the clock; the backups test adds its run index to
// it, so each of its seven runs is one second later than the last.
constexpr std::time_t kNow = 1800000000;  // 2027-01-15

// Each test runs in its own data directory from DataDirTest; progress from every rebuild run
// through Progress() piles up in lines_.
class RebuildTest : public testing::DataDirTest {
 protected:
  RebuildProgress Progress() {
    // The first callback records each drawn line with its row; the second records a clear as row
    // -1, so clears keep their place among the lines.
    return {[this](int y, std::string_view text) { lines_.emplace_back(y, std::string(text)); },
            [this] { lines_.emplace_back(-1, "(cleared)"); }};
  }
  RebuildReport Run(RebuildMode mode) { return RebuildChecksData(mode, Progress(), kNow); }

  // The files of the old data set, to show that a refusal left them alone.
  std::vector<std::string> OldFiles() {
    return {FileBytes("Checks.IDT"), FileBytes("Checks0.IKY"), FileBytes("Checks1.IKY")};
  }
  static bool Verified(const std::string& base) {
    // The store's own checker: exit status 0 means it found no problems, and its output is thrown
    // away.
    const std::string command = std::string(QUENDEX_TOOL) + " verify " + base + " >/dev/null";
    return std::system(command.c_str()) == 0;
  }
  // The rebuild's temporary files carry a '~' in their names, so any such name still in the
  // directory counts as a leftover.
  void ExpectNoLeftovers() {
    for (const std::string& name : Files())
      EXPECT_TRUE(name.find('~') == std::string::npos) << name;
  }

  // Not cleared between runs by the fixture; tests that run more than once clear it themselves.
  Lines lines_;
};

// Two outstanding checks, cleared items of every kind, a voided one, a
// cleared item numbered 0 and two deleted slots.
const std::vector<Item> kMixed = {
    {101, "Acme", 10.00},
    {6001, ".Deposit-ATM", 500.00, 1},
    {102, "Acme", 15.50, 1},
    {103, "Baker", 7.25, 0, 0, true},
    {6002, "Baker", 99.00, 1, 1},
    {104, "Corner Shop", 3.10},
    {6003, ".Misc", 1.00, 0, 0, true},
};

struct ModeCase {
  RebuildMode mode;
  // Each slot holds the item number as the data file stores it, with "0000" for the ControlRecord.
  Names numbers;  // slots of the new data file, in order
};

TEST_F(RebuildTest, EachModeKeepsWhatItsTableSays) {
  // kMixed has seven items, 0103 and 6003 deleted. Reorganise drops only those two, keeping five
  // items after "0000". New year also drops the cleared 6001, 0102 and 6002, leaving 0101 and
  // 0104.
  const ModeCase cases[] = {
      {RebuildMode::reorganise, {"0000", "0101", "6001", "0102", "6002", "0104"}},
      {RebuildMode::new_year, {"0000", "0101", "0104"}},
  };
  for (const ModeCase& c : cases) {
    // The register is made again for each mode, so the second case starts from kMixed and not from
    // the first case's output.
    MakeRegister(kMixed);
    lines_.clear();
    const RebuildReport report = Run(c.mode);
    ASSERT_EQ(report.result, RebuildReport::Result::done) << report.message;
    const std::string bytes = FileBytes("Checks.IDT");
    EXPECT_EQ(Numbers(LiveSlots(bytes)), c.numbers);
    // No slot marked deleted is copied into the new file.
    EXPECT_EQ(bytes.find("***DELETED***"), std::string::npos);
    EXPECT_TRUE(Verified("Checks"));
    // The old ControlRecord's running state is carried, dated today.
    const CheckRecord control = LiveSlots(bytes).front();
    EXPECT_EQ(control.amount, 812.25);
    EXPECT_EQ(control.item_no, -17);
    EXPECT_EQ(control.credit, 104);
    EXPECT_EQ(control.voided, 12);
    EXPECT_EQ(control.tax_item, 1);
    EXPECT_EQ(control.date.str(), "03/07/91");
    const WorkingAccount& wa = state().account;
    EXPECT_EQ(FormatBalanceLine(wa), "Balance:    812.25 Next check:  104 Next OLB:   12 (6017)");
    // Both modes report on the same rows: the first line at row 25, the last at row 75.
    EXPECT_EQ(lines_.front(), (std::pair<int, std::string>{25, "Creating new checks data set..."}));
    EXPECT_EQ(lines_.back(), (std::pair<int, std::string>{75, "Reorganization completed..."}));
    ExpectNoLeftovers();
  }
}

TEST_F(RebuildTest, NewYearKeepsOutstandingChecksOnly) {
  // Ten cleared payroll items and three outstanding checks; only the three checks survive a new
  // year, and the carried balance is unchanged.
  std::vector<Item> items;
  for (int i = 0; i < 10; ++i)
    items.push_back({6001 + i, "Payroll", 100.0 + i, 1});
  for (int i = 0; i < 3; ++i)
    items.push_back({200 + i, "Landlord", 650.0, 0});
  MakeRegister(items);
  ASSERT_EQ(Run(RebuildMode::new_year).result, RebuildReport::Result::done);
  EXPECT_EQ(Numbers(LiveSlots(FileBytes("Checks.IDT"))), (Names{"0000", "0200", "0201", "0202"}));
  EXPECT_EQ(state().account.balance, 812.25);
  EXPECT_TRUE(Verified("Checks"));
}

TEST_F(RebuildTest, KeepRule) {
  struct Case {
    RebuildMode mode;
    int cleared;
    int item_no;
    bool kept;
  };
  // A cleared item goes in a new year unless its item number is 0; an uncleared one stays;
  // reorganise keeps cleared items too.
  const Case cases[] = {
      {RebuildMode::new_year, 1, 101, false},  {RebuildMode::new_year, 1, 0, true},
      {RebuildMode::new_year, 0, 101, true},   {RebuildMode::reorganise, 1, 101, true},
      {RebuildMode::new_year, 1, 6001, false},
  };
  for (const Case& c : cases) {
    CheckRecord item = MakeItem({c.item_no, "Acme", 1.0, c.cleared});
    EXPECT_EQ(KeepsItem(c.mode, item), c.kept) << c.cleared << " " << c.item_no;
  }
}

// The exact new data file: the header, the ControlRecord, then the kept
// items in their old order, and the end marker.
TEST_F(RebuildTest, NewDataFileBytes) {
  // Compared verbatim. The 16 header bytes plus the 18 zero bytes below make 34 bytes before the
  // first slot, the same offset LiveSlots starts from.
  const std::string header("\x79\0\x02\0\0\0\x04\0\0\0\x05\0\x1e\0\0\0", 16);
  const std::vector<Item> items = {{101, "Acme", 10.0}, {102, "Acme", 15.5, 1}};
  for (RebuildMode mode : {RebuildMode::reorganise, RebuildMode::new_year}) {
    // triggers is 0 here, and the expected ControlRecord leaves tax_item as Fresh makes it, so the
    // carried value must match Fresh's.
    MakeRegister(items, Counters{20.5, 3, 103, 7, 0});
    ASSERT_EQ(Run(mode).result, RebuildReport::Result::done);
    CheckRecord control = ControlRecord::Fresh("03/07/91").record();
    control.amount = 20.5;
    control.item_no = -3;
    control.credit = 103;
    control.voided = 7;
    std::string expected = header + std::string(18, '\0');
    auto add = [&expected](const CheckRecord& r) {
      const auto image = Encode(r);
      expected.append(image.begin(), image.end());
    };
    add(control);
    add(MakeItem(items[0]));
    // Item 102 is cleared, so only reorganise keeps it.
    if (mode == RebuildMode::reorganise)
      add(MakeItem(items[1]));
    // The end marker is six bytes, its trailing NUL included.
    expected.append("/*EOF\0", 6);
    EXPECT_EQ(FileBytes("Checks.IDT"), expected);
  }
}

TEST_F(RebuildTest, OldDataFileWithoutControlRecordStartsAfresh) {
  // Passing false deletes the ControlRecord, so the rebuild finds none to carry: the new one
  // starts at amount 0, item_no -1 and credit 0, and a note appears at row 95.
  MakeRegister({{101, "Acme", 10.0}}, {}, false);
  ASSERT_EQ(Run(RebuildMode::reorganise).result, RebuildReport::Result::done);
  const CheckRecord control = LiveSlots(FileBytes("Checks.IDT")).front();
  EXPECT_EQ(control.amount, 0.0);
  EXPECT_EQ(control.item_no, -1);
  EXPECT_EQ(control.credit, 0);
  EXPECT_EQ(lines_.back(),
            (std::pair<int, std::string>{
                95, "The old data set had no control record: balance and counters start afresh"}));
}

TEST_F(RebuildTest, KeepsTheLastFiveDatedBackups) {
  MakeRegister(kMixed);
  const auto old = OldFiles();
  Names made;
  // Seven rebuilds make seven backups; only the last five, made[2] to made[6], may remain, in the
  // order they were made.
  for (int run = 0; run < 7; ++run) {
    const RebuildReport report = RebuildChecksData(RebuildMode::reorganise, Progress(), kNow + run);
    ASSERT_EQ(report.result, RebuildReport::Result::done) << report.message;
    made.push_back(std::filesystem::path(report.backup).filename().string());
    // The first backup must hold the three files exactly as OldFiles read them before any rebuild,
    // in the same order.
    if (run == 0) {
      // The first copy holds the register as it was before any rebuild.
      EXPECT_EQ(made[0].substr(0, 7), "Checks-");
      EXPECT_EQ(FileBytes(report.backup + "/Checks.IDT"), old[0]);
      EXPECT_EQ(FileBytes(report.backup + "/Checks0.IKY"), old[1]);
      EXPECT_EQ(FileBytes(report.backup + "/Checks1.IKY"), old[2]);
    }
  }
  EXPECT_EQ(BackupsOf("backups", "Checks"), Names(made.begin() + 2, made.end()));
}

// Refusals: each names its cause, and the old files stay byte for byte.
TEST_F(RebuildTest, RefusalsLeaveTheOldDataSet) {
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path& dir);
    const char* message;
  };
  // Each damage is applied to a fresh kMixed register; the rebuild must refuse, name the cause and
  // change nothing.
  const Case cases[] = {
      {"not a checks data set",
       [](const std::filesystem::path& dir) {
         std::fstream f(dir / "Checks.IDT", std::ios::in | std::ios::out | std::ios::binary);
         // Overwrites only the first byte of the data file, so its header no longer matches.
         f.write("\x12", 1);
       },
       "\"Checks.IDT\" is not a checks data set"},
      {"half a slot at the end",
       [](const std::filesystem::path& dir) {
         // Cutting 3 bytes leaves a partial slot at the end of the file.
         std::filesystem::resize_file(dir / "Checks.IDT",
                                      std::filesystem::file_size(dir / "Checks.IDT") - 3);
       },
       "\"Checks.IDT\" is damaged"},
      {"a key file missing",
       [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "Checks1.IKY"); },
       "Opening \"Checks1.IKY\" failed"},
      // A second live slot with item 0104's keys cannot be stored: the
      // rebuild stops rather than drop it.
      {"an item that cannot be stored",
       [](const std::filesystem::path& dir) {
         std::string bytes;
         {
           std::ifstream in(dir / "Checks.IDT", std::ios::binary);
           bytes.assign(std::istreambuf_iterator<char>(in), {});
         }
         // Slot 0 is the ControlRecord, so slot 4 is deleted item 103 and slot 6 is item 104. With
         // 121 bytes a slot, 34 + 4 * 121 = 518 and 34 + 6 * 121 = 760: the copy revives 103's
         // slot as a second 0104.
         const std::size_t slot = 121, deleted = 34 + 4 * slot, item_104 = 34 + 6 * slot;
         bytes.replace(deleted, slot, bytes.substr(item_104, slot));
         std::ofstream(dir / "Checks.IDT", std::ios::binary) << bytes;
       },
       "Item 0104 (Corner Shop, 3.10, 01/15/27) could not be stored in the new checks data set: "},
  };
  for (const Case& c : cases) {
    MakeRegister(kMixed);
    c.damage(dir_);
    // Read after the damage, so the comparison shows what the refused rebuild did, not what the
    // damage did.
    const std::vector<std::string> before = {FileBytes("Checks.IDT"), FileBytes("Checks0.IKY")};
    const RebuildReport report = Run(RebuildMode::reorganise);
    EXPECT_EQ(report.result, RebuildReport::Result::unchanged) << c.name;
    EXPECT_NE(report.message.find(c.message), std::string::npos)
        << c.name << ": " << report.message;
    EXPECT_NE(report.message.find("Nothing was changed"), std::string::npos) << c.name;
    EXPECT_EQ(FileBytes("Checks.IDT"), before[0]) << c.name;
    EXPECT_EQ(FileBytes("Checks0.IKY"), before[1]) << c.name;
    // The working account's balance must also survive the refusal.
    EXPECT_EQ(state().account.balance, 812.25) << c.name;
    ExpectNoLeftovers();
  }
}

TEST_F(RebuildTest, CommandShowsRefusalInAMessageBox) {
  MakeRegister(kMixed);
  std::filesystem::remove(dir_ / "Checks0.IKY");
  // The menu command shows the refusal in one message box, with "Error: " before the report's
  // message.
  RebuildChecks(RebuildMode::new_year, [](int, std::string_view) {});
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].substr(0, 25), "Error: Opening \"Checks0.I");
}

TEST_F(RebuildTest, UnreadableJournalStopsStartUp) {
  // A journal that cannot be parsed stops recovery and is left in place rather than deleted.
  std::ofstream(dir_ / kRebuildJournal) << "half";
  EXPECT_FALSE(RecoverInterruptedRebuild(0));
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("~rebuild.jnl\" cannot be read"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir_ / kRebuildJournal));
}

class PayeeRebuildTest : public testing::DataDirTest {};

TEST_F(PayeeRebuildTest, RecomputesFromValidItems) {
  // Acme's valid items total 10.00 + 15.50 = 25.50; voided item 103 is left out. The three "Gone"
  // payees have no payee record, and each gives an "ISAM data not found" line at rows 50, 70 and
  // 90. The deposit gives no line.
  MakeRegister({{101, "Acme", 10.00},
                {102, "Acme", 15.50},
                {103, "Acme", 99.00, 0, 1},
                {6001, ".Deposit-ATM", 40.00},
                {104, "Gone One", 1.00},
                {105, "Gone Two", 2.00},
                {106, "Gone Three", 3.00}});
  ProgramState& st = state();
  ASSERT_EQ(CreateDataSet(PayeesBaseName(), PayeesLayout()), ISAM_OK);
  ASSERT_EQ(OpenDataSet(st.payees_handle, PayeesBaseName()), ISAM_OK);
  // Acme starts with a stale 7.0 total; Idle has 33.0 but no items, so the rebuild must zero it.
  for (auto [name, paid] : {std::pair{"Acme", 7.0}, std::pair{"Idle", 33.0}}) {
    PayeeRecord p;
    p.name = name;
    p.paid_to_date = paid;
    ASSERT_EQ(StoreRecord(st.payees_handle, p), ISAM_OK);
  }
  CloseAfterUse(st.payees_handle);

  Lines lines;
  const auto report = RebuildPayeeTotals(
      [&lines](int y, std::string_view text) { lines.emplace_back(y, std::string(text)); });
  EXPECT_TRUE(report.complete);
  EXPECT_EQ(lines, (Lines{{10, "Zeroing balances..."},
                          {30, "Rebuilding balances..."},
                          {50, "ISAM data not found"},
                          {70, "ISAM data not found"},
                          {90, "ISAM data not found"},
                          {110, "Payee balances sucessfully recalculated..."}}));
  // Reopened because the handle was closed after seeding, so the new totals are read back from the
  // files.
  ASSERT_EQ(OpenDataSet(st.payees_handle, PayeesBaseName()), ISAM_OK);
  for (auto [name, paid] : {std::pair{"Acme", 25.50}, std::pair{"Idle", 0.0}}) {
    PayeeRecord p;
    ASSERT_EQ(ReadRecord(st.payees_handle, 1, name, p), ISAM_OK);
    EXPECT_EQ(p.paid_to_date, paid) << name;
  }
  CloseAfterUse(st.payees_handle);
}

}  // namespace
}  // namespace vantrel
