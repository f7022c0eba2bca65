// Thousands of random calls on two keys, checked against an in-memory
// reference, with the verifier run after every batch.
#include <cstring>
#include <map>
#include <optional>
#include <random>

#include "support.h"

namespace quendex_test {
namespace {

// Several names are prefixes of others, "Baker" of "Baker Co" and "Smith" of "Smith Co" and
// "Smithers", so prefix reads must pick the lowest match.
constexpr const char* kPayees[] = {"Adams",    "Baker",    "Baker Co", "Carter", "Smith",
                                   "Smith Co", "Smithers", "Young",    "Zed",    "Ames"};

// Reference state: by_key1 holds each record's key 2 and payload letter, by_key2 maps back to key
// 1, and position tracks where READNEXTISAM on each path should resume.
struct Model {
  struct Row {
    std::string key2;
    char payload;
  };
  std::map<std::string, Row> by_key1;
  std::map<std::string, std::string> by_key2;  // key 2 -> key 1
  // Index 0 is key path 1 and index 1 is key path 2; empty means the next read returns the first
  // key.
  std::optional<std::string> position[2];      // key at each path's position; none = before first
};

class ModelTest : public StoreTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void RunBatch(int calls);
  void CheckScans();

  std::string RandomKey1() {
    char text[16];
    // Keys come from only 2500 values, for example 42 gives "00042", so random stores and deletes
    // often hit keys already on file.
    std::snprintf(text, sizeof text, "%05d", static_cast<int>(random_() % 2500));
    return text;
  }
  std::string Key2For(const std::string& key1) {
    std::string name = kPayees[random_() % std::size(kPayees)];
    // Padded to ten so key 2 is the payee then key 1, as in "Smith     00042"; each key 2 on file
    // therefore ends in its own key 1.
    name.resize(10, ' ');
    return name + key1;
  }
  // An existing key 1, or a random one when the store is empty.
  std::string SomeKey1() {
    if (model_.by_key1.empty())
      return RandomKey1();
    auto at = model_.by_key1.lower_bound(RandomKey1());
    // lower_bound gives the first key at or above the random one; past the end it wraps to the
    // first key.
    return at == model_.by_key1.end() ? model_.by_key1.begin()->first : at->first;
  }
  void ExpectRecord(const std::string& key1) {
    const Model::Row& row = model_.by_key1.at(key1);
    ASSERT_EQ(record_, MakeRecord(key1, row.key2, row.payload)) << key1;
  }

  void DoStore();
  void DoModify();
  void DoDelete();
  void DoExactRead();
  void DoPrefixRead();
  void DoNextRead();

