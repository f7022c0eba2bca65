// Byte layouts of the files, written out by hand so that any build of the
// store reads what any other wrote.
#include <cstring>

#include "support.h"

namespace quendex_test {
namespace {

// The header is this struct's bytes: record size and key count, then five keys of three int16
// words, 2 + 5 × 3 = 17 words or 34 bytes, so records start at offset 34.
static_assert(sizeof(StoreDefinition) == 34, "the definition is 17 int16 words");

// A key block: low and high keys of 59 bytes at 0 and 59, 63-byte entries from 118 (a 59-byte key,
// then a 4-byte record number) and a 4-byte link at 3205; 118 + 49 × 63 = 3205, so 49 entries fit
// and the block ends at 3209.
constexpr int kBlock = 3209;

// The program's register layout: 121-byte records, a 7-digit number at 0 and
// a 30-byte payee key at 8.
StoreDefinition RegisterDefinition() {
  StoreDefinition definition{};
  definition.record_size = 121;
  definition.key_count = 2;
  definition.keys[0] = {0, 8, 0};
  definition.keys[1] = {8, 30, 0};
  definition.keys[4] = {-2, 0x1234, 7};  // beyond key_count: kept as given
  return definition;
}

// Entry index 2 starts at 118 + 2 × 63 = 244, with its little-endian record number at 303; the key
// is not terminated here, so it relies on the zeros Block left.
void PutEntry(Bytes& block, int index, const std::string& key, int32_t record) {
  uint8_t* entry = block.data() + 118 + index * 63;
  std::memcpy(entry, key.data(), key.size());
  for (int i = 0; i < 4; ++i)
    entry[59 + i] = static_cast<uint8_t>(record >> (8 * i));
}

// Every byte but the two keys and the little-endian link at 3205 stays zero.
Bytes Block(const std::string& low, const std::string& high, int32_t next) {
  Bytes block(kBlock, 0);
  std::memcpy(block.data(), low.data(), low.size());
  std::memcpy(block.data() + 59, high.data(), high.size());
  for (int i = 0; i < 4; ++i)
    block[3205 + i] = static_cast<uint8_t>(next >> (8 * i));
  return block;
}

Bytes Slice(const Bytes& bytes, size_t offset, size_t size) {
  return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

// For example 5 gives "0000005", eight bytes with the terminator, which is why records copy 8
// bytes into the 8-byte key.
std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%07d", n);
  return text;
}

using FormatTest = StoreTest;

TEST_F(FormatTest, NewStoreIsHeaderAndEndMarkerWithEmptyKeyFiles) {
  const StoreDefinition definition = RegisterDefinition();
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  // The six-byte marker follows the 34-byte header at once, so a store with no records is 40
  // bytes.
  const Bytes expected = {0x79, 0x00, 0x02, 0x00,              // record size 121, two keys
                          0x00, 0x00, 0x08, 0x00, 0x00, 0x00,  // key 1: offset 0, length 8, unique
                          0x08, 0x00, 0x1e, 0x00, 0x00, 0x00,  // key 2: offset 8, length 30, unique
                          0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0,  // keys 3 and 4
                          0xfe, 0xff, 0x34, 0x12, 0x07, 0x00,  // key 5 as the caller left it
                          '/',  '*',  'E',  'O',  'F',  0x00};
  EXPECT_EQ(ReadFile(base_ + ".IDT"), expected);
  EXPECT_TRUE(std::filesystem::exists(base_ + "0.IKY"));
  EXPECT_EQ(std::filesystem::file_size(base_ + "0.IKY"), 0u);
  EXPECT_EQ(std::filesystem::file_size(base_ + "1.IKY"), 0u);
  EXPECT_FALSE(std::filesystem::exists(base_ + "2.IKY"));
}

TEST_F(FormatTest, FirstStoreWritesBlockZeroFromTheTemplate) {
  CreateAndOpen(TwoKeyDefinition());
  ASSERT_EQ(Store("A17", "Smith"), ISAM_OK);
  // The first store writes a whole block: empty low key, "~~~~~" as high key, entry 0 all zeros,
  // the key in entry 1 and "~~~~~" with record 0 in entry 2.
  Bytes expected = Block("", "~~~~~", 0);
  PutEntry(expected, 1, "A17", 0);
  PutEntry(expected, 2, "~~~~~", 0);
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), expected);
  const Bytes data = ReadFile(base_ + ".IDT");
  ASSERT_EQ(data.size(), 40u + kRecordSize);
  EXPECT_EQ(Slice(data, 34, kRecordSize), MakeRecord("A17", "Smith"));
  EXPECT_EQ(Slice(data, 34 + kRecordSize, 6), (Bytes{'/', '*', 'E', 'O', 'F', 0}));
}

TEST_F(FormatTest, FortyEighthAscendingStoreSplitsThirtyNineToTen) {
  CreateAndOpen(RegisterDefinition());
  Bytes record(121, ' ');
  for (int n = 1; n <= 48; ++n) {
    std::memcpy(record.data(), Number(n).c_str(), 8);
    std::memcpy(record.data() + 8, ("Payee " + Number(n)).c_str(), 14);
    ASSERT_EQ(STOREISAM(&handle_, record.data()), ISAM_OK) << n;
    if (n == 47) {
      // Entry 0, keys 1 to 47 and the "~~~~~" entry fill all 49 entries without a second block.
      EXPECT_EQ(std::filesystem::file_size(base_ + "0.IKY"), size_t{kBlock});
    }
  }
  Bytes block0 = Block("", Number(39), 1);
  for (int n = 1; n <= 39; ++n)
    PutEntry(block0, n, Number(n), n - 1);
  Bytes block1 = Block(Number(39), "~~~~~", 0);
  // Entry 0 repeats the block's low key; key n names slot n − 1, since slots count from 0 in store
  // order.
  PutEntry(block1, 0, Number(39), 38);
  for (int n = 40; n <= 48; ++n)
    PutEntry(block1, n - 39, Number(n), n - 1);
  PutEntry(block1, 10, "~~~~~", 0);
  Bytes expected = block0;
  expected.insert(expected.end(), block1.begin(), block1.end());
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), expected);
  // The new key's position is in the new block, after key 47.
  EXPECT_EQ(handle_.key_paths[0].current_block, 1);
  EXPECT_EQ(handle_.key_paths[0].current_entry, 9);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

TEST_F(FormatTest, RecordSlotsLieAtHeaderPlusNumberTimesSize) {
  CreateAndOpen(RegisterDefinition());
  Bytes record(121, 'x');
  for (int n = 0; n < 4; ++n) {
    std::memcpy(record.data(), Number(n).c_str(), 8);
    std::memcpy(record.data() + 8, Number(n).c_str(), 8);
    record[120] = static_cast<uint8_t>('0' + n);
    ASSERT_EQ(STOREISAM(&handle_, record.data()), ISAM_OK);
  }
  const Bytes data = ReadFile(base_ + ".IDT");
  ASSERT_EQ(data.size(), 40u + 4 * 121);
  EXPECT_EQ(Slice(data, 397, 121), record);  // record 3 at 34 + 3 * 121
}

}  // namespace
}  // namespace quendex_test
