// Storing, modifying and deleting: refusals that leave the files as they
// were, the split, the delete's high-key rule and keys stored into the gaps
// a delete leaves.
#include <cstring>
#include <random>

#include "format.h"
#include "support.h"

namespace quendex_test {
namespace {

std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "K%03d", n);
  return text;
}

quendex::KeyBlock ReadBlock(const std::string& path, int block) {
  const Bytes bytes = ReadFile(path);
  quendex::KeyBlock data{};
  EXPECT_TRUE(quendex::DecodeBlock(bytes.data() + block * quendex::kBlockSize, &data));
  return data;
}

class WriteTest : public StoreTest {
 protected:
  // Keys K001..K048 ascending: block 0 holds K001..K039, block 1 K040..K048.
  void StoreAscending(int count) {
    for (int n = 1; n <= count; ++n)
      ASSERT_EQ(Store(Number(n), "p" + Number(n)), ISAM_OK) << n;
  }
  int16_t Delete(const std::string& key1, const std::string& key2) {
    Bytes record = MakeRecord(key1, key2);
    return DELETEISAM(&handle_, record.data());
  }
  // Every file of the store, to show that a refused call changed nothing.
  std::vector<Bytes> Snapshot() {
    return {ReadFile(base_ + ".IDT"), ReadFile(base_ + "0.IKY"), ReadFile(base_ + "1.IKY")};
  }
  void ExpectReachable(const std::string& key1, const std::string& key2) {
    Bytes record(kRecordSize);
    EXPECT_EQ(READISAM(&handle_, 1, key1.c_str(), record.data()), ISAM_OK) << key1;
    EXPECT_EQ(READISAM(&handle_, 2, key2.c_str(), record.data()), ISAM_OK) << key2;
    EXPECT_EQ(READFIRSTISAM(&handle_, 1, key1.c_str(), record.data()), ISAM_OK) << key1;
    EXPECT_EQ(Key1(record), key1);
    const auto keys = ScanKeys(1, 0);
    EXPECT_NE(std::find(keys.begin(), keys.end(), key1), keys.end()) << key1;
  }
};

struct RefusedStore {
  const char* name;
  const char* key1;
  const char* key2;
  int16_t status;
};

// Names the case in test listings.
void PrintTo(const RefusedStore& c, std::ostream* out) {
  *out << c.name;
}

class RefusedStoreTest : public WriteTest, public ::testing::WithParamInterface<RefusedStore> {};

// A refused store writes nothing at all: no entry for an earlier key and no
// growth of the data file.
TEST_P(RefusedStoreTest, LeavesEveryFileAsItWas) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(Store("3", "c"), ISAM_OK);
  const auto before = Snapshot();
  EXPECT_EQ(Store(GetParam().key1, GetParam().key2), GetParam().status);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(handle_.current_record, 0);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RefusedStoreTest,
    ::testing::Values(RefusedStore{"EmptyFirstKey", "", "b", ISAM_NULL_KEY},
                      RefusedStore{"EmptySecondKey", "2", "", ISAM_NULL_KEY},
                      RefusedStore{"DuplicateFirstKey", "1", "b", ISAM_DUPLICATE_KEY},
                      RefusedStore{"DuplicateSecondKey", "2", "c", ISAM_DUPLICATE_KEY},
                      RefusedStore{"TildeFirstKey", "~2", "b", ISAM_UNPLACEABLE_KEY},
                      RefusedStore{"EndSentinelSecondKey", "2", "~~~~~", ISAM_UNPLACEABLE_KEY},
                      RefusedStore{"AccentedSecondKey", "2", "\xc9tienne", ISAM_UNPLACEABLE_KEY},
                      RefusedStore{"DeleteCharacterKey", "\x7f", "b", ISAM_UNPLACEABLE_KEY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteTest, StoreMakesTheNewRecordCurrentAndPositionsEveryKeyOnIt) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "z"), ISAM_OK);
  ASSERT_EQ(Store("3", "x"), ISAM_OK);
  ASSERT_EQ(Store("2", "y"), ISAM_OK);
  EXPECT_EQ(handle_.current_record, 2);
  Bytes record(kRecordSize);
  ASSERT_EQ(READNEXTISAM(&handle_, 1, record.data()), ISAM_OK);
  EXPECT_EQ(Key1(record), "3");
  ASSERT_EQ(READNEXTISAM(&handle_, 2, record.data()), ISAM_OK);
  EXPECT_EQ(Key1(record), "1");  // "z" follows "y"
}

TEST_F(WriteTest, ModifyRewritesTheCurrentRecordInPlace) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(Store("2", "b"), ISAM_OK);
  Bytes record(kRecordSize);
  ASSERT_EQ(READISAM(&handle_, 2, "a", record.data()), ISAM_OK);
  const Bytes keys0 = ReadFile(base_ + "0.IKY");
  const Bytes changed = MakeRecord("1", "a", 'M');
  ASSERT_EQ(MODIFYISAM(&handle_, changed.data()), ISAM_OK);
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), keys0);
  ASSERT_EQ(READISAM(&handle_, 1, "1", record.data()), ISAM_OK);
  EXPECT_EQ(record, changed);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u + 2 * kRecordSize);
}

