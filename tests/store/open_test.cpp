// Creating, opening and closing, the open count, bad arguments, and status texts.
#include <fcntl.h>

#include <cstring>
#include <set>

#include "support.h"

namespace quendex_test {
namespace {

// fcntl with F_GETFD fails with -1 on a descriptor that is not open, so this tells whether a
// number still names an open file.
bool IsOpenDescriptor(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

int CountOpenDescriptors() {
  int count = 0;
  // Linux lists each open descriptor of the process as an entry here; the iterator's own
  // descriptor is counted on every call, so two counts still compare.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

struct CreateCase {
  const char* name;
  int16_t record_size;
  int16_t key_count;
  // Copied into all five slots, so slots beyond key_count hold the same field.
  KeyDescriptor key;  // used for every key
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const CreateCase& c, std::ostream* out) {
  *out << c.name;
}

class CreateTest : public StoreTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateTest, ChecksTheDefinitionBeforeTouchingAnyFile) {
  const CreateCase& c = GetParam();
  StoreDefinition definition{};
  definition.record_size = c.record_size;
  definition.key_count = c.key_count;
  for (KeyDescriptor& key : definition.keys)
    key = c.key;
  EXPECT_EQ(CREATEISAM(base_.c_str(), &definition), c.status);
  // A refused definition leaves no data file behind.
  EXPECT_EQ(std::filesystem::exists(base_ + ".IDT"), c.status == ISAM_OK);
  if (c.status != ISAM_OK)
    return;
  // 34 header bytes and the 6-byte end marker.
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u);
  for (int k = 0; k < 5; ++k) {
    // Key files exist exactly for indexes below key_count: 0 to 4 for "Largest", none for
    // "NoKeys".
    EXPECT_EQ(std::filesystem::exists(Base() + std::to_string(k) + ".IKY"), k < c.key_count);
  }
}

// The bounds traced: a record of 499 bytes passes and 500 fails; five keys pass and six fail; a
// key of 58 bytes passes and 59 fails; offset 90 with length 10 ends at 100, the record's end, and
// passes, while length 11 does not. With both size and key count wrong the size status comes back,
// so size is checked first.
INSTANTIATE_TEST_SUITE_P(
    Definitions, CreateTest,
    ::testing::Values(CreateCase{"Largest", 499, 5, {0, 58, 0}, ISAM_OK},
                      CreateCase{"TooLarge", 500, 1, {0, 4, 0}, ISAM_RECORD_TOO_LARGE},
                      CreateCase{
                          "TooLargeAndTooManyKeys", 500, 6, {0, 4, 0}, ISAM_RECORD_TOO_LARGE},
                      CreateCase{"TooManyKeys", 100, 6, {0, 4, 0}, ISAM_TOO_MANY_KEYS},
                      CreateCase{"NoKeys", 100, 0, {0, 0, 0}, ISAM_OK},
                      CreateCase{"SmallestRecord", 1, 1, {0, 1, 0}, ISAM_OK},
                      CreateCase{"ZeroRecordSize", 0, 0, {0, 0, 0}, ISAM_BAD_DEFINITION},
                      CreateCase{"NegativeKeyCount", 100, -1, {0, 4, 0}, ISAM_BAD_DEFINITION},
                      CreateCase{"EmptyKeyField", 100, 1, {0, 0, 0}, ISAM_BAD_DEFINITION},
                      CreateCase{"KeyFieldTooLong", 100, 1, {0, 59, 0}, ISAM_BAD_DEFINITION},
                      CreateCase{"KeyFieldPastRecord", 100, 1, {90, 11, 0}, ISAM_BAD_DEFINITION},
                      CreateCase{"KeyFieldAtRecordEnd", 100, 1, {90, 10, 0}, ISAM_OK},
                      CreateCase{"NegativeKeyOffset", 100, 1, {-1, 4, 0}, ISAM_BAD_DEFINITION}),
    [](const auto& info) { return std::string(info.param.name); });

using OpenTest = StoreTest;

TEST_F(OpenTest, CreateEmptiesAnExistingStore) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  const StoreDefinition definition = TwoKeyDefinition();
  // Create on an existing store cuts the data file back to 40 bytes and the key files to empty.
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u);
  EXPECT_EQ(std::filesystem::file_size(base_ + "0.IKY"), 0u);
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  Bytes record(kRecordSize);
  EXPECT_EQ(READISAM(&handle_, 1, "1", record.data()), ISAM_NOT_FOUND);
}

