// Malformed files: every call ends in a status, never a crash, a hang or an
// endless walk along a looping chain; the verifier names the fault.
#include <cstring>
#include <set>

#include "support.h"

namespace quendex_test {
namespace {

constexpr int kBlock = 3209;

std::string Key(int n) {
  return "K" + std::to_string(n);
}

void PutInt32(Bytes& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct Spoiler {
  const char* name;
  void (*spoil)(Bytes& keys);
  int16_t scan_status;  // how a full sequential read ends
  int16_t read_status;  // an exact read of K150, a key of block 1
};

// Names the case in test listings.
void PrintTo(const Spoiler& c, std::ostream* out) {
  *out << c.name;
}

class MalformedTest : public StoreTest, public ::testing::WithParamInterface<Spoiler> {
 protected:
  // K100..K199 in ascending order: blocks 0, 1 and 2 in that order.
  void SetUp() override {
    StoreTest::SetUp();
    StoreDefinition definition = TwoKeyDefinition();
    definition.key_count = 1;
    CreateAndOpen(definition);
    for (int n = 100; n < 200; ++n)
      ASSERT_EQ(Store(Key(n), "x"), ISAM_OK);
    ASSERT_EQ(std::filesystem::file_size(base_ + "0.IKY"), 3u * kBlock);
  }
  Bytes record_ = Bytes(kRecordSize);
};

TEST_P(MalformedTest, EveryCallEndsInAStatus) {
  Bytes keys = ReadFile(base_ + "0.IKY");
  GetParam().spoil(keys);
  WriteFile(base_ + "0.IKY", keys);

  EXPECT_EQ(READISAM(&handle_, 1, "K150", record_.data()), GetParam().read_status);
  int16_t status = READFIRSTISAM(&handle_, 1, "", record_.data());
  for (int i = 0; status == ISAM_OK && i < 1000; ++i) {
    status = READNEXTISAM(&handle_, 1, record_.data());
  }
  EXPECT_EQ(status, GetParam().scan_status);
  // The other calls may succeed where the damage does not lie, but must return.
  const std::set<int16_t> allowed = {ISAM_OK,          ISAM_NOT_FOUND,       ISAM_END_OF_FILE,
                                     ISAM_KEY_DAMAGED, ISAM_RECORD_PAST_END, ISAM_DELETE_NOT_FOUND};
  for (int n = 95; n < 205; n += 5) {
    EXPECT_TRUE(allowed.count(READISAM(&handle_, 1, Key(n).c_str(), record_.data()))) << n;
    EXPECT_TRUE(allowed.count(READFIRSTISAM(&handle_, 1, Key(n).c_str(), record_.data()))) << n;
    EXPECT_TRUE(allowed.count(READNEXTISAM(&handle_, 1, record_.data()))) << n;
  }
  EXPECT_TRUE(allowed.count(Store("K1505", "y")));
  Bytes record = MakeRecord("K160", "x");
  EXPECT_TRUE(allowed.count(DELETEISAM(&handle_, record.data())));
  EXPECT_FALSE(Verify(base_).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, MalformedTest,
    ::testing::Values(
        Spoiler{"TruncatedBlock", [](Bytes& k) { k.resize(kBlock + 100); }, ISAM_KEY_DAMAGED,
                ISAM_KEY_DAMAGED},
        Spoiler{"GarbageBlock", [](Bytes& k) { std::memset(k.data() + kBlock, 0xff, kBlock); },
                ISAM_KEY_DAMAGED, ISAM_KEY_DAMAGED},
        Spoiler{"UnterminatedKey",
                [](Bytes& k) { std::memset(k.data() + kBlock + 118 + 63 * 3, 'Z', 59); },
                ISAM_KEY_DAMAGED, ISAM_KEY_DAMAGED},
        Spoiler{"GapAmongEntries", [](Bytes& k) { k[kBlock + 118 + 63 * 3] = 0; }, ISAM_KEY_DAMAGED,
                ISAM_KEY_DAMAGED},
        Spoiler{"NegativeRecordNumber",
                [](Bytes& k) { PutInt32(k, kBlock + 118 + 63 * 2 + 59, -5); }, ISAM_KEY_DAMAGED,
                ISAM_KEY_DAMAGED},
        Spoiler{"ChainLoopsOnItself", [](Bytes& k) { PutInt32(k, kBlock + 3205, 1); },
                ISAM_KEY_DAMAGED, ISAM_OK},
        Spoiler{"ChainLoopsBack", [](Bytes& k) { PutInt32(k, 2 * kBlock + 3205, 0 + 1); },
                ISAM_KEY_DAMAGED, ISAM_OK},
        Spoiler{"LinkPastTheEnd", [](Bytes& k) { PutInt32(k, kBlock + 3205, 999); },
                ISAM_KEY_DAMAGED, ISAM_OK},
        Spoiler{"RecordPastTheEnd",
                [](Bytes& k) {
                  // K150 is entry 12 of block 1, after the sentinel K138.
                  PutInt32(k, kBlock + 118 + 63 * 12 + 59, 9999);
                },
                ISAM_RECORD_PAST_END, ISAM_RECORD_PAST_END}),
    [](const auto& info) { return std::string(info.param.name); });

struct Misdirection {
  const char* name;
  int32_t record;  // the slot the entry of "B" is made to name
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const Misdirection& c, std::ostream* out) {
  *out << c.name;
}

class MisdirectedKeyTest : public StoreTest, public ::testing::WithParamInterface<Misdirection> {};

// A key entry that names the wrong slot never hands out or deletes another
// record: every keyed call that reaches it answers with a status, leaves the
// caller's buffer as it was and changes no file.
TEST_P(MisdirectedKeyTest, KeyedCallsRefuseTheSlotAndChangeNothing) {
  CreateAndOpen(TwoKeyDefinition());
  for (const char* key : {"A", "B", "C", "D"})
    ASSERT_EQ(Store(key, std::string("p") + key), ISAM_OK);
  Bytes doomed = MakeRecord("D", "pD");
  ASSERT_EQ(DELETEISAM(&handle_, doomed.data()), ISAM_OK);  // slot 3 is deleted
  // Key 1's block 0: sentinel, "A", "B", "C", "~~~~~"; entry 2 is "B" of slot 1.
  Bytes keys = ReadFile(base_ + "0.IKY");
  PutInt32(keys, 118 + 63 * 2 + 59, GetParam().record);
  WriteFile(base_ + "0.IKY", keys);
  const Bytes data = ReadFile(base_ + ".IDT");
  const Bytes untouched(kRecordSize, 0xAB);

  Bytes buffer = untouched;
  EXPECT_EQ(READISAM(&handle_, 1, "B", buffer.data()), GetParam().status);
  EXPECT_EQ(buffer, untouched);
  EXPECT_EQ(READFIRSTISAM(&handle_, 1, "B", buffer.data()), GetParam().status);
  EXPECT_EQ(buffer, untouched);
  ASSERT_EQ(READISAM(&handle_, 1, "A", buffer.data()), ISAM_OK);
  buffer = untouched;
  EXPECT_EQ(READNEXTISAM(&handle_, 1, buffer.data()), GetParam().status);
  EXPECT_EQ(buffer, untouched);
  Bytes record = MakeRecord("B", "pB");
  EXPECT_EQ(DELETEISAM(&handle_, record.data()), GetParam().status);
  EXPECT_EQ(record, MakeRecord("B", "pB"));
  EXPECT_EQ(ReadFile(base_ + ".IDT"), data);
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), keys);
  // The record the entry names is still there under its own keys.
  EXPECT_EQ(READISAM(&handle_, 1, "C", buffer.data()), ISAM_OK);
  EXPECT_EQ(READISAM(&handle_, 2, "pA", buffer.data()), ISAM_OK);
}

INSTANTIATE_TEST_SUITE_P(Entries, MisdirectedKeyTest,
                         ::testing::Values(Misdirection{"OtherRecord", 2, ISAM_KEY_DAMAGED},
                                           Misdirection{"FirstRecord", 0, ISAM_KEY_DAMAGED},
                                           Misdirection{"DeletedSlot", 3, ISAM_KEY_DAMAGED},
                                           Misdirection{"PastTheData", 4, ISAM_RECORD_PAST_END}),
                         [](const auto& info) { return std::string(info.param.name); });

// An append cut short leaves part of a block at the end of a key file. The
// next split's new block takes its place, unless a link names that part.
TEST_F(StoreTest, SplitTakesOverAPartOfABlockLeftAtTheEnd) {
  StoreDefinition definition = TwoKeyDefinition();
  definition.key_count = 1;
  CreateAndOpen(definition);
  for (int n = 100; n < 147; ++n)  // block 0 is full
    ASSERT_EQ(Store(Key(n), "x"), ISAM_OK);
  const Bytes whole = ReadFile(base_ + "0.IKY");
  Bytes torn = whole;
  torn.insert(torn.end(), whole.begin(), whole.begin() + kBlock / 2);

  PutInt32(torn, 3205, 1);  // block 0 links to the part
  WriteFile(base_ + "0.IKY", torn);
  const Bytes data = ReadFile(base_ + ".IDT");
  EXPECT_EQ(Store(Key(147), "x"), ISAM_KEY_DAMAGED);
  EXPECT_EQ(ReadFile(base_ + ".IDT"), data);
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), torn);

  PutInt32(torn, 3205, 0);
  WriteFile(base_ + "0.IKY", torn);
  ASSERT_EQ(Store(Key(147), "x"), ISAM_OK);
  EXPECT_EQ(std::filesystem::file_size(base_ + "0.IKY"), 2u * kBlock);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
  EXPECT_EQ(ScanKeys(1, 0).size(), 48u);
}

TEST_F(StoreTest, DamagedDataFileIsRefusedByStoreButStillRead) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  Bytes data = ReadFile(base_ + ".IDT");
  data.resize(data.size() - 3);
  WriteFile(base_ + ".IDT", data);
  Bytes record(kRecordSize);
  EXPECT_EQ(Store("2", "b"), ISAM_DATA_DAMAGED);
  EXPECT_EQ(ReadFile(base_ + ".IDT"), data);
  EXPECT_EQ(READISAM(&handle_, 1, "2", record.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(READISAM(&handle_, 1, "1", record.data()), ISAM_OK);
}

}  // namespace
}  // namespace quendex_test