  std::mt19937 random_;
  Model model_;
  Bytes record_ = Bytes(kRecordSize);
};

void ModelTest::DoStore() {
  const std::string key1 = random_() % 8 == 0 ? SomeKey1() : RandomKey1();
  std::string key2 = Key2For(key1);
  // Taking a key 2 already on file provokes a duplicate on key 2 alone.
  if (random_() % 8 == 0 && !model_.by_key2.empty())
    key2 = model_.by_key2.begin()->first;
  const char payload = static_cast<char>('a' + random_() % 26);
  const int16_t status = Store(key1, key2, payload);
  // Key 1 is checked before key 2; after a duplicate on key 2 the model expects path 1 to stand
  // before its first key, while after a duplicate on key 1 neither position changes.
  if (model_.by_key1.count(key1)) {
    ASSERT_EQ(status, ISAM_DUPLICATE_KEY) << key1;
  } else if (model_.by_key2.count(key2)) {
    ASSERT_EQ(status, ISAM_DUPLICATE_KEY) << key2;
    model_.position[0].reset();
  } else {
    ASSERT_EQ(status, ISAM_OK) << key1;
    model_.by_key1[key1] = {key2, payload};
    model_.by_key2[key2] = key1;
    model_.position[0] = key1;
    model_.position[1] = key2;
  }
}

void ModelTest::DoModify() {
  const std::string key1 = SomeKey1();
  if (READISAM(&handle_, 1, key1.c_str(), record_.data()) != ISAM_OK) {
    ASSERT_EQ(model_.by_key1.count(key1), 0u);
    model_.position[0].reset();
    return;
  }
  model_.position[0] = key1;
  Model::Row& row = model_.by_key1.at(key1);
  row.payload = static_cast<char>('A' + random_() % 26);
  // Both keys stay as they were and only the payload changes, to an upper-case letter so it
  // differs from any stored one.
  ASSERT_EQ(MODIFYISAM(&handle_, MakeRecord(key1, row.key2, row.payload).data()), ISAM_OK);
}

void ModelTest::DoDelete() {
  const std::string key1 = random_() % 4 == 0 ? RandomKey1() : SomeKey1();
  const auto found = model_.by_key1.find(key1);
  Bytes record =
      MakeRecord(key1, found == model_.by_key1.end() ? Key2For(key1) : found->second.key2);
  const int16_t status = DELETEISAM(&handle_, record.data());
  if (found == model_.by_key1.end()) {
    ASSERT_EQ(status, ISAM_DELETE_NOT_FOUND) << key1;
    return;
  }
  ASSERT_EQ(status, ISAM_OK) << key1;
  // Key 2 is erased first because erasing found invalidates the row it is read from.
  model_.by_key2.erase(found->second.key2);
  model_.by_key1.erase(found);
  model_.position[0].reset();
  model_.position[1].reset();
}

void ModelTest::DoExactRead() {
  const bool second = random_() % 2 == 1;
  std::string key1 = random_() % 2 ? SomeKey1() : RandomKey1();
  std::string key = key1;
  if (second) {
    const auto found = model_.by_key1.find(key1);
    // An absent key 1 gets a fresh key 2 ending in that absent key 1, so it matches nothing on
    // file.
    key = found == model_.by_key1.end() ? Key2For(key1) : found->second.key2;
  }
  const int16_t status = READISAM(&handle_, second ? 2 : 1, key.c_str(), record_.data());
  const bool on_file = second ? model_.by_key2.count(key) > 0 : model_.by_key1.count(key) > 0;
  ASSERT_EQ(status, on_file ? ISAM_OK : ISAM_NOT_FOUND) << key;
  if (on_file)
    ExpectRecord(key1);
  model_.position[second ? 1 : 0] = on_file ? std::optional(key) : std::nullopt;
}

void ModelTest::DoPrefixRead() {
  std::string prefix = kPayees[random_() % std::size(kPayees)];
  if (random_() % 3 == 0)
    prefix.resize(1 + random_() % prefix.size());
  if (random_() % 4 == 0) {
    prefix.resize(10, ' ');
    prefix += RandomKey1().substr(0, 2);
  }
  const int16_t status = READFIRSTISAM(&handle_, 2, prefix.c_str(), record_.data());
  const auto at = model_.by_key2.lower_bound(prefix);
  // A match only if the smallest key not below the prefix starts with it; "Smith" finds "Smith
  // …" before "Smith Co" because a space sorts below 'C'.
  const bool found = at != model_.by_key2.end() && at->first.compare(0, prefix.size(), prefix) == 0;
  // On an empty store READFIRSTISAM may answer end of file instead of not found.
  if (model_.by_key2.empty() && status == ISAM_END_OF_FILE) {
    model_.position[1].reset();
    return;
  }
  ASSERT_EQ(status, found ? ISAM_OK : ISAM_NOT_FOUND) << prefix;
  if (found)
    ExpectRecord(at->second);
  model_.position[1] = found ? std::optional(at->first) : std::nullopt;
}

void ModelTest::DoNextRead() {
  const int path = static_cast<int>(random_() % 2);
  const int16_t status = READNEXTISAM(&handle_, static_cast<int16_t>(path + 1), record_.data());
  std::optional<std::string> next;
  auto step = [&](const auto& map) {
    // upper_bound gives the first key strictly after the position.
    const auto at = model_.position[path] ? map.upper_bound(*model_.position[path]) : map.begin();
    if (at != map.end())
      next = at->first;
  };
  if (path == 0)
    step(model_.by_key1);
  else
    step(model_.by_key2);
  ASSERT_EQ(status, next ? ISAM_OK : ISAM_END_OF_FILE);
  if (next)
    ExpectRecord(path == 0 ? *next : model_.by_key2.at(*next));
  model_.position[path] = next;
}

void ModelTest::RunBatch(int calls) {
  // An ASSERT inside a helper only leaves the helper, so the loop checks for a fatal failure
  // itself.
  for (int i = 0; i < calls && !::testing::Test::HasFatalFailure(); ++i) {
    // 40% stores, 8% modifies, 18% deletes, 12% exact reads, 8% prefix reads and 14% next reads.
    const unsigned kind = random_() % 100;
    if (kind < 40)
      DoStore();
    else if (kind < 48)
      DoModify();
    else if (kind < 66)
      DoDelete();
    else if (kind < 78)
      DoExactRead();
    else if (kind < 86)
      DoPrefixRead();
    else
      DoNextRead();
  }
}

void ModelTest::CheckScans() {
  std::vector<std::string> keys1, keys2;
  for (const auto& [key1, row] : model_.by_key1)
    keys1.push_back(key1);
  for (const auto& [key2, key1] : model_.by_key2)
    keys2.push_back(key2);
  EXPECT_EQ(ScanKeys(1, 0), keys1);
  EXPECT_EQ(ScanKeys(2, 12), keys2);
  model_.position[0].reset();
  model_.position[1].reset();
}

TEST_P(ModelTest, AgreesWithTheReference) {
  SCOPED_TRACE("seed " + std::to_string(GetParam()));
  random_.seed(GetParam());
  CreateAndOpen(TwoKeyDefinition());
  for (int batch = 0; batch < 12; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    // 8 × 400 + 4 × 250 = 4200 calls per seed.
    RunBatch(batch < 8 ? 400 : 250);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto problems = Verify(base_);
    // front() is only reached when the list is not empty.
    ASSERT_TRUE(problems.empty()) << problems.front();
    CheckScans();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest, ::testing::Values(1u, 7u, 42u, 2026u, 90210u));

}  // namespace
}  // namespace quendex_test
