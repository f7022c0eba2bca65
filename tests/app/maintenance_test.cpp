// The data set creation steps: their progress lines, the files they write,
// and start-up's rule that existing but unusable files are never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "app_fixture.h"
#include "core/control_record.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/account_setup.h"
#include "maintenance/create_data_sets.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::pair<int, std::string>>;

// The fixture collects each progress line as its y position and text, so tests can compare the
// whole sequence a step writes.
class CreateTest : public testing::DataDirTest {
 protected:
  ProgressSink Sink() {
    // The text is copied into a std::string because the string_view does not own its characters.
    return [this](int y, std::string_view text) { lines_.emplace_back(y, std::string(text)); };
  }
  // Makes the default account the working one, so the steps use its data path and data set names.
  void UseDefaultAccount() { TakeAccount(state().account, DefaultAccount()); }

  // The records of a data file, by slot.
  template <class R>
  std::vector<R> Slots(const std::string& file) {
    // Records start after the 34-byte header. A slot is read only if a whole record and the 6-byte
    // end marker still fit. For a 177-byte account file, offset 34 gives 34 + 137 + 6 = 177, so
    // one record is read. The next offset, 171, no longer fits.
    const std::string bytes = FileBytes(file);
    std::vector<R> out;
    for (std::size_t at = 34; at + R::kSize + 6 <= bytes.size(); at += R::kSize) {
      out.push_back(
          Decode<R>(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, R::kSize)));
    }
    return out;
  }

  // Stores register items into the working account's checks data set.
  void Register(std::initializer_list<std::tuple<const char*, int, double, int>> items) {
    // The working account's handle and checks base name are used, so the items land in whichever
    // data set that account points to.
    StoreHandle& h = state().checks_handle;
    ASSERT_EQ(OpenDataSet(h, ChecksBaseName()), ISAM_OK);
    for (const auto& [payee, number, amount, voided] : items) {
      CheckRecord c;
      c.number = FormatItemNumber(number);
      c.payee = payee;
      c.payee_key = FormatPayeeKey(payee, number);
      c.item_no = static_cast<std::int16_t>(number);
      c.amount = amount;
      c.voided = static_cast<std::int16_t>(voided);
      ASSERT_EQ(StoreRecord(h, c), ISAM_OK) << payee;
    }
    CloseAfterUse(h);
  }

  Lines lines_;
};

TEST_F(CreateTest, AccountStepWritesTheDefaultAccount) {
  EXPECT_TRUE(CreateAccountDataSet(Sink()));
  EXPECT_EQ(lines_, (Lines{{25, "Creating new account data set..."},
                           {45, "Building default record..."},
                           {65, "Default account was successfully created"}}));
  // After the 34-byte header, the single record occupies bytes 34 to 170, and the end marker
  // starts at 171.
  const std::string bytes = FileBytes("Accnt.IDT");
  ASSERT_EQ(bytes.size(), 34u + 137u + 6u);
  // Header: record size 137, one key at offset 0 of length 1, unique.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x89\0\x01\0\0\0\x01\0\0\0", 10));
  const auto image = Encode(DefaultAccount());
  EXPECT_EQ(bytes.substr(34, 137), std::string(image.begin(), image.end()));
  EXPECT_EQ(bytes.substr(171), std::string("/*EOF\0", 6));
}

// Every counter follows the new ControlRecord: an online-banking number
// kept from before would show on screen while the file holds 0, and come
// back as 0 at the next start.
TEST_F(CreateTest, ChecksStepResetsEveryCounterToTheNewControlRecord) {
  // Balance and all three counters are set to non-zero values first, so the balance line
  // afterwards can show that each one was replaced from the new control record.
  UseDefaultAccount();
  WorkingAccount& wa = state().account;
  wa.balance = 55.0;
  wa.item_counter = 9;
  wa.next_check = 130;
  wa.next_olb = 7;
  EXPECT_TRUE(CreateChecksDataSet(Sink()));
  EXPECT_EQ(lines_, (Lines{{25, "Creating new checks data set..."},
                           {45, "Building control record..."},
                           {65, "Control record was successfully created"}}));
  EXPECT_EQ(FormatBalanceLine(state().account),
            "Balance:      0.00 Next check:    0 Next OLB:    0 (6001)");
  const auto slots = Slots<CheckRecord>("Checks.IDT");
  ASSERT_EQ(slots.size(), 1u);
  // The only record in the file must encode exactly like a freshly built control record.
  EXPECT_EQ(Encode(slots[0]), Encode(ControlRecord::Fresh("03/07/91").record()));
}

