// Exact, prefix and sequential reads, key positions, and what two handles and
// two processes see of each other's writes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "support.h"

namespace quendex_test {
namespace {

// Fixture for the read tests. It stores record lists through StoreAll and reads into one scratch
// buffer of kRecordSize bytes.
class ReadTest : public StoreTest {
 protected:
  // Stores each pair with the first string as key 1 and the second as key 2. A failed ASSERT here
  // ends only this helper, so the calling test goes on with the records stored so far.
  void StoreAll(const std::vector<std::pair<std::string, std::string>>& records) {
    for (const auto& [key1, key2] : records)
      ASSERT_EQ(Store(key1, key2), ISAM_OK) << key1;
  }
  Bytes record_ = Bytes(kRecordSize);
};

// An exact read on an empty store answers not found, and prefix or next reads answer end of file.
// An empty prefix still answers OK because it only positions.
TEST_F(ReadTest, EmptyStoreAnswersNotFoundAndEndOfData) {
  CreateAndOpen(TwoKeyDefinition());
  EXPECT_EQ(READISAM(&handle_, 1, "1", record_.data()), ISAM_NOT_FOUND);
  EXPECT_EQ(READFIRSTISAM(&handle_, 2, "a", record_.data()), ISAM_END_OF_FILE);
  EXPECT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_END_OF_FILE);
  EXPECT_EQ(READFIRSTISAM(&handle_, 1, "", record_.data()), ISAM_OK);
}

// One row of a read table: the key text, the status expected, and key 1 of the record the buffer
// should then hold ("" when none).
struct ExactCase {
  const char* key;
  int16_t status;
  const char* found;  // key 1 of the record read
};

// Exact reads on key 2 match only the whole key. "Smith" is just a prefix and "Smith Co " adds a
// blank, so both are not found. An empty key gets its own status. A 70-byte key, longer than key
// 2's 20-byte field, is not found rather than cut down to a match.
TEST_F(ReadTest, ExactReads) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"10", "Smith Co"}, {"20", "Smithers"}, {"30", "Adams"}});
  const std::string too_long(70, 'S');
  const ExactCase cases[] = {
      {"Smith Co", ISAM_OK, "10"},       {"Smithers", ISAM_OK, "20"},
      {"Adams", ISAM_OK, "30"},          {"Smith", ISAM_NOT_FOUND, ""},
      {"Smith Co ", ISAM_NOT_FOUND, ""}, {"", ISAM_READ_NULL_KEY, ""},
      {"~~~~~", ISAM_NOT_FOUND, ""},     {too_long.c_str(), ISAM_NOT_FOUND, ""},
  };
  for (const ExactCase& c : cases) {
    // Zeroing first makes Key1 give "" unless the read wrote a record, so the found column also
    // checks that failures write nothing.
    std::fill(record_.begin(), record_.end(), 0);
    EXPECT_EQ(READISAM(&handle_, 2, c.key, record_.data()), c.status) << c.key;
    EXPECT_EQ(Key1(record_), c.found) << c.key;
    // After any failure the handle has no current record, and key 2's path (index 1) stands at
    // entry 0.
    if (c.status != ISAM_OK) {
      EXPECT_EQ(handle_.current_record, 0) << c.key;
      EXPECT_EQ(handle_.key_paths[1].current_entry, 0) << c.key;
    }
  }
  // "30" was the third record stored and reads back as current_record 2. The whole buffer equals
  // the record as built, so bytes outside both keys survive too.
  ASSERT_EQ(READISAM(&handle_, 1, "30", record_.data()), ISAM_OK);
  EXPECT_EQ(handle_.current_record, 2);
  EXPECT_EQ(record_, MakeRecord("30", "Adams"));
}