// A modify may not change key fields or revive a deleted slot: the key files
// would then name a record that does not carry the key.
TEST_F(WriteTest, ModifyThatWouldBreakTheKeysIsRefused) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(Store("2", "b"), ISAM_OK);
  Bytes record(kRecordSize);
  EXPECT_EQ(READISAM(&handle_, 1, "9", record.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(handle_.current_record, 0);
  const auto before = Snapshot();
  EXPECT_EQ(MODIFYISAM(&handle_, MakeRecord("2", "b").data()), ISAM_MODIFY_KEY_CHANGED);
  EXPECT_EQ(MODIFYISAM(&handle_, MakeRecord("1", "x").data()), ISAM_MODIFY_KEY_CHANGED);
  EXPECT_EQ(Snapshot(), before);
  // After a failed read the current record is slot 0; a modify keeping its keys goes there.
  ASSERT_EQ(MODIFYISAM(&handle_, MakeRecord("1", "a", 'Q').data()), ISAM_OK);
  ASSERT_EQ(Delete("2", "b"), ISAM_OK);
  EXPECT_EQ(MODIFYISAM(&handle_, MakeRecord("2", "b").data()), ISAM_MODIFY_KEY_CHANGED);
  handle_.current_record = 7;
  EXPECT_EQ(MODIFYISAM(&handle_, MakeRecord("1", "a").data()), ISAM_RECORD_PAST_END);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u + 2 * kRecordSize);
}