// A seventh category "X" is added between the two runs. The second run must drop it and leave the
// six defaults, with codes A, D, J, R, S and W in that order.
TEST_F(CreateTest, CategoriesStepReplacesWhatWasThere) {
  UseDefaultAccount();
  ASSERT_TRUE(CreateCategoriesDataSet(Sink()));
  StoreHandle& h = state().categories_handle;
  ASSERT_EQ(OpenDataSet(h, "Catgy"), ISAM_OK);
  CategoryRecord extra;
  extra.code = "X";
  extra.description = "Extra";
  ASSERT_EQ(StoreRecord(h, extra), ISAM_OK);
  CloseAfterUse(h);

  lines_.clear();
  ASSERT_TRUE(CreateCategoriesDataSet(Sink()));
  EXPECT_EQ(lines_, (Lines{{25, "Creating new category data set..."},
                           {45, "Loading default categories..."}}));
  const auto slots = Slots<CategoryRecord>("Catgy.IDT");
  ASSERT_EQ(slots.size(), 6u);
  std::string codes;
  for (const auto& c : slots)
    codes += c.code.str();
  EXPECT_EQ(codes, "ADJRSW");
  EXPECT_EQ(slots[4].description.str(), "Service Chgs");
}

TEST_F(CreateTest, PayeesStepSumsValidItemsPerPayee) {
  UseDefaultAccount();
  ASSERT_TRUE(CreateChecksDataSet(Sink()));
  // Acme sums to 10.00 + 15.50 = 25.50, and the voided 99.00 is left out. The ".Deposit-ATM" entry
  // gets no payee slot, so only Acme and Bolt are stored.
  Register({{"Acme", 100, 10.00, 0},
            {"Acme", 101, 15.50, 0},
            {"Acme", 102, 99.00, 1},
            {".Deposit-ATM", 6001, 40.00, 0},
            {"Bolt", 6002, 3.25, 0}});
  lines_.clear();
  ASSERT_TRUE(CreatePayeesDataSet(Sink()));
  EXPECT_EQ(lines_.front(), (std::pair<int, std::string>{25, "Creating new payee data set..."}));
  // The last progress line names the last payee loaded, padded with fifty spaces.
  EXPECT_EQ(lines_.back().second, "Loading Bolt " + std::string(50, ' '));
  const auto slots = Slots<PayeeRecord>("Payees.IDT");
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].name.str(), "Acme");
  EXPECT_DOUBLE_EQ(slots[0].paid_to_date, 25.50);
  EXPECT_EQ(slots[0].print, 1);
  EXPECT_EQ(slots[0].due_day, 0);
  EXPECT_EQ(slots[1].name.str(), "Bolt");
}

// 40 bytes is the 34-byte header plus the 6-byte end marker, so the data set holds no records, and
// its key file is empty.
TEST_F(CreateTest, AutomaticStepMakesAnEmptyDataSet) {
  UseDefaultAccount();
  ASSERT_TRUE(CreateAutomaticDataSet(Sink()));
  EXPECT_EQ(lines_, (Lines{{25, "Creating new automatic data set..."}}));
  EXPECT_EQ(FileBytes("Auto.IDT").size(), 40u);
  EXPECT_EQ(FileBytes("Auto0.IKY").size(), 0u);
}

TEST_F(CreateTest, MissingDataDirectoryGivesTheErrorLine) {
  UseDefaultAccount();
  state().account.data_path = "no/such/dir/";
  using Step = bool (*)(const ProgressSink&);
  // Each step writes its opening line at y 25 and then the error line at y 45, and returns false.
  for (Step step : {&CreateChecksDataSet, &CreateCategoriesDataSet, &CreatePayeesDataSet,
                    &CreateAutomaticDataSet}) {
    lines_.clear();
    EXPECT_FALSE(step(Sink()));
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[1], (std::pair<int, std::string>{45, "OS error on data create"}));
  }
}

// On an empty directory, LoadAccount creates the account data set, and LoadControlRecord creates
// the others along with the automatic one. The payee data file has no records (40 bytes), and the
// category file holds its six defaults.
TEST_F(CreateTest, FirstStartCreatesEveryDataSet) {
  EXPECT_EQ(LoadAccount("0", Sink(), 0), Outcome::created);
  EXPECT_EQ(LoadControlRecord(Sink(), WithAutomatic::yes, 0), Outcome::created);
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"Accnt.IDT", "Accnt0.IKY", "Auto.IDT", "Auto0.IKY",
                                      "Catgy.IDT", "Catgy0.IKY", "Checks.IDT", "Checks0.IKY",
                                      "Checks1.IKY", "Payees.IDT", "Payees0.IKY"}));
  EXPECT_EQ(FileBytes("Payees.IDT").size(), 40u);
  EXPECT_EQ(Slots<CategoryRecord>("Catgy.IDT").size(), 6u);
  ControlRecord(state().check_record).LoadCounters(state().account);
  EXPECT_EQ(FormatBalanceLine(state().account),
            "Balance:      0.00 Next check:  100 Next OLB:    0 (6001)");
  EXPECT_TRUE(MessageBoxes().empty());
  // The file says what the window shows, so reopening the account later
  // does not fall back to check number 0.
  const auto control = Slots<CheckRecord>("Checks.IDT");
  ASSERT_EQ(control.size(), 1u);
  // The stored control record carries 100 in credit and −1 in item_no, the values behind "Next
  // check: 100" and "(6001)" shown above.
  EXPECT_EQ(control[0].credit, 100);
  EXPECT_EQ(control[0].item_no, -1);

  // The second start reads what the first one wrote and creates nothing.
  lines_.clear();
  EXPECT_EQ(LoadAccount("0", Sink(), 0), Outcome::ready);
  EXPECT_EQ(LoadControlRecord(Sink(), WithAutomatic::yes, 0), Outcome::ready);
  EXPECT_TRUE(lines_.empty());
}