// Prefix reads on key 2 return the first key in order that begins with the text. "Smith" matches
// both "Smith Co" and "Smithers", and gives record 2 because the blank sorts below 'e'. "B" finds
// nothing even though "Smith Co" follows it.
TEST_F(ReadTest, PrefixReadsFindTheFirstKeyThatBeginsWithTheText) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"1", "Smithers"}, {"2", "Smith Co"}, {"3", "Smyth"}, {"4", "Adams"}});
  const ExactCase cases[] = {
      {"Smith", ISAM_OK, "2"},  // a blank sorts below every letter
      {"Smithe", ISAM_OK, "1"},  {"Smithers", ISAM_OK, "1"},        {"Sm", ISAM_OK, "2"},
      {"A", ISAM_OK, "4"},       {"Smithersx", ISAM_NOT_FOUND, ""}, {"Z", ISAM_NOT_FOUND, ""},
      {"B", ISAM_NOT_FOUND, ""}, {"~", ISAM_NOT_FOUND, ""},
  };
  for (const ExactCase& c : cases) {
    std::fill(record_.begin(), record_.end(), 0);
    EXPECT_EQ(READFIRSTISAM(&handle_, 2, c.key, record_.data()), c.status) << c.key;
    EXPECT_EQ(Key1(record_), c.found) << c.key;
  }
}

// An empty prefix only positions. The 0xAB-filled buffer stays unwritten and current_record stays
// 0. The next read then gives "1", the lowest key, though it was stored second.
TEST_F(ReadTest, EmptyPrefixPositionsBeforeTheFirstKeyWithoutReading) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"2", "b"}, {"1", "c"}, {"3", "a"}});
  Bytes untouched(kRecordSize, 0xAB);
  ASSERT_EQ(READFIRSTISAM(&handle_, 1, "", untouched.data()), ISAM_OK);
  EXPECT_EQ(untouched, Bytes(kRecordSize, 0xAB));
  EXPECT_EQ(handle_.current_record, 0);
  ASSERT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_OK);
  EXPECT_EQ(Key1(record_), "1");
}

// Records are stored out of key order, so the order of reading comes from the key alone.
TEST_F(ReadTest, SequentialReadsRunToTheEndThenStartAgain) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"2", "b"}, {"1", "c"}, {"3", "a"}});
  // A failed exact read leaves the position before the first key.
  ASSERT_EQ(READISAM(&handle_, 1, "9", record_.data()), ISAM_NOT_FOUND);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_OK);
    seen.push_back(Key1(record_));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
  // The fourth next read reports end of file and clears current_record. The fifth starts again at
  // the lowest key.
  EXPECT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_END_OF_FILE);
  EXPECT_EQ(handle_.current_record, 0);
  ASSERT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_OK);
  EXPECT_EQ(Key1(record_), "1");
}

// Key 1 and key 2 keep separate positions. Key 1 stands at "1" and its next is "2". Key 2 stands
// at "a" (record "3"), then reads "b" (record "2") and "c" (record "1"). Reading key 2 between the
// key 1 reads does not move key 1.
TEST_F(ReadTest, EachKeyKeepsItsOwnPosition) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"1", "c"}, {"2", "b"}, {"3", "a"}});
  ASSERT_EQ(READISAM(&handle_, 1, "1", record_.data()), ISAM_OK);
  ASSERT_EQ(READISAM(&handle_, 2, "a", record_.data()), ISAM_OK);
  ASSERT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_OK);
  EXPECT_EQ(Key1(record_), "2");
  ASSERT_EQ(READNEXTISAM(&handle_, 2, record_.data()), ISAM_OK);
  EXPECT_EQ(Key1(record_), "2");
  ASSERT_EQ(READNEXTISAM(&handle_, 2, record_.data()), ISAM_OK);
  EXPECT_EQ(Key1(record_), "1");
}