TEST_F(OpenTest, NestedOpensShareTheFilesUntilTheLastClose) {
  CreateAndOpen(TwoKeyDefinition());
  const int data_fd = handle_.data_file;
  const int key_fd = handle_.key_paths[1].key_file;
  // A second open on an open handle only raises open_count; the descriptors stay the ones already
  // held.
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  EXPECT_EQ(handle_.open_count, 2);
  EXPECT_EQ(handle_.data_file, data_fd);
  ASSERT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  EXPECT_EQ(handle_.open_count, 1);
  // The first close only lowers the count, so the files stay open and a store still works.
  EXPECT_TRUE(IsOpenDescriptor(data_fd));
  EXPECT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  EXPECT_EQ(handle_.open_count, 0);
  // Only the close that takes the count to 0 closes the descriptors.
  EXPECT_FALSE(IsOpenDescriptor(data_fd));
  EXPECT_FALSE(IsOpenDescriptor(key_fd));
}

TEST_F(OpenTest, SecondOpenKeepsTheFirstStore) {
  CreateAndOpen(TwoKeyDefinition());
  const std::string other = Base("Other");
  StoreDefinition one_key = TwoKeyDefinition();
  one_key.key_count = 1;
  ASSERT_EQ(CREATEISAM(other.c_str(), &one_key), ISAM_OK);
  // Opening another store on an already open handle keeps the first store's definition and files:
  // the record goes to base_, and the other data file stays at 40 bytes.
  ASSERT_EQ(OPENISAM(&handle_, other.c_str()), ISAM_OK);
  EXPECT_EQ(handle_.definition.key_count, 2);
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u + kRecordSize);
  EXPECT_EQ(std::filesystem::file_size(other + ".IDT"), 40u);
  CLOSEISAM(&handle_);
}

TEST_F(OpenTest, ClosingAClosedHandleLeavesItReadyToOpen) {
  const StoreDefinition definition = TwoKeyDefinition();
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  // Closing a handle that was never opened answers ISAM_OK and leaves the count at 0, so the open
  // after it starts from 1.
  EXPECT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  EXPECT_EQ(handle_.open_count, 0);
  EXPECT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  EXPECT_EQ(handle_.open_count, 1);
}

TEST_F(OpenTest, OutOfRangeOpenCountIsTakenAsClosed) {
  const StoreDefinition definition = TwoKeyDefinition();
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  // Counts below 0 or above 100, the most nested opens allowed, are treated by open as 0.
  for (const int16_t garbage : {int16_t{-3}, int16_t{101}, int16_t{32000}}) {
    // A fresh handle each round, so only the count is garbage.
    handle_ = StoreHandle{};
    handle_.open_count = garbage;
    ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK) << garbage;
    EXPECT_EQ(handle_.open_count, 1);
    EXPECT_TRUE(IsOpenDescriptor(handle_.data_file));
    CLOSEISAM(&handle_);
  }
}

TEST_F(OpenTest, AHundredNestedOpensAreTheMost) {
  CreateAndOpen(TwoKeyDefinition());
  for (int i = 2; i <= 100; ++i)
    ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK) << i;
  // The 101st open is refused and leaves the count at 100.
  EXPECT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(handle_.open_count, 100);
  for (int i = 0; i < 100; ++i)
    CLOSEISAM(&handle_);
  EXPECT_EQ(handle_.open_count, 0);
}

struct FailedOpenCase {
  const char* name;
  int16_t status;
  void (*spoil)(const std::string& base);
};

// Names the case in test listings.
void PrintTo(const FailedOpenCase& c, std::ostream* out) {
  *out << c.name;
}

class FailedOpenTest : public StoreTest, public ::testing::WithParamInterface<FailedOpenCase> {};

