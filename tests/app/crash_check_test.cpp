// Start-up after an unclean end: the working account's data sets are
// verified with the store tool, and a damaged one is offered for repair or
// the program quits.
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "core/state.h"
#include "core/store_io.h"
#include "maintenance/account_setup.h"
#include "platform/messages.h"
#include "shell/crash_check.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class CrashCheckTest : public testing::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    const ProgressSink quiet = [](int, std::string_view) {};
    ASSERT_EQ(LoadAccount("0", quiet, 0), Outcome::created);
    ASSERT_EQ(LoadControlRecord(quiet, WithAutomatic::yes, 0), Outcome::created);
    StoreHandle checks{};
    ASSERT_EQ(OpenDataSet(checks, "Checks"), ISAM_OK);
    for (int n = 101; n <= 140; ++n) {
      CheckRecord item;
      item.item_no = static_cast<std::int16_t>(n);
      item.number = FormatItemNumber(n);
      item.payee = "Grocer";
      item.payee_key = FormatPayeeKey("Grocer", n);
      item.date = "03/07/91";
      item.amount = n;
      item.category = 'W';
      ASSERT_EQ(StoreRecord(checks, item), ISAM_OK);
    }
    CloseAfterUse(checks);
  }

  // Damages the checks data set as a torn write would: its first key file
  // loses its second half.
  void TearKeyFile() {
    const fs::path key = dir_ / "Checks1.IKY";
    fs::resize_file(key, fs::file_size(key) / 2);
    ASSERT_NE(VerifyDataSet("Checks").exit_code, 0);
  }

  // Leaves the checks data set as a store cut short between writing a new
  // record and entering its keys: item 141 is in the data file, and no key
  // names it.
  void AddRecordWithoutKeys() {
    CheckRecord item;
    item.item_no = 141;
    item.number = FormatItemNumber(141);
    item.payee = "Grocer";
    item.payee_key = FormatPayeeKey("Grocer", 141);
    item.date = "03/08/91";
    item.amount = 141;
    const auto image = Encode(item);
    std::string bytes = FileBytes("Checks.IDT");
    // The data file ends with a 6-byte end marker after the last slot.
    bytes.insert(bytes.size() - 6, reinterpret_cast<const char*>(image.data()), image.size());
    std::ofstream(dir_ / "Checks.IDT", std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_NE(VerifyDataSet("Checks").exit_code, 0);
  }

  // Every file of the data directory with its bytes.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> out;
    for (const std::string& name : Files())
      out[name] = FileBytes(name);
    return out;
  }
};

TEST_F(CrashCheckTest, SoundDataSetsStartWithoutAQuestion) {
  EXPECT_EQ(DataSetsToCheck(),
            (std::vector<std::string>{"Accnt", "Checks", "Catgy", "Payees", "Auto"}));
  EXPECT_TRUE(CheckDataAfterUncleanEnd());
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CrashCheckTest, DamagedDataSetIsNamedAndQuitLeavesItAsItWas) {
  TearKeyFile();
  const auto before = Contents();
  answer_ = plat::id::no;
  EXPECT_FALSE(CheckDataAfterUncleanEnd());
  ASSERT_EQ(MessageBoxes().size(), 1u);
  const std::string box = MessageBoxes()[0];
  EXPECT_NE(box.find("the data set Checks is damaged"), std::string::npos) << box;
  EXPECT_NE(box.find("Repair it now? Its files are first copied beside it to Checks*.bak"),
            std::string::npos)
      << box;
  EXPECT_NE(box.find("No quits Vantrel"), std::string::npos) << box;
  EXPECT_EQ(Contents(), before);
}

bool ToolCanRepair() {
  return RunStoreTool({"--help"}).output.find("repair") != std::string::npos;
}

TEST_F(CrashCheckTest, RepairKeepsABackupAndLeavesTheDataSetSound) {
  if (!ToolCanRepair())
    GTEST_SKIP() << "the store tool has no repair command";
  TearKeyFile();
  answer_ = plat::id::yes;
  EXPECT_TRUE(CheckDataAfterUncleanEnd());
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_NE(MessageBoxes()[1].find("The data set Checks is repaired"), std::string::npos)
      << MessageBoxes()[1];
  EXPECT_EQ(VerifyDataSet("Checks").exit_code, 0);
  bool backup = false;
  for (const std::string& name : Files())
    backup = backup || (name.starts_with("Checks") && name.ends_with(".bak"));
  EXPECT_TRUE(backup);
  // Every item is still found by its number.
  StoreHandle checks{};
  ASSERT_EQ(OpenDataSet(checks, "Checks"), ISAM_OK);
  CheckRecord item;
  for (int n = 101; n <= 140; ++n)
    EXPECT_EQ(ReadRecord(checks, 1, FormatItemNumber(n), item), ISAM_OK) << n;
  CloseAfterUse(checks);
}

TEST_F(CrashCheckTest, RepairNamesTheItemLeftInDoubt) {
  if (!ToolCanRepair())
    GTEST_SKIP() << "the store tool has no repair command";
  AddRecordWithoutKeys();
  answer_ = plat::id::yes;
  EXPECT_TRUE(CheckDataAfterUncleanEnd());
  ASSERT_EQ(MessageBoxes().size(), 2u);
  const std::string box = MessageBoxes()[1];
  const std::size_t doubt = box.find("Left in doubt");
  ASSERT_NE(doubt, std::string::npos) << box;
  EXPECT_NE(box.find("0141", doubt), std::string::npos) << box;
  EXPECT_EQ(VerifyDataSet("Checks").exit_code, 0);
}

}  // namespace
}  // namespace vantrel
