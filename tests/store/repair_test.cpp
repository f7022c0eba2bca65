// Repairing damaged stores: each case spoils a sound store as a crash or a
// damaged disk would; the repair must end sound, keep every record that was on
// file under all its keys, and name each slot it was in doubt about.
#include <algorithm>
#include <cstring>
#include <random>

#include "format.h"
#include "repair.h"
#include "support.h"

namespace quendex_test {
namespace {

using Outcome = quendex::SlotInDoubt::Outcome;

constexpr int kRecords = 60;  // K100..K159: blocks 0 and 1 of each key file
constexpr int kDeleted = 5;   // K105 is deleted

std::string Key(int n) {
  return "K" + std::to_string(100 + n);
}
std::string Payee(int n) {
  return "P" + std::to_string(100 + n);
}

// Rewrites block b of a key file through fn.
void EditBlock(const std::string& path, int b, void (*fn)(quendex::KeyBlock&)) {
  Bytes bytes = ReadFile(path);
  quendex::KeyBlock block;
  ASSERT_TRUE(quendex::DecodeBlock(bytes.data() + b * quendex::kBlockSize, &block));
  fn(block);
  quendex::EncodeBlock(block, bytes.data() + b * quendex::kBlockSize);
  WriteFile(path, bytes);
}

// Inserts (key, record) as entry 1 of block 0 of a key file, ahead of the rest.
void AddEntry(const std::string& path, const char* key, int32_t record) {
  Bytes bytes = ReadFile(path);
  quendex::KeyBlock block;
  ASSERT_TRUE(quendex::DecodeBlock(bytes.data(), &block));
  std::memmove(&block.entries[2], &block.entries[1], 47 * sizeof(quendex::KeyEntry));
  quendex::SetKey(block.entries[1].key, key);
  block.entries[1].record = record;
  quendex::EncodeBlock(block, bytes.data());
  WriteFile(path, bytes);
}

// Appends bytes where the data file's end marker stands, and a marker after them
// unless marker is false.
void AppendToData(const std::string& base, const Bytes& bytes, bool marker = true) {
  Bytes data = ReadFile(base + ".IDT");
  data.resize(data.size() - quendex::kEndMarkerSize);
  data.insert(data.end(), bytes.begin(), bytes.end());
  if (marker)
    data.insert(data.end(), quendex::kEndMarker, quendex::kEndMarker + quendex::kEndMarkerSize);
  WriteFile(base + ".IDT", data);
}

struct Damage {
  const char* name;
  void (*spoil)(const std::string& base);
  std::vector<std::pair<int32_t, Outcome>> in_doubt;  // slot and what became of it
  std::vector<std::string> present;                   // key 1 of records added by the damage
  std::vector<int> gone;                              // numbers of records no longer on file
  bool all_in_doubt = false;  // no key file names the records: every one is in doubt
};

// Names the case in test listings.
void PrintTo(const Damage& c, std::ostream* out) {
  *out << c.name;
}

const Damage kDamages[] = {
    {"OrphanSlot",  // a store cut short after the record, before its keys
     [](const std::string& base) { AppendToData(base, MakeRecord("K500", "P500")); },
     {{kRecords, Outcome::kKept}},
     {"K500"},
     {}},
    {"KeyPastTheEnd",  // a key entered before its record was written
     [](const std::string& base) { AddEntry(base + "0.IKY", "K0", kRecords); },
     {},
     {},
     {}},
    {"KeyOfAnotherRecord",
     [](const std::string& base) {
       EditBlock(base + "1.IKY", 0, [](quendex::KeyBlock& b) { b.entries[3].record = 7; });
     },
     {{2, Outcome::kKept}},
     {},
     {}},
    {"KeyOfADeletedSlot",
     [](const std::string& base) { AddEntry(base + "0.IKY", "K0", kDeleted); },
     {},
     {},
     {}},
    {"MissingKeyEntries",  // a delete cut short after one key's entry was removed
     [](const std::string& base) {
       EditBlock(base + "1.IKY", 0, [](quendex::KeyBlock& b) {
         // Entry 4 is P103 of slot 3.
         std::memmove(&b.entries[4], &b.entries[5], 44 * sizeof(quendex::KeyEntry));
         b.entries[48] = quendex::KeyEntry{};
       });
     },
     {{3, Outcome::kKept}},
     {},
     {}},
    {"KeyFileEmptied",
     [](const std::string& base) { WriteFile(base + "0.IKY", {}); },
     {},
     {},
     {},
     true},
    {"BlockOutOfTheChain",  // a split cut short after appending its new block
     [](const std::string& base) {
       Bytes keys = ReadFile(base + "0.IKY");
       keys.insert(keys.end(), keys.begin(), keys.begin() + quendex::kBlockSize);
       WriteFile(base + "0.IKY", keys);
     },
     {},
     {},
     {}},
    {"TornBlockAtTheEnd",
     [](const std::string& base) {
       Bytes keys = ReadFile(base + "1.IKY");
       keys.insert(keys.end(), keys.begin(), keys.begin() + quendex::kBlockSize / 2);
       WriteFile(base + "1.IKY", keys);
     },
     {},
     {},
     {}},
    {"TornDataTail",  // a record append cut short before its end
     [](const std::string& base) {
       const Bytes record = MakeRecord("K501", "P501");
       AppendToData(base, Bytes(record.begin(), record.begin() + kRecordSize / 2), false);
     },
     {{kRecords, Outcome::kCutOff}},
     {},
     {}},
    {"TornEndMarker",  // the record whole, its end marker cut short
     [](const std::string& base) {
       Bytes record = MakeRecord("K502", "P502");
       record.insert(record.end(), quendex::kEndMarker, quendex::kEndMarker + 2);
       AppendToData(base, record, false);
     },
     {{kRecords, Outcome::kKept}},
     {"K502"},
     {}},
    {"TornDeletionMark",  // a delete cut short while it marked the slot
     [](const std::string& base) {
       for (const char* key : {"0.IKY", "1.IKY"}) {
         EditBlock(base + key, 0, [](quendex::KeyBlock& b) {
           // Entry 7 names slot 7 (slot 5 is deleted, so entries 6 on name slots 6 on).
           std::memmove(&b.entries[7], &b.entries[8], 41 * sizeof(quendex::KeyEntry));
           b.entries[48] = quendex::KeyEntry{};
         });
       }
       Bytes data = ReadFile(base + ".IDT");
       std::memcpy(data.data() + 34 + 7 * kRecordSize, "***DE", 5);
       WriteFile(base + ".IDT", data);
     },
     {{7, Outcome::kMarkedDeleted}},
     {},
     {7}},
    {"DuplicateRecordInData",  // a copy of K101 that no key names
     [](const std::string& base) { AppendToData(base, MakeRecord(Key(1), "Q101")); },
     {{kRecords, Outcome::kMarkedDeleted}},
     {},
     {}},
    {"DuplicateKeyEntry",
     [](const std::string& base) { AddEntry(base + "0.IKY", "K100", 0); },
     {},
     {},
     {}},
    {"MissingKeyFile",
     [](const std::string& base) { std::filesystem::remove(base + "1.IKY"); },
     {},
     {},
     {},
     true},
};

class RepairTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    CreateAndOpen(TwoKeyDefinition());
    for (int n = 0; n < kRecords; ++n)
      ASSERT_EQ(Store(Key(n), Payee(n)), ISAM_OK);
    Bytes record = MakeRecord(Key(kDeleted), Payee(kDeleted));
    ASSERT_EQ(DELETEISAM(&handle_, record.data()), ISAM_OK);
    ASSERT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  }
  std::vector<Bytes> Files() {
    return {ReadFile(base_ + ".IDT"), ReadFile(base_ + "0.IKY"), ReadFile(base_ + "1.IKY")};
  }
};

