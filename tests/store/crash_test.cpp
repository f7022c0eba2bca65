// The store after a crash at every single write. A seeded run of stores (with
// splits), modifies and deletes is made once through a file layer that records
// every change reaching the files; the files as a crash at the n-th write
// would leave them are then rebuilt from the first n-1 changes (the n-th not
// done, or only its first half done, as on a power loss) and checked: every
// acknowledged record read back by each key, no read handing out a record for
// another, further calls working, and a repair that ends sound with nothing
// acknowledged lost.
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "format.h"
#include "hints.h"
#include "repair.h"
#include "store_image.h"
#include "support.h"

namespace quendex_test {
namespace {

using quendex::KeyText;

// Records of 121 bytes with two unique keys: a seven-digit number at 0 and a
// payee name padded to 22 characters followed by the number at 8.
constexpr int kSize = 121;

StoreDefinition CrashDefinition() {
  StoreDefinition definition{};
  definition.record_size = kSize;
  definition.key_count = 2;
  definition.keys[0] = {0, 8, 0};
  definition.keys[1] = {8, 30, 0};
  return definition;
}

const StoreDefinition kDefinition = CrashDefinition();

std::string KeyOf(const Bytes& record, int k) {
  return std::string(KeyText(kDefinition, k, record.data()));
}

struct Call {
  enum Kind { kStore, kModify, kDelete } kind;
  Bytes record;  // stored, written by the modify, or deleted
  Bytes before;  // a modify's record as it was
  bool refused;  // a store of a number already on file
};

Bytes MakeCrashRecord(int number, std::mt19937& random) {
  static constexpr const char* kNames[] = {"Adams", "Baker", "Carter", "Smith", "Young"};
  char text[40];
  std::snprintf(text, sizeof text, "%07d", number);
  Bytes record(kSize, 0);
  std::memcpy(record.data(), text, 7);
  std::snprintf(text, sizeof text, "%-22s%07d", kNames[random() % 5], number);
  std::memcpy(record.data() + 8, text, 29);
  for (int i = 38; i < kSize; ++i)
    record[i] = static_cast<uint8_t>('a' + random() % 26);
  return record;
}

// The calls of one seeded run; each is meant to succeed unless refused.
std::vector<Call> MakeCalls(uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::map<std::string, Bytes> live;
  std::vector<Call> calls;
  while (static_cast<int>(calls.size()) < count) {
    const unsigned kind = random() % 100;
    auto some = live.begin();
    if (!live.empty())
      std::advance(some, random() % live.size());
    if (kind < 66 || live.empty()) {
      Bytes record = MakeCrashRecord(1000 + static_cast<int>(random() % 9000), random);
      const bool refused = live.count(KeyOf(record, 0)) > 0;
      if (!refused)
        live[KeyOf(record, 0)] = record;
      calls.push_back({Call::kStore, record, {}, refused});
    } else if (kind < 82) {
      Bytes record = some->second;
      record[40 + random() % 80] = static_cast<uint8_t>('A' + random() % 26);
      calls.push_back({Call::kModify, record, some->second, false});
      some->second = record;
    } else {
      calls.push_back({Call::kDelete, some->second, {}, false});
      live.erase(some);
    }
  }
  return calls;
}

// One change that reached a file: bytes written at an offset, or a new length.
struct Change {
  std::string path;
  int64_t offset;
  Bytes bytes;
  int64_t length;  // >= 0 for a truncation
  int call;        // the call that made it
};

class RecordingFiles final : public quendex::FileLayer {
 public:
  RecordingFiles() : previous_(quendex::SetFileLayer(this)) {}
  ~RecordingFiles() override { quendex::SetFileLayer(previous_); }
  int call = -1;
  std::vector<Change> changes;