// The only valid key numbers here are 1 and 2. Each of 0, 3, -1 and 6 gets ISAM_INVALID_PATH from
// all three reads.
TEST_F(ReadTest, KeyNumberOutOfRangeChangesNothing) {
  CreateAndOpen(TwoKeyDefinition());
  StoreAll({{"1", "a"}, {"2", "b"}});
  ASSERT_EQ(READISAM(&handle_, 1, "2", record_.data()), ISAM_OK);
  // The copy is taken after a successful read, so there is a real position and current record to
  // lose. The memcmp then shows the handle's bytes are unchanged.
  const StoreHandle before = handle_;
  for (const int16_t number : {int16_t{0}, int16_t{3}, int16_t{-1}, int16_t{6}}) {
    EXPECT_EQ(READISAM(&handle_, number, "1", record_.data()), ISAM_INVALID_PATH);
    EXPECT_EQ(READFIRSTISAM(&handle_, number, "1", record_.data()), ISAM_INVALID_PATH);
    EXPECT_EQ(READNEXTISAM(&handle_, number, record_.data()), ISAM_INVALID_PATH);
  }
  EXPECT_EQ(std::memcmp(&before, &handle_, sizeof before), 0);
}

// Each store through handle_ is at once readable through a second handle, and a delete through
// that handle is at once missing from handle_.
TEST_F(ReadTest, TwoHandlesSeeEachOthersWritesAtOnce) {
  CreateAndOpen(TwoKeyDefinition());
  StoreHandle other{};
  ASSERT_EQ(OPENISAM(&other, base_.c_str()), ISAM_OK);
  for (int n = 0; n < 200; ++n) {
    // Since 37 and 200 share no factor, (n * 37) % 200 visits 0..199 once each in scattered order.
    // For example, n = 6 gives 222 % 200 = 22, so key "1022".
    const std::string key = std::to_string(1000 + (n * 37) % 200);
    ASSERT_EQ(Store(key, "v" + key), ISAM_OK);
    ASSERT_EQ(READISAM(&other, 1, key.c_str(), record_.data()), ISAM_OK) << key;
  }
  // The full record is passed to the delete. "1100" was stored with key 2 "v1100".
  Bytes record = MakeRecord("1100", "v1100");
  ASSERT_EQ(DELETEISAM(&other, record.data()), ISAM_OK);
  EXPECT_EQ(READISAM(&handle_, 1, "1100", record_.data()), ISAM_NOT_FOUND);
  CLOSEISAM(&other);
}

// The remembered block guesses must never hide what another process wrote,
// even when it made the store afresh.
TEST_F(ReadTest, AnotherProcessesWritesAreSeen) {
  CreateAndOpen(TwoKeyDefinition());
  for (int n = 0; n < 300; ++n)
    ASSERT_EQ(Store(std::to_string(5000 + n), "a" + std::to_string(n)), ISAM_OK);
  // Reads spread over the keys, so handle_ has looked at many blocks before the child rewrites the
  // files.
  for (int n = 0; n < 300; n += 7) {
    ASSERT_EQ(READISAM(&handle_, 1, std::to_string(5000 + n).c_str(), record_.data()), ISAM_OK);
  }
  // The child creates the store again at the same base and stores keys "5299x" down to "5000x".
  // The later checks expect none of the old keys, so this create must leave the old records gone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const StoreDefinition definition = TwoKeyDefinition();
    StoreHandle fresh{};
    bool ok = CREATEISAM(base_.c_str(), &definition) == ISAM_OK &&
              OPENISAM(&fresh, base_.c_str()) == ISAM_OK;
    for (int n = 0; ok && n < 300; ++n) {
      const Bytes record = MakeRecord(std::to_string(5299 - n) + "x", "b" + std::to_string(n));
      ok = STOREISAM(&fresh, record.data()) == ISAM_OK;
    }
    // _exit ends the child without going on into the rest of the test or its TearDown, which would
    // remove the directory. The exit code is the child's only result.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // handle_ was opened before the child rewrote the files, yet every old key is now missing and
  // every "x" key is found.
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(READISAM(&handle_, 1, std::to_string(5000 + n).c_str(), record_.data()),
              ISAM_NOT_FOUND);
    const std::string moved = std::to_string(5000 + n) + "x";
    ASSERT_EQ(READISAM(&handle_, 1, moved.c_str(), record_.data()), ISAM_OK) << moved;
    EXPECT_EQ(Key1(record_), moved);
  }
  // Exactly 300 key 1 entries show that no stale entry from the first store is left.
  EXPECT_EQ(ScanKeys(1, 0).size(), 300u);
}