TEST_F(WriteTest, DeleteMarksTheSlotAndRemovesEveryKey) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(Store("2", "b"), ISAM_OK);
  Bytes record = MakeRecord("2", "b");
  ASSERT_EQ(DELETEISAM(&handle_, record.data()), ISAM_OK);
  Bytes marked(kRecordSize, 0);
  std::memcpy(marked.data(), "***DELETED***", 14);
  const Bytes data = ReadFile(base_ + ".IDT");
  ASSERT_EQ(data.size(), 40u + 2 * kRecordSize);
  EXPECT_EQ(Bytes(data.begin() + 34 + kRecordSize, data.begin() + 34 + 2 * kRecordSize), marked);
  EXPECT_EQ(record, marked);  // with two keys the buffer ends as the marked slot
  EXPECT_EQ(handle_.current_record, 1);
  for (const KeyPath& path : handle_.key_paths) {
    EXPECT_EQ(path.current_block, 0);
    EXPECT_EQ(path.current_entry, 0);
  }
  EXPECT_EQ(READISAM(&handle_, 1, "2", record.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(READISAM(&handle_, 2, "b", record.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(ScanKeys(1, 0), std::vector<std::string>{"1"});
  // Slots are never reused: storing the keys again takes a new one.
  ASSERT_EQ(Store("2", "b"), ISAM_OK);
  EXPECT_EQ(handle_.current_record, 2);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(WriteTest, DeleteWithOneKeyLeavesTheRecordInTheBufferAndShortSlotsKeepPartOfTheMarker) {
  StoreDefinition definition{};
  definition.record_size = 10;
  definition.key_count = 1;
  definition.keys[0] = {0, 4, 0};
  CreateAndOpen(definition);
  Bytes record = {'a', 'b', 0, 0, 'x', 'y', 'z', '1', '2', '3'};
  ASSERT_EQ(STOREISAM(&handle_, record.data()), ISAM_OK);
  Bytes buffer = {'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(DELETEISAM(&handle_, buffer.data()), ISAM_OK);
  EXPECT_EQ(buffer, record);
  const Bytes data = ReadFile(base_ + ".IDT");
  EXPECT_EQ(std::string(data.begin() + 34, data.begin() + 44), "***DELETED");
}

// A record that is not on file under every key of the buffer is left whole.
TEST_F(WriteTest, DeleteOfARecordNotOnFileChangesNothing) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("1", "a"), ISAM_OK);
  ASSERT_EQ(Store("2", "b"), ISAM_OK);
  const auto before = Snapshot();
  EXPECT_EQ(Delete("1", "b"), ISAM_DELETE_NOT_FOUND);  // key 2 belongs to another record
  EXPECT_EQ(Delete("1", "zz"), ISAM_DELETE_NOT_FOUND);
  EXPECT_EQ(Delete("9", "a"), ISAM_DELETE_NOT_FOUND);
  EXPECT_EQ(Delete("", "a"), ISAM_DELETE_NOT_FOUND);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(WriteTest, DeletingABlocksLastKeyLowersItsHighKeyAndTheGapStillTakesKeys) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAscending(48);
  ASSERT_EQ(Delete(Number(39), "p" + Number(39)), ISAM_OK);
  const auto block0 = ReadBlock(base_ + "0.IKY", 0);
  EXPECT_EQ(block0.high_key(), Number(38));
  EXPECT_EQ(block0.used(), 38);
  EXPECT_EQ(ReadBlock(base_ + "0.IKY", 1).low_key(), Number(39));
  // Keys between the lowered high key and the next block's low key.
  for (const std::string key : {"K0385", "K039"}) {
    ASSERT_EQ(Store(key, "q" + key), ISAM_OK) << key;
    ExpectReachable(key, "q" + key);
  }
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(WriteTest, EmptiedBlockStaysAsALinkAndItsOldRangeStillTakesKeys) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAscending(48);
  for (int n = 39; n >= 1; --n)
    ASSERT_EQ(Delete(Number(n), "p" + Number(n)), ISAM_OK) << n;
  const auto block0 = ReadBlock(base_ + "0.IKY", 0);
  EXPECT_EQ(block0.low_key(), "");
  EXPECT_EQ(block0.high_key(), "");
  EXPECT_EQ(block0.next, 1);
  EXPECT_EQ(ScanKeys(1, 0).size(), 9u);
  for (const std::string key : {"K020", "A", "K039", "K0395"}) {
    ASSERT_EQ(Store(key, "q" + key), ISAM_OK) << key;
    ExpectReachable(key, "q" + key);
  }
  EXPECT_EQ(ScanKeys(1, 0).front(), "A");
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(WriteTest, EqualKeysStandTogetherWithTheLastStoredFirst) {
  CreateAndOpen(TwoKeyDefinition(/*duplicates2=*/1));
  for (const char* key1 : {"1", "2", "3"})
    ASSERT_EQ(Store(key1, "same"), ISAM_OK);
  ASSERT_EQ(Store("4", "other"), ISAM_OK);
  std::vector<std::string> order;
  Bytes record(kRecordSize);
  ASSERT_EQ(READFIRSTISAM(&handle_, 2, "", record.data()), ISAM_OK);
  while (READNEXTISAM(&handle_, 2, record.data()) == ISAM_OK)
    order.push_back(Key1(record));
  EXPECT_EQ(order, (std::vector<std::string>{"4", "3", "2", "1"}));
  // Deleting one of the equal keys removes that record's own entry.
  ASSERT_EQ(Delete("2", "same"), ISAM_OK);
  ASSERT_EQ(READFIRSTISAM(&handle_, 2, "same", record.data()), ISAM_OK);
  EXPECT_EQ(Key1(record), "3");
  ASSERT_EQ(READNEXTISAM(&handle_, 2, record.data()), ISAM_OK);
  EXPECT_EQ(Key1(record), "1");
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

// More equal keys than a block holds are split across blocks; each record
// can still be deleted through its own entries.
TEST_F(WriteTest, EqualKeysAcrossASplitCanAllBeDeleted) {
  CreateAndOpen(TwoKeyDefinition(/*duplicates2=*/1));
  std::vector<int> order;
  for (int n = 0; n < 120; ++n) {
    ASSERT_EQ(Store(Number(n), "same"), ISAM_OK) << n;
    order.push_back(n);
  }
  EXPECT_GT(std::filesystem::file_size(base_ + "1.IKY"), 2u * quendex::kBlockSize);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
  // The records stored last stand in block 0: deleting them first empties
  // block 0 while equal keys remain in the blocks after it.
  std::reverse(order.begin(), order.end());
  std::shuffle(order.begin() + 50, order.end(), std::mt19937(5));
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_EQ(Delete(Number(order[i]), "same"), ISAM_OK) << order[i];
    if (i == 49) {
      Bytes record(kRecordSize);
      EXPECT_EQ(READISAM(&handle_, 2, "same", record.data()), ISAM_OK);
    }
    if (i % 20 == 0) {
      EXPECT_THAT(Verify(base_), ::testing::IsEmpty()) << i;
    }
  }
  EXPECT_TRUE(ScanKeys(2, 12).empty());
  EXPECT_EQ(READISAM(&handle_, 2, "same", std::vector<uint8_t>(kRecordSize).data()),
            ISAM_NOT_FOUND);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(WriteTest, StoreWithoutKeysOnlyAppends) {
  StoreDefinition definition{};
  definition.record_size = 8;
  CreateAndOpen(definition);
  const Bytes record(8, 'r');
  ASSERT_EQ(STOREISAM(&handle_, record.data()), ISAM_OK);
  ASSERT_EQ(STOREISAM(&handle_, record.data()), ISAM_OK);
  EXPECT_EQ(handle_.current_record, 1);
  EXPECT_EQ(std::filesystem::file_size(base_ + ".IDT"), 40u + 16);
  Bytes buffer = record;
  EXPECT_EQ(DELETEISAM(&handle_, buffer.data()), ISAM_DELETE_NOT_FOUND);
}

}  // namespace
}  // namespace quendex_test
