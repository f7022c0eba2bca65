// Injected failures of the file layer: every status for a failing operating
// system is reached, and a failed write leaves a sound store behind.
#include "support.h"

namespace quendex_test {
namespace {

using Op = FaultyFiles::Op;

// Adds to StoreTest a snapshot of the store's three files and a read buffer one record long.
class FaultTest : public StoreTest {
 protected:
  // The data file and both key files as raw bytes, so a failed call can be shown to have left
  // every byte as it was.
  std::vector<Bytes> Snapshot() {
    return {ReadFile(base_ + ".IDT"), ReadFile(base_ + "0.IKY"), ReadFile(base_ + "1.IKY")};
  }
  Bytes record_ = Bytes(kRecordSize);
};

// One failure during CREATEISAM or OPENISAM: which operation fails and at which count, or which
// file's open fails, and the status the call must then return.
struct CreateOpenFault {
  const char* name;
  Op op;
  // Counted from 1; 0 sets no counted failure, leaving only fail_open_of.
  int nth;
  // Names the file whose open fails by the store's file suffix; the empty string sets none.
  const char* fail_open_of;
  bool create;  // the failing call is CREATEISAM, else OPENISAM
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const CreateOpenFault& c, std::ostream* out) {
  *out << c.name;
}

class CreateOpenFaultTest : public FaultTest,
                            public ::testing::WithParamInterface<CreateOpenFault> {};

TEST_P(CreateOpenFaultTest, ReachesItsStatus) {
  const CreateOpenFault& c = GetParam();
  const StoreDefinition definition = TwoKeyDefinition();
  // Opening needs a store that already exists, made before FaultyFiles is constructed so that
  // creating it meets no failure.
  if (!c.create) {
    ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  }
  FaultyFiles files;
  if (c.nth > 0)
    files.FailAt(c.op, c.nth);
  if (c.fail_open_of[0] != '\0')
    files.FailOpenOf(c.fail_open_of);
  if (c.create) {
    EXPECT_EQ(CREATEISAM(base_.c_str(), &definition), c.status);
  } else {
    EXPECT_EQ(OPENISAM(&handle_, base_.c_str()), c.status);
    // A refused open must leave the handle with an open count of zero.
    EXPECT_EQ(handle_.open_count, 0);
  }
}

// CREATEISAM opens the data file twice, to create it and to reopen it, so its third open is the
// first key file's; OPENISAM opens the data file once, so there the second open is the first key
// file's. The second key file is failed by name instead of by count.
INSTANTIATE_TEST_SUITE_P(
    Calls, CreateOpenFaultTest,
    ::testing::Values(
        CreateOpenFault{"DataCreate", Op::kOpen, 1, "", true, ISAM_DATA_CREATE_ERROR},
        CreateOpenFault{"DataReopen", Op::kOpen, 2, "", true, ISAM_DATA_CREATE_ERROR},
        CreateOpenFault{"DataHeaderWrite", Op::kWrite, 1, "", true, ISAM_DATA_CREATE_ERROR},
        CreateOpenFault{"FirstKeyCreate", Op::kOpen, 3, "", true, ISAM_KEY_CREATE_ERROR},
        CreateOpenFault{"SecondKeyReopen", Op::kOpen, 0, "1.IKY", true, ISAM_KEY_CREATE_ERROR},
        CreateOpenFault{"DataOpen", Op::kOpen, 1, "", false, ISAM_DATA_OPEN_ERROR},
        CreateOpenFault{"HeaderRead", Op::kRead, 1, "", false, ISAM_NOT_ISAM_DATA},
        CreateOpenFault{"FirstKeyOpen", Op::kOpen, 2, "", false, ISAM_KEY_OPEN_ERROR},
        CreateOpenFault{"SecondKeyOpen", Op::kOpen, 0, "1.IKY", false, ISAM_KEY_OPEN_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Call { kStore, kModify, kDelete };

struct WriteFault {
  const char* name;
  Call call;
  int nth_write;
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const WriteFault& c, std::ostream* out) {
  *out << c.name;
}

class WriteFaultTest : public FaultTest, public ::testing::WithParamInterface<WriteFault> {};

// Whichever write fails, the store is as it was before the call.
TEST_P(WriteFaultTest, LeavesTheStoreAsItWas) {
  CreateAndOpen(TwoKeyDefinition());
  for (const char* key : {"1", "2", "3"})
    ASSERT_EQ(Store(key, std::string("k") + key), ISAM_OK);
  // Records 1, 2 and 3 are on file and record 2 was read last, so a modify has a current record to
  // replace.
  ASSERT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_OK);
  const auto before = Snapshot();
  {
    FaultyFiles files;
    files.FailAt(Op::kWrite, GetParam().nth_write);
    // Carries record 2's keys, so the modify and the delete address the record already on file.
    Bytes record = MakeRecord("2", "k2", 'M');
    switch (GetParam().call) {
      case Call::kStore:
        EXPECT_EQ(Store("25", "k25"), GetParam().status);
        break;
      case Call::kModify:
        EXPECT_EQ(MODIFYISAM(&handle_, record.data()), GetParam().status);
        break;
      case Call::kDelete:
        EXPECT_EQ(DELETEISAM(&handle_, record.data()), GetParam().status);
        break;
    }
  }
  // Byte-identical files mean that any write made before the failing one was taken back, whichever
  // write it was.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

// The write counts follow each call's order of writes: a store writes the record, then the first
// key's block, then the second key's; a delete writes both key blocks before marking the slot; a
// modify writes the record first.
INSTANTIATE_TEST_SUITE_P(
    Writes, WriteFaultTest,
    ::testing::Values(WriteFault{"StoreRecord", Call::kStore, 1, ISAM_DATA_WRITE_ERROR},
                      WriteFault{"StoreFirstKeyBlock", Call::kStore, 2, ISAM_KEY_WRITE_ERROR},
                      WriteFault{"StoreSecondKeyBlock", Call::kStore, 3, ISAM_KEY_WRITE_ERROR},
                      WriteFault{"ModifyRecord", Call::kModify, 1, ISAM_DATA_WRITE_ERROR},
                      WriteFault{"DeleteFirstKeyBlock", Call::kDelete, 1, ISAM_KEY_WRITE_ERROR},
                      WriteFault{"DeleteSecondKeyBlock", Call::kDelete, 2, ISAM_KEY_WRITE_ERROR},
                      WriteFault{"DeleteSlotMark", Call::kDelete, 3, ISAM_DATA_WRITE_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitFault {
  const char* name;
  int nth_write;  // the record, then per key: append the new block, write the full one,
                  // write the key
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const SplitFault& c, std::ostream* out) {
  *out << c.name;
}

class SplitFaultTest : public FaultTest, public ::testing::WithParamInterface<SplitFault> {};

TEST_P(SplitFaultTest, FailedSplitLeavesNoKeyAndNoStrayBlock) {
  CreateAndOpen(TwoKeyDefinition());
  // After 47 records, storing K148 splits a block in both keys, so its writes run: 1 the record, 2
  // to 4 the first key's append, full block and insert, and 5 to 7 the same for the second key.
  for (int n = 1; n <= 47; ++n)
    ASSERT_EQ(Store("K" + std::to_string(100 + n), "P" + std::to_string(100 + n)), ISAM_OK);
  const Bytes data = ReadFile(base_ + ".IDT");
  {
    FaultyFiles files;
    files.FailAt(Op::kWrite, GetParam().nth_write);
    EXPECT_EQ(Store("K148", "P148"), GetParam().status);
  }
  // The data file must be byte-identical even when the record's own write had succeeded.
  EXPECT_EQ(ReadFile(base_ + ".IDT"), data);
  EXPECT_EQ(READISAM(&handle_, 1, "K148", record_.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(READISAM(&handle_, 2, "P148", record_.data()), ISAM_NOT_FOUND);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
  // The store goes on working: the same record can be stored now.
  EXPECT_EQ(Store("K148", "P148"), ISAM_OK);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Splits, SplitFaultTest,
    ::testing::Values(SplitFault{"Record", 1, ISAM_DATA_WRITE_ERROR},
                      SplitFault{"FirstKeyAppend", 2, ISAM_KEY_WRITE_ERROR},
                      SplitFault{"FirstKeyFullBlock", 3, ISAM_SPLIT_WRITE_ERROR},
                      SplitFault{"FirstKeyInsert", 4, ISAM_KEY_WRITE_ERROR},
                      SplitFault{"SecondKeyFullBlock", 6, ISAM_SPLIT_WRITE_ERROR},
                      SplitFault{"SecondKeyInsert", 7, ISAM_KEY_WRITE_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

// When the second key's block cannot be written and neither can the first
// key's entry be taken back, the record stays in its slot: the entry left
// behind names the record it was made for, never a slot past the data.
TEST_F(FaultTest, StoreWhoseKeysCannotBeTakenBackKeepsItsRecord) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "k1"), ISAM_OK);
  {
    FaultyFiles files;
    files.FailAt(Op::kWrite, 3, /*sticky=*/true);  // the record and key 1 reach the files
    EXPECT_EQ(Store("2", "k2"), ISAM_KEY_WRITE_ERROR);
  }
  // The call reported failure, yet record 2 stays readable by its first key and holds the bytes it
  // was stored with.
  ASSERT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_OK);
  EXPECT_EQ(record_, MakeRecord("2", "k2"));
  // Storing record 3 afterwards must leave record 2 intact, so the slot kept for record 2 is not
  // handed out again.
  EXPECT_EQ(Store("3", "k3"), ISAM_OK);
  EXPECT_EQ(handle_.current_record, 2);
  EXPECT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_OK);
  EXPECT_EQ(record_, MakeRecord("2", "k2"));
}

// Reads of the data file fail first, then reads of the first key's file, and each call must report
// which of the two files failed.
TEST_F(FaultTest, FailingReadsReachTheReadStatuses) {
  CreateAndOpen(TwoKeyDefinition());
  for (const char* key : {"1", "2", "3"})
    ASSERT_EQ(Store(key, std::string("k") + key), ISAM_OK);
  FaultyFiles files;
  files.FailReadsOn(handle_.data_file);
  EXPECT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_DATA_READ_ERROR);
  EXPECT_EQ(handle_.current_record, 0);
  EXPECT_EQ(READFIRSTISAM(&handle_, 2, "k", record_.data()), ISAM_DATA_READ_ERROR);
  // Positioning key 1 at its start succeeds, so the READNEXTISAM after it is the call that meets
  // the failing data read, and it must leave key 1's current entry at 0.
  ASSERT_EQ(READFIRSTISAM(&handle_, 1, "", record_.data()), ISAM_OK);
  EXPECT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_DATA_READ_ERROR);
  EXPECT_EQ(handle_.key_paths[0].current_entry, 0);
  files.Reset();
  files.FailReadsOn(handle_.key_paths[0].key_file);
  EXPECT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_KEY_READ_ERROR);
  EXPECT_EQ(READFIRSTISAM(&handle_, 1, "2", record_.data()), ISAM_KEY_READ_ERROR);
  EXPECT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_KEY_READ_ERROR);
  Bytes record = MakeRecord("2", "k2");
  const auto before = Snapshot();
  // With the first key's file unreadable, delete and store fail before any write, so all three
  // files stay byte-identical.
  EXPECT_EQ(DELETEISAM(&handle_, record.data()), ISAM_KEY_READ_ERROR);
  EXPECT_EQ(Store("4", "k4"), ISAM_KEY_READ_ERROR);
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace quendex_test