// A sequential read that goes on after a store, delete or modify made
// between two of its calls: through the walking handle itself, another
// handle, or another process. The walk stands on "0380", the last key but one
// of block 0 (keys 0010 to 0390); block 1 holds 0400 to 0600.
enum class Writer { kSameHandle, kOtherHandle, kOtherProcess };
enum class Change { kStore, kDelete, kModify };

// One mid-walk case. The name becomes the test name, and rest lists every key the walk must still
// read, in order.
struct MidWalkCase {
  const char* name;
  Writer writer;
  Change change;
  const char* key;
  std::vector<std::string> rest;  // keys the walk reads from there to its end
};

// Prints only the case name when the test framework shows a parameter.
void PrintTo(const MidWalkCase& c, std::ostream* os) {
  *os << c.name;
}

// Four-digit keys from first to last in steps of 10, leaving out the numbers in skip.
// KeysFrom(380, 400) gives "0380", "0390", "0400". KeysFrom(10, 600, {390}) gives 59 keys.
std::vector<std::string> KeysFrom(int first, int last, std::vector<int> skip = {}) {
  std::vector<std::string> keys;
  for (int n = first; n <= last; n += 10) {
    if (std::find(skip.begin(), skip.end(), n) == skip.end()) {
      char key[8];
      std::snprintf(key, sizeof key, "%04d", n % 10000);
      keys.emplace_back(key);
    }
  }
  return keys;
}

// Takes a by value and returns it with b appended.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MidWalkTest : public ReadTest, public ::testing::WithParamInterface<MidWalkCase> {
 protected:
  // Makes the change through a handle of this process.
  static int16_t Apply(StoreHandle* writer, Change change, const std::string& key) {
    // Key 2 is "v" plus the key, as at first store. A modify differs only in its payload byte 'q',
    // so the walk can tell modified records apart.
    Bytes record = MakeRecord(key, "v" + key, change == Change::kModify ? 'q' : 'p');
    switch (change) {
      case Change::kStore:
        return STOREISAM(writer, record.data());
      case Change::kDelete:
        return DELETEISAM(writer, record.data());
      case Change::kModify: {
        Bytes found(kRecordSize);
        // The exact read makes the record current on this handle before MODIFYISAM. A failed
        // read's status is returned instead.
        const int16_t status = READISAM(writer, 1, key.c_str(), found.data());
        return status != ISAM_OK ? status : MODIFYISAM(writer, record.data());
      }
    }
    // Reached only for a value outside the three enumerators.
    return -1;
  }
};