class DamageTest : public RepairTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamageTest, EndsSoundWithEveryRecordOnFileKept) {
  const Damage& damage = GetParam();
  damage.spoil(base_);
  ASSERT_THAT(Verify(base_), ::testing::Not(::testing::IsEmpty()));
  const std::vector<Bytes> before = Files();

  quendex::RepairReport report;
  std::string error;
  ASSERT_TRUE(quendex::RepairStore(base_, &report, &error)) << error;
  EXPECT_THAT(report.problems, ::testing::IsEmpty());
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
  // The old files are kept beside the new ones.
  const char* suffixes[] = {".IDT", "0.IKY", "1.IKY"};
  for (int i = 0; i < 3; ++i) {
    if (!before[i].empty() || std::filesystem::exists(base_ + suffixes[i] + ".bak")) {
      EXPECT_EQ(ReadFile(base_ + suffixes[i] + ".bak"), before[i]) << suffixes[i];
    }
  }
  if (damage.all_in_doubt) {
    EXPECT_EQ(report.in_doubt.size(), static_cast<size_t>(kRecords - 1));
  } else {
    std::vector<std::pair<int32_t, Outcome>> named;
    for (const quendex::SlotInDoubt& slot : report.in_doubt)
      named.emplace_back(slot.slot, slot.outcome);
    EXPECT_EQ(named, damage.in_doubt);
  }

  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  Bytes record(kRecordSize);
  for (int n = 0; n < kRecords; ++n) {
    const bool gone = n == kDeleted || std::count(damage.gone.begin(), damage.gone.end(), n);
    const int16_t wanted = gone ? ISAM_NOT_FOUND : ISAM_OK;
    EXPECT_EQ(READISAM(&handle_, 1, Key(n).c_str(), record.data()), wanted) << Key(n);
    if (!gone) {
      EXPECT_EQ(record, MakeRecord(Key(n), Payee(n))) << Key(n);
    }
    EXPECT_EQ(READISAM(&handle_, 2, Payee(n).c_str(), record.data()), wanted) << Payee(n);
  }
  for (const std::string& key : damage.present)
    EXPECT_EQ(READISAM(&handle_, 1, key.c_str(), record.data()), ISAM_OK) << key;
  EXPECT_EQ(ScanKeys(1, 0).size(), kRecords - 1 - damage.gone.size() + damage.present.size());
  // The store goes on working.
  EXPECT_EQ(Store("K900", "P900"), ISAM_OK);
  Bytes doomed = MakeRecord(Key(20), Payee(20));
  EXPECT_EQ(DELETEISAM(&handle_, doomed.data()), ISAM_OK);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepairTest, SecondRepairOfASoundStoreChangesNothingAndKeepsTheFirstBackup) {
  AppendToData(base_, MakeRecord("K500", "P500"));
  const Bytes damaged = ReadFile(base_ + ".IDT");
  quendex::RepairReport first;
  std::string error;
  ASSERT_TRUE(quendex::RepairStore(base_, &first, &error)) << error;
  EXPECT_TRUE(first.changed);
  const std::vector<Bytes> repaired = Files();
  quendex::RepairReport second;
  ASSERT_TRUE(quendex::RepairStore(base_, &second, &error)) << error;
  EXPECT_FALSE(second.changed);
  EXPECT_THAT(second.backups, ::testing::IsEmpty());
  EXPECT_EQ(Files(), repaired);
  EXPECT_EQ(ReadFile(base_ + ".IDT.bak"), damaged);
}