  int Open(const std::string& path, quendex::OpenMode mode) override {
    const int fd = quendex::SystemFiles().Open(path, mode);
    paths_[fd] = path;
    return fd;
  }
  int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) override {
    return quendex::SystemFiles().ReadAt(fd, buffer, size, offset);
  }
  int64_t WriteAt(int fd, const void* buffer, size_t size, int64_t offset) override {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    changes.push_back({paths_[fd], offset, Bytes(bytes, bytes + size), -1, call});
    return quendex::SystemFiles().WriteAt(fd, buffer, size, offset);
  }
  int64_t Size(int fd) override { return quendex::SystemFiles().Size(fd); }
  bool Truncate(int fd, int64_t length) override {
    changes.push_back({paths_[fd], 0, {}, length, call});
    return quendex::SystemFiles().Truncate(fd, length);
  }
  bool Close(int fd) override { return quendex::SystemFiles().Close(fd); }

 private:
  std::map<int, std::string> paths_;
  quendex::FileLayer* previous_;
};

using Files = std::map<std::string, Bytes>;

// Applies a change, or with torn only the first half of a write.
void Apply(const Change& change, bool torn, Files* files) {
  Bytes& file = (*files)[change.path];
  if (change.length >= 0) {
    if (!torn)
      file.resize(change.length);
    return;
  }
  const size_t size = torn ? change.bytes.size() / 2 : change.bytes.size();
  if (file.size() < change.offset + size)
    file.resize(change.offset + size);
  std::copy_n(change.bytes.begin(), size, file.begin() + change.offset);
}

// The figures of one kind of crash, printed for the record.
struct Figures {
  int kill_points = 0;
  int verify_failures = 0;      // crashes after which verify found a fault
  int misdirected_entries = 0;  // key entries naming a slot without their record
  int misdirected_reads = 0;    // reads that handed out a record for another
  int unreachable_before = 0;   // acknowledged records a read did not find before repair
  int lost_after_repair = 0;    // acknowledged records missing after repair
};

// Key entries of the image that name no slot, a deleted one, or one whose key
// field differs from the entry.
int CountMisdirected(const quendex::StoreImage& image) {
  int count = 0;
  for (int k = 0; k < image.definition.key_count; ++k) {
    for (const int32_t b : image.keys[k].chain) {
      const quendex::KeyBlock& block = image.keys[k].blocks[b];
      for (int i = 1, used = block.used(); i <= used; ++i) {
        const quendex::KeyEntry& entry = block.entries[i];
        if (entry.key[0] == '~')
          continue;
        const int32_t r = entry.record;
        count += r < 0 || static_cast<size_t>(r) >= image.slots.size() || image.deleted(r) ||
                 KeyText(image.definition, k, image.slots[r].data()) != entry.text();
      }
    }
  }
  return count;
}

// What the files must hold after a crash during call in_flight.
struct Expected {
  std::map<std::string, Bytes> acknowledged;  // by key 1
  const Call* in_flight = nullptr;
  // True when record may be the one found under its key 1: acknowledged, or
  // the in-flight call's (a modify's may be torn between its two versions).
  bool Allows(const Bytes& record) const;
  bool InDoubt(const std::string& key1) const {
    return in_flight && KeyOf(in_flight->record, 0) == key1;
  }
};

bool Expected::Allows(const Bytes& record) const {
  const std::string key1 = KeyOf(record, 0);
  if (InDoubt(key1)) {
    for (size_t i = 0; i < record.size(); ++i) {
      const bool before = !in_flight->before.empty() && record[i] == in_flight->before[i];
      if (record[i] != in_flight->record[i] && !before)
        return false;
    }
    return true;
  }
  const auto at = acknowledged.find(key1);
  return at != acknowledged.end() && at->second == record;
}

class CrashTest : public StoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Record(const std::vector<Call>& calls, RecordingFiles* recording);
  void Check(const Files& files, const Expected& expected, bool torn, Figures* figures);
  // Reads every acknowledged record by both keys and scans both keys: no read
  // may hand out a record for another. Returns the acknowledged records not found.
  int ReadBack(const Expected& expected, bool must_find, Figures* figures);
  // A store of a new record (number is one the run does not use) and a delete
  // of an acknowledged one work; after a torn write they may instead be
  // refused with a status.
  void CarryOn(int number, bool must_succeed, Expected* expected);
};