// A failed open closes whatever it opened and leaves the handle closed.
TEST_P(FailedOpenTest, LeavesTheHandleClosedAndNoFileOpen) {
  const StoreDefinition definition = TwoKeyDefinition();
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  GetParam().spoil(base_);
  // Counted after the create and the spoiling, so any descriptor the failed open leaves open shows
  // as a difference.
  const int before = CountOpenDescriptors();
  EXPECT_EQ(OPENISAM(&handle_, base_.c_str()), GetParam().status);
  EXPECT_EQ(handle_.open_count, 0);
  EXPECT_EQ(CountOpenDescriptors(), before);
  // The handle stays unusable after the failed open.
  EXPECT_EQ(STOREISAM(&handle_, MakeRecord("1", "a").data()), ISAM_NOT_OPEN);
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, FailedOpenTest,
    ::testing::Values(
        FailedOpenCase{"NoDataFile", ISAM_DATA_OPEN_ERROR,
                       [](const std::string& b) { std::filesystem::remove(b + ".IDT"); }},
        FailedOpenCase{"EmptyDataFile", ISAM_NOT_ISAM_DATA,
                       [](const std::string& b) { WriteFile(b + ".IDT", {}); }},
        FailedOpenCase{"TruncatedHeader", ISAM_NOT_ISAM_DATA,
                       [](const std::string& b) { WriteFile(b + ".IDT", Bytes(20, 1)); }},
        FailedOpenCase{"GarbageHeader", ISAM_NOT_ISAM_DATA,
                       [](const std::string& b) { WriteFile(b + ".IDT", Bytes(40, 0xff)); }},
        FailedOpenCase{"NoEndMarker", ISAM_DATA_DAMAGED,
                       [](const std::string& b) {
                         Bytes data = ReadFile(b + ".IDT");
                         // Offset 35 is the '*' of the marker that starts at 34, so the store has
                         // no valid end marker.
                         data[35] = 'x';
                         WriteFile(b + ".IDT", data);
                       }},
        FailedOpenCase{"PartialSlot", ISAM_DATA_DAMAGED,
                       [](const std::string& b) {
                         Bytes data = ReadFile(b + ".IDT");
                         // Seven bytes go in before the marker, which moves intact to offset 41;
                         // only the space between header and marker changes.
                         data.insert(data.begin() + 34, 7, 'r');
                         WriteFile(b + ".IDT", data);
                       }},
        FailedOpenCase{"SecondKeyFileMissing", ISAM_KEY_OPEN_ERROR,
                       [](const std::string& b) { std::filesystem::remove(b + "1.IKY"); }},
        FailedOpenCase{"FirstKeyFileMissing", ISAM_KEY_OPEN_ERROR,
                       [](const std::string& b) { std::filesystem::remove(b + "0.IKY"); }}),
    [](const auto& info) { return std::string(info.param.name); });

using BadArgumentTest = StoreTest;