// With WithAutomatic::no, the control-record load creates the data sets but never the automatic
// one.
TEST_F(CreateTest, AccountChangeLeavesTheAutomaticDataSetAlone) {
  UseDefaultAccount();
  EXPECT_EQ(LoadControlRecord(Sink(), WithAutomatic::no, 0), Outcome::created);
  EXPECT_FALSE(std::filesystem::exists("Auto.IDT"));
}

// Damage done to an existing, valid data set.
struct Damage {
  const char* name;
  const char* file;  // the data set whose files are damaged: "Checks" or "Accnt"
  void (*apply)();
  const char* missing = nullptr;  // what the message says is missing
};

void Truncate(const char* file, std::uintmax_t size) {
  std::filesystem::resize_file(file, size);
}

const Damage kDamages[] = {
    {"checks header cut short", "Checks", [] { Truncate("Checks.IDT", 10); }},
    {"checks data file empty", "Checks", [] { Truncate("Checks.IDT", 0); }},
    {"checks key file missing", "Checks", [] { std::filesystem::remove("Checks0.IKY"); }},
    {"checks key file garbage", "Checks",
     [] { std::ofstream("Checks0.IKY", std::ios::binary) << std::string(100, '\x7f'); }},
    {"control record missing", "Checks",
     [] {
       // The record is read before the delete so DeleteRecord receives the stored control record.
       CheckRecord control = ControlRecord::Fresh("03/07/91").record();
       StoreHandle h{};
       ASSERT_EQ(OpenDataSet(h, "Checks"), ISAM_OK);
       ASSERT_EQ(ReadRecord(h, 1, kControlNumber, control), ISAM_OK);
       ASSERT_EQ(DeleteRecord(h, control), ISAM_OK);
       CloseAfterUse(h);
     },
     "ISAM data not found (the control record is missing)"},
    {"account data file empty", "Accnt", [] { Truncate("Accnt.IDT", 0); }},
    {"default account missing", "Accnt",
     [] {
       StoreHandle h{};
       ASSERT_EQ(OpenDataSet(h, "Accnt"), ISAM_OK);
       ASSERT_EQ(DeleteRecord(h, DefaultAccount()), ISAM_OK);
       CloseAfterUse(h);
     },
     "account \"0\" is missing"},
};

// For each case the directory is emptied, fresh data sets are created and then damaged, and every
// file's bytes are recorded. Loading again must report unusable, leave each file byte-for-byte
// unchanged and show one box naming the damaged .IDT's full path.
TEST_F(CreateTest, UnusableDataSetsAreReportedAndLeftAlone) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    for (const auto& f : Files())
      std::filesystem::remove(f);
    ResetState();
    state().current_date = "03/07/91";
    ASSERT_EQ(LoadAccount("0", Sink(), 0), Outcome::created);
    ASSERT_EQ(LoadControlRecord(Sink(), WithAutomatic::yes, 0), Outcome::created);
    d.apply();
    std::map<std::string, std::string> before;
    for (const auto& f : Files())
      before[f] = FileBytes(f);
    plat::test::clear_message_box_calls();

    ResetState();
    const bool accounts = std::string(d.file) == "Accnt";
    const Outcome got =
        accounts ? LoadAccount("0", Sink(), 0)
                 : (LoadAccount("0", Sink(), 0), LoadControlRecord(Sink(), WithAutomatic::yes, 0));
    EXPECT_EQ(got, Outcome::unusable);
    std::map<std::string, std::string> after;
    for (const auto& f : Files())
      after[f] = FileBytes(f);
    EXPECT_TRUE(before == after) << "files changed";
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const std::string box = MessageBoxes()[0];
    EXPECT_NE(box.find((dir_ / (std::string(d.file) + ".IDT")).string()), std::string::npos) << box;
    EXPECT_NE(box.find("cannot be used"), std::string::npos) << box;
    if (d.missing) {
      EXPECT_NE(box.find(d.missing), std::string::npos) << box;
    }
  }
}

}  // namespace
}  // namespace vantrel