void CrashTest::Record(const std::vector<Call>& calls, RecordingFiles* recording) {
  for (size_t c = 0; c < calls.size(); ++c) {
    recording->call = static_cast<int>(c);
    const Call& call = calls[c];
    Bytes buffer = call.record;
    switch (call.kind) {
      case Call::kStore:
        ASSERT_EQ(STOREISAM(&handle_, buffer.data()), call.refused ? ISAM_DUPLICATE_KEY : ISAM_OK)
            << c;
        break;
      case Call::kModify:
        ASSERT_EQ(READISAM(&handle_, 1, KeyOf(buffer, 0).c_str(), buffer.data()), ISAM_OK) << c;
        ASSERT_EQ(MODIFYISAM(&handle_, call.record.data()), ISAM_OK) << c;
        break;
      case Call::kDelete:
        ASSERT_EQ(DELETEISAM(&handle_, buffer.data()), ISAM_OK) << c;
        break;
    }
  }
}

int CrashTest::ReadBack(const Expected& expected, bool must_find, Figures* figures) {
  int missing = 0;
  Bytes record(kSize);
  for (const auto& [key1, wanted] : expected.acknowledged) {
    const bool in_doubt = expected.InDoubt(key1);
    for (int k = 0; k < 2; ++k) {
      const std::string key = KeyOf(wanted, k);
      const int16_t status =
          READISAM(&handle_, static_cast<int16_t>(k + 1), key.c_str(), record.data());
      if (status == ISAM_OK && !(in_doubt ? expected.Allows(record) : record == wanted))
        ++figures->misdirected_reads;
      if (status != ISAM_OK && !in_doubt) {
        ++missing;
        EXPECT_FALSE(must_find) << "key " << k + 1 << " \"" << key << "\": status " << status;
      }
    }
  }
  for (int16_t k = 1; k <= 2; ++k) {
    std::set<std::string> seen;
    EXPECT_EQ(READFIRSTISAM(&handle_, k, "", record.data()), ISAM_OK);
    int16_t status;
    while ((status = READNEXTISAM(&handle_, k, record.data())) == ISAM_OK &&
           seen.insert(KeyOf(record, 0)).second) {
      if (!expected.Allows(record))
        ++figures->misdirected_reads;
    }
    if (must_find) {
      EXPECT_EQ(status, ISAM_END_OF_FILE) << "scan of key " << k;
      for (const auto& [key1, wanted] : expected.acknowledged) {
        EXPECT_TRUE(seen.count(key1) || expected.InDoubt(key1))
            << "scan of key " << k << " misses " << key1;
      }
    }
  }
  return missing;
}

void CrashTest::CarryOn(int number, bool must_succeed, Expected* expected) {
  // What a store left damaged by a torn write may answer instead, changing nothing.
  static const std::set<int16_t> kRefusals = {ISAM_DATA_DAMAGED, ISAM_KEY_DAMAGED,
                                              ISAM_RECORD_PAST_END, ISAM_DELETE_NOT_FOUND};
  std::mt19937 random(7);
  const Bytes fresh = MakeCrashRecord(number, random);
  const int16_t stored = STOREISAM(&handle_, fresh.data());
  if (stored == ISAM_OK)
    expected->acknowledged[KeyOf(fresh, 0)] = fresh;
  else
    EXPECT_TRUE(!must_succeed && kRefusals.count(stored)) << "store: status " << stored;
  for (auto at = expected->acknowledged.begin(); at != expected->acknowledged.end(); ++at) {
    if (at->first == KeyOf(fresh, 0) || expected->InDoubt(at->first))
      continue;
    Bytes buffer = at->second;
    const int16_t deleted = DELETEISAM(&handle_, buffer.data());
    if (deleted == ISAM_OK)
      expected->acknowledged.erase(at);
    else
      EXPECT_TRUE(!must_succeed && kRefusals.count(deleted)) << "delete: status " << deleted;
    break;
  }
}