// Key files built afresh are those that storing the records in key order
// writes; equal keys, where a key allows them, stand with the last stored first.
TEST_F(StoreTest, RebuiltKeyFilesAreThoseStoresInKeyOrderWrite) {
  CreateAndOpen(TwoKeyDefinition(/*duplicates2=*/1));
  for (int n = 0; n < 100; ++n)
    ASSERT_EQ(Store(Key(n), n % 3 == 0 ? "Same" : Payee(n)), ISAM_OK);
  ASSERT_EQ(CLOSEISAM(&handle_), ISAM_OK);
  const Bytes key1 = ReadFile(base_ + "0.IKY");
  WriteFile(base_ + "0.IKY", {});
  WriteFile(base_ + "1.IKY", {});

  quendex::RepairReport report;
  std::string error;
  ASSERT_TRUE(quendex::RepairStore(base_, &report, &error)) << error;
  EXPECT_THAT(report.problems, ::testing::IsEmpty());
  EXPECT_EQ(ReadFile(base_ + "0.IKY"), key1);
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  Bytes record(kRecordSize);
  ASSERT_EQ(READFIRSTISAM(&handle_, 2, "Same", record.data()), ISAM_OK);
  for (int n = 99; n > 0; n -= 3) {
    EXPECT_EQ(Key1(record), Key(n));
    ASSERT_EQ(READNEXTISAM(&handle_, 2, record.data()), ISAM_OK);
  }
  EXPECT_EQ(Key1(record), Key(0));
  EXPECT_EQ(READNEXTISAM(&handle_, 2, record.data()), ISAM_END_OF_FILE);  // "Same" sorts last
}