TEST_P(MidWalkTest, TheWalkGoesOnOverWhatTheFileHoldsNow) {
  const MidWalkCase& c = GetParam();
  CreateAndOpen(TwoKeyDefinition());
  // Sixty keys, "0010" to "0600".
  for (const std::string& key : KeysFrom(10, 600))
    ASSERT_EQ(Store(key, "v" + key), ISAM_OK);
  ASSERT_EQ(READFIRSTISAM(&handle_, 1, "", record_.data()), ISAM_OK);
  for (const std::string& key : KeysFrom(10, 380)) {
    ASSERT_EQ(READNEXTISAM(&handle_, 1, record_.data()), ISAM_OK);
    ASSERT_EQ(Key1(record_), key);
  }
  ASSERT_EQ(handle_.key_paths[0].current_block, 0);
  // The walk has read 38 keys, so "0380", the 38th, stands at entry 38 of block 0. The case
  // table's expectations rest on this position.
  ASSERT_EQ(handle_.key_paths[0].current_entry, 38);

  switch (c.writer) {
    case Writer::kSameHandle:
      // The own modify includes the exact read of its key. That read moves the walk's position to
      // "0390", so the walk resumes after it.
      ASSERT_EQ(Apply(&handle_, c.change, c.key), ISAM_OK);
      break;
    case Writer::kOtherHandle: {
      StoreHandle other{};
      ASSERT_EQ(OPENISAM(&other, base_.c_str()), ISAM_OK);
      ASSERT_EQ(Apply(&other, c.change, c.key), ISAM_OK);
      CLOSEISAM(&other);
      break;
    }
    case Writer::kOtherProcess: {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        StoreHandle other{};
        const bool ok =
            OPENISAM(&other, base_.c_str()) == ISAM_OK && Apply(&other, c.change, c.key) == ISAM_OK;
        _exit(ok ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_EQ(WEXITSTATUS(status), 0);
      break;
    }
  }

  std::vector<std::string> rest;
  int16_t status;
  // Sixty keys is the most a correct walk can read. The cap of 100 stops a walk that loops.
  while ((status = READNEXTISAM(&handle_, 1, record_.data())) == ISAM_OK && rest.size() < 100) {
    rest.push_back(Key1(record_));
    // A modified record is read as it is now, not as it was.
    const char payload = c.change == Change::kModify && rest.back() == c.key ? 'q' : 'p';
    EXPECT_EQ(record_, MakeRecord(rest.back(), "v" + rest.back(), payload)) << rest.back();
  }
  // The walk must end with end of file, not with another error or the cap.
  EXPECT_EQ(status, ISAM_END_OF_FILE);
  // Trace for another handle deleting "0100": later keys each move down one entry, so entry 38 now
  // holds "0390". The next read then passes the block's end to "0400", and "0390" is skipped.
  EXPECT_EQ(rest, c.rest);
}

// Another writer leaves the walk's position (block, entry) as it was, so the
// walk reads on from whatever that entry holds now; the walking handle's own
// store moves the position to the new key and its delete back before the
// first key.
INSTANTIATE_TEST_SUITE_P(
    Changes, MidWalkTest,
    ::testing::ValuesIn(std::vector<MidWalkCase>{
        {"OwnStoreBeforeTheNextKey", Writer::kSameHandle, Change::kStore, "0385",
         KeysFrom(390, 600)},
        {"OwnStoreInTheNextBlock", Writer::kSameHandle, Change::kStore, "0395", KeysFrom(400, 600)},
        {"OwnDeleteOfTheNextKey", Writer::kSameHandle, Change::kDelete, "0390",
         KeysFrom(10, 600, {390})},
        {"OwnModifyOfTheNextKey", Writer::kSameHandle, Change::kModify, "0390", KeysFrom(400, 600)},
        {"StoreBeforeTheNextKey", Writer::kOtherHandle, Change::kStore, "0385",
         Join({"0385"}, KeysFrom(390, 600))},
        {"StoreInTheNextBlock", Writer::kOtherHandle, Change::kStore, "0395",
         Join(KeysFrom(390, 390), Join({"0395"}, KeysFrom(400, 600)))},
        {"StoreFurtherOn", Writer::kOtherHandle, Change::kStore, "0405",
         Join(KeysFrom(390, 400), Join({"0405"}, KeysFrom(410, 600)))},
        {"DeleteOfTheNextKey", Writer::kOtherHandle, Change::kDelete, "0390", KeysFrom(400, 600)},
        {"DeleteOfTheCurrentKey", Writer::kOtherHandle, Change::kDelete, "0380",
         KeysFrom(400, 600)},
        {"DeleteOfAnEarlierKey", Writer::kOtherHandle, Change::kDelete, "0100", KeysFrom(400, 600)},
        {"ModifyOfTheNextKey", Writer::kOtherHandle, Change::kModify, "0390", KeysFrom(390, 600)},
        {"ProcessStoreBeforeTheNextKey", Writer::kOtherProcess, Change::kStore, "0385",
         Join({"0385"}, KeysFrom(390, 600))},
        {"ProcessDeleteOfTheNextKey", Writer::kOtherProcess, Change::kDelete, "0390",
         KeysFrom(400, 600)},
        {"ProcessModifyOfTheNextKey", Writer::kOtherProcess, Change::kModify, "0390",
         KeysFrom(390, 600)},
    }),
    [](const ::testing::TestParamInfo<MidWalkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quendex_test