void CrashTest::Check(const Files& files, const Expected& original, bool torn, Figures* figures) {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  for (const auto& [path, bytes] : files) {
    WriteFile(path, bytes);
    // The process that crashed took its guesses of the key blocks with it.
    const int fd = quendex::SystemFiles().Open(path, quendex::OpenMode::kExisting);
    quendex::ForgetFile(quendex::StatIdentity(fd));
    quendex::SystemFiles().Close(fd);
  }
  Expected expected = original;
  quendex::StoreImage image;
  std::string error;
  ASSERT_TRUE(quendex::LoadStore(base_, &image, &error)) << error;
  figures->verify_failures += !quendex::VerifyStore(image).empty();
  const int misdirected = CountMisdirected(image);
  figures->misdirected_entries += misdirected;
  // A torn append of the data file leaves a length the store refuses to open.
  const int16_t opened = OPENISAM(&handle_, base_.c_str());
  if (!torn) {
    EXPECT_EQ(misdirected, 0);
    ASSERT_EQ(opened, ISAM_OK);
  }
  if (opened == ISAM_OK) {
    figures->unreachable_before += ReadBack(expected, !torn, figures);
    CarryOn(20001, !torn, &expected);
    CLOSEISAM(&handle_);
  }
  quendex::RepairReport report;
  ASSERT_TRUE(quendex::RepairStore(base_, &report, &error)) << error;
  EXPECT_THAT(report.problems, ::testing::IsEmpty());
  for (const quendex::SlotInDoubt& slot : report.in_doubt) {
    // A process killed between writes leaves only the call in flight in doubt.
    if (!torn) {
      EXPECT_TRUE(expected.InDoubt(slot.keys.at(0))) << quendex::DescribeInDoubt(slot);
    }
  }
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  figures->lost_after_repair += ReadBack(expected, true, figures);
  CarryOn(20002, true, &expected);
  CLOSEISAM(&handle_);
  EXPECT_THAT(Verify(base_), ::testing::IsEmpty());
}

// With GetParam() true the write at the kill point is torn in half.
TEST_P(CrashTest, EveryWriteCutShortLeavesAStoreThatReadsTrueAndRepairsWhole) {
  const bool torn = GetParam();
  constexpr uint32_t kSeed = 15;
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kCalls = 150;  // the sanitizers slow every call down
#else
  constexpr int kCalls = 260;
#endif
  const std::vector<Call> calls = MakeCalls(kSeed, kCalls);
  ASSERT_EQ(CREATEISAM(base_.c_str(), &kDefinition), ISAM_OK);
  Files files;
  for (const char* suffix : {".IDT", "0.IKY", "1.IKY"})
    files[base_ + suffix] = ReadFile(base_ + suffix);
  RecordingFiles recording;
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
  Record(calls, &recording);
  CLOSEISAM(&handle_);
  quendex::SetFileLayer(nullptr);
  ASSERT_FALSE(HasFatalFailure());

  Figures figures;
  Expected expected;
  int applied_calls = 0;  // calls whose effect is in expected.acknowledged
  for (size_t n = 0; n < recording.changes.size() && !HasFatalFailure(); ++n) {
    const Change& change = recording.changes[n];
    for (; applied_calls < change.call; ++applied_calls) {
      const Call& call = calls[applied_calls];
      if (call.kind == Call::kDelete)
        expected.acknowledged.erase(KeyOf(call.record, 0));
      else if (!call.refused)
        expected.acknowledged[KeyOf(call.record, 0)] = call.record;
    }
    expected.in_flight = &calls[change.call];
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", " + (torn ? "torn " : "killed at ") +
                 "write " + std::to_string(n + 1) + " (call " + std::to_string(change.call) + ")");
    Files crashed = files;
    if (torn)
      Apply(change, true, &crashed);
    Check(crashed, expected, torn, &figures);
    ++figures.kill_points;
    Apply(change, false, &files);
  }
  EXPECT_EQ(figures.misdirected_reads, 0);
  EXPECT_EQ(figures.lost_after_repair, 0);
  std::printf(
      "%s: kill points %d, verify failures before repair %d, misdirected key entries %d, "
      "misdirected reads %d, acknowledged reads failing before repair %d, acknowledged records "
      "lost after repair %d\n",
      torn ? "torn writes" : "process kills", figures.kill_points, figures.verify_failures,
      figures.misdirected_entries, figures.misdirected_reads, figures.unreachable_before,
      figures.lost_after_repair);
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Torn" : "Killed"; });

}  // namespace
}  // namespace quendex_test