TEST_F(BadArgumentTest, NullPointersGetAStatusNotACrash) {
  const StoreDefinition definition = TwoKeyDefinition();
  Bytes record(kRecordSize);
  EXPECT_EQ(CREATEISAM(nullptr, &definition), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(CREATEISAM(base_.c_str(), nullptr), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(OPENISAM(nullptr, base_.c_str()), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(OPENISAM(&handle_, nullptr), ISAM_BAD_ARGUMENT);
  // A refused open leaves the handle's count at 0.
  EXPECT_EQ(handle_.open_count, 0);
  EXPECT_EQ(CLOSEISAM(nullptr), ISAM_BAD_ARGUMENT);
  // ERRORISAM with no buffer is refused rather than written through.
  EXPECT_EQ(ERRORISAM(0, nullptr), ISAM_BAD_ARGUMENT);
  CreateAndOpen(definition);
  EXPECT_EQ(STOREISAM(nullptr, record.data()), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(STOREISAM(&handle_, nullptr), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(MODIFYISAM(&handle_, nullptr), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(DELETEISAM(&handle_, nullptr), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(READISAM(&handle_, 1, nullptr, record.data()), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(READISAM(&handle_, 1, "1", nullptr), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(READFIRSTISAM(&handle_, 1, nullptr, record.data()), ISAM_BAD_ARGUMENT);
  EXPECT_EQ(READNEXTISAM(&handle_, 1, nullptr), ISAM_BAD_ARGUMENT);
  // The data file stays at 40 bytes, so no refused call wrote a record.
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u);
}

// Every call but open and close needs an open handle: one never opened, or
// one already closed, gets ISAM_NOT_OPEN.
TEST_F(BadArgumentTest, CallsOnAHandleThatIsNotOpenAreRefused) {
  const StoreDefinition definition = TwoKeyDefinition();
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  StoreHandle closed{};
  ASSERT_EQ(OPENISAM(&closed, base_.c_str()), ISAM_OK);
  ASSERT_EQ(CLOSEISAM(&closed), ISAM_OK);
  // Both a handle never opened and one opened and closed again are refused by each call.
  for (StoreHandle* handle : {&handle_, &closed}) {
    Bytes record = MakeRecord("1", "a");
    EXPECT_EQ(STOREISAM(handle, record.data()), ISAM_NOT_OPEN);
    EXPECT_EQ(MODIFYISAM(handle, record.data()), ISAM_NOT_OPEN);
    EXPECT_EQ(DELETEISAM(handle, record.data()), ISAM_NOT_OPEN);
    EXPECT_EQ(READISAM(handle, 1, "1", record.data()), ISAM_NOT_OPEN);
    EXPECT_EQ(READFIRSTISAM(handle, 1, "", record.data()), ISAM_NOT_OPEN);
    EXPECT_EQ(READNEXTISAM(handle, 1, record.data()), ISAM_NOT_OPEN);
  }
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u);
}

TEST(StatusTextTest, EveryStatusHasItsText) {
  // Each library status has a fixed text; 1, -1 and 961 are not statuses and map to "Unknown
  // error", while ERRORISAM still returns ISAM_OK.
  const std::pair<int16_t, const char*> texts[] = {
      {0, "Operation completed OK"},
      {5, "Data size requested exceeds maximum"},
      {6, "Too many indexes requested"},
      {10, "OS error on data create"},
      {12, "OS error on key create"},
      {20, "OS error on data open"},
      {22, "ISAM open of non-ISAM data"},
      {24, "OS error on key open"},
      {30, "ISAM store of null key"},
      {32, "OS error on key split write"},
      {34, "ISAM store of duplicate key"},
      {50, "ISAM direct read request for NULL key"},
      {60, "ISAM direct read error on key delete"},
      {900, "OS error on data read"},
      {910, "OS error on data write"},
      {920, "OS error on key read"},
      {930, "OS error on key write"},
      {940, "ISAM invalid path number"},
      {950, "ISAM data not found"},
      {960, "ISAM data not found-EOF"},
      {1, "Unknown error"},
      {-1, "Unknown error"},
      {961, "Unknown error"},
  };
  for (const auto& [status, text] : texts) {
    // ISAM_STATUS_TEXT_SIZE bytes must hold every text, terminator included.
    char buffer[ISAM_STATUS_TEXT_SIZE];
    EXPECT_EQ(ERRORISAM(status, buffer), ISAM_OK);
    EXPECT_STREQ(buffer, text) << status;
  }
}

TEST(StatusTextTest, StatusesOfTheirOwnHaveDistinctTextsThatFit) {
  std::set<std::string> seen;
  for (const int16_t status :
       {ISAM_BAD_DEFINITION, ISAM_BAD_ARGUMENT, ISAM_NOT_OPEN, ISAM_DATA_DAMAGED, ISAM_KEY_DAMAGED,
        ISAM_RECORD_PAST_END, ISAM_UNPLACEABLE_KEY, ISAM_MODIFY_KEY_CHANGED}) {
    char buffer[64];
    // Filled with 'x' so leftover zero bytes cannot end a text that ERRORISAM did not terminate.
    std::memset(buffer, 'x', sizeof buffer);
    ERRORISAM(status, buffer);
    // Shorter than ISAM_STATUS_TEXT_SIZE leaves room for the terminator in a buffer of that size.
    EXPECT_LT(std::strlen(buffer), size_t{ISAM_STATUS_TEXT_SIZE}) << status;
    EXPECT_STRNE(buffer, "Unknown error") << status;
    // insert fails on a text already seen, so no two of these statuses share a text.
    EXPECT_TRUE(seen.insert(buffer).second) << buffer;
  }
}

TEST(ExitRoutineTest, ReturnsOne) {
  EXPECT_EQ(WEP(0), 1);
}

}  // namespace
}  // namespace quendex_test