// Spoils files at random: overwrites a few bytes, cuts a file short, or copies
// a run of bytes (a block, a slot) over another place. The data file's header
// is kept.
void SpoilAtRandom(std::mt19937& random, std::vector<Bytes>* files) {
  for (int hits = 1 + static_cast<int>(random() % 4); hits > 0; --hits) {
    const size_t which = random() % files->size();
    Bytes& file = (*files)[which];
    const size_t from = which == 0 ? 34 : 0;
    if (file.size() <= from + 1)
      continue;
    const size_t span = file.size() - from;
    const size_t at = from + random() % span;
    switch (random() % 3) {
      case 0:
        for (size_t i = at, end = std::min(file.size(), at + 1 + random() % 16); i < end; ++i)
          file[i] = static_cast<uint8_t>(random());
        break;
      case 1:
        file.resize(at);
        break;
      default: {
        const size_t source = from + random() % span;
        const size_t length = std::min(
            {file.size() - at, file.size() - source, static_cast<size_t>(1 + random() % 4000)});
        std::memmove(file.data() + at, file.data() + source, length);
      }
    }
  }
}

// Whatever the damage, every call returns a status and a repair ends sound.
TEST_F(RepairTest, RandomDamageNeverCrashesAndEveryRepairEndsSound) {
  const std::vector<Bytes> sound = Files();
  const char* suffixes[] = {".IDT", "0.IKY", "1.IKY"};
  std::mt19937 random(2027);
  for (int round = 0; round < 150 && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("seed 2027, round " + std::to_string(round));
    std::vector<Bytes> files = sound;
    SpoilAtRandom(random, &files);
    for (int i = 0; i < 3; ++i) {
      WriteFile(base_ + suffixes[i], files[i]);
      std::filesystem::remove(base_ + suffixes[i] + ".bak");
    }
    if (OPENISAM(&handle_, base_.c_str()) == ISAM_OK) {
      Bytes record(kRecordSize);
      for (int n = 0; n < kRecords; n += 7) {
        READISAM(&handle_, 1, Key(n).c_str(), record.data());
        READFIRSTISAM(&handle_, 2, Payee(n).c_str(), record.data());
        for (int step = 0; step < 80 && READNEXTISAM(&handle_, 1, record.data()) == ISAM_OK;)
          ++step;
      }
      Store("K700", "P700");
      Bytes doomed = MakeRecord(Key(30), Payee(30));
      DELETEISAM(&handle_, doomed.data());
      CLOSEISAM(&handle_);
    }
    quendex::RepairReport report;
    std::string error;
    ASSERT_TRUE(quendex::RepairStore(base_, &report, &error)) << error;
    EXPECT_THAT(report.problems, ::testing::IsEmpty());
    ASSERT_THAT(Verify(base_), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace quendex_test
