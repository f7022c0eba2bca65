/*
 * Shared helpers for the store tests: whole-file reads and writes, a two-key store definition,
 * record building, and a fixture that gives each test its own temporary directory and handle.
 * SetUp fills dir_ and base_, which Base, CreateAndOpen, Store and Verify then use, and TearDown
 * closes handle_ and deletes the directory. FaultyFiles replaces the store's file layer while it
 * lives and restores the previous one when destroyed. It passes each call to SystemFiles unless a
 * failure it was given is due.
 */
#include "support.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "store_image.h"

namespace quendex_test {

// A missing file reads as empty bytes, since the stream yields nothing.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so empty bytes leave an empty file and a shorter image replaces a longer one.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Key 1 covers bytes 0..9 and allows no duplicates. Key 2 covers bytes 12..31 and allows
// duplicates as the argument says.
StoreDefinition TwoKeyDefinition(int16_t duplicates2) {
  StoreDefinition definition{};
  definition.record_size = kRecordSize;
  definition.key_count = 2;
  definition.keys[0] = {0, 10, 0};
  definition.keys[1] = {12, 20, duplicates2};
  return definition;
}

// Every byte starts as payload, then both key fields are zeroed and filled, cut to 10 and 20
// bytes. "K100" becomes "K100" and six zero bytes. Bytes 10, 11 and those from 32 on keep the
// payload.
Bytes MakeRecord(const std::string& key1, const std::string& key2, char payload) {
  Bytes record(kRecordSize, static_cast<uint8_t>(payload));
  std::memset(record.data(), 0, 10);
  std::memcpy(record.data(), key1.data(), std::min<size_t>(key1.size(), 10));
  std::memset(record.data() + 12, 0, 20);
  std::memcpy(record.data() + 12, key2.data(), std::min<size_t>(key2.size(), 20));
  return record;
}

// strnlen stops at 10, so a full 10-byte key with no terminator still reads.
std::string Key1(const Bytes& record) {
  return std::string(reinterpret_cast<const char*>(record.data()),
                     strnlen(reinterpret_cast<const char*>(record.data()), 10));
}

// Parameterized test names contain '/', which would make a subdirectory. The process id keeps
// concurrent runs apart, and remove_all clears anything a crashed earlier run left.
void StoreTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/')
      c = '_';
  }
  dir_ = std::filesystem::temp_directory_path() /
         ("quendex-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  base_ = Base();
}

void StoreTest::TearDown() {
  CLOSEISAM(&handle_);
  std::filesystem::remove_all(dir_);
}

std::string StoreTest::Base(const std::string& name) const {
  return (dir_ / name).string();
}

void StoreTest::CreateAndOpen(const StoreDefinition& definition) {
  ASSERT_EQ(CREATEISAM(base_.c_str(), &definition), ISAM_OK);
  ASSERT_EQ(OPENISAM(&handle_, base_.c_str()), ISAM_OK);
}

int16_t StoreTest::Store(const std::string& key1, const std::string& key2, char payload) {
  const Bytes record = MakeRecord(key1, key2, payload);
  return STOREISAM(&handle_, record.data());
}

std::vector<std::string> StoreTest::ScanKeys(int16_t key_number, int16_t key_offset) {
  std::vector<std::string> keys;
  Bytes record(handle_.definition.record_size);
  // An empty prefix positions before the first key, so the loop collects every key in order. The
  // million cap stops a looping chain.
  EXPECT_EQ(READFIRSTISAM(&handle_, key_number, "", record.data()), ISAM_OK);
  int16_t status;
  while ((status = READNEXTISAM(&handle_, key_number, record.data())) == ISAM_OK) {
    keys.emplace_back(reinterpret_cast<const char*>(record.data()) + key_offset);
    if (keys.size() > 1000000)
      break;
  }
  EXPECT_EQ(status, ISAM_END_OF_FILE);
  return keys;
}

// A store that fails to load gives a one-element list holding the error, so callers treat it like
// a failed check.
std::vector<std::string> StoreTest::Verify(const std::string& base) {
  quendex::StoreImage image;
  std::string error;
  if (!quendex::LoadStore(base, &image, &error))
    return {error};
  return quendex::VerifyStore(image);
}

FaultyFiles::FaultyFiles() : previous_(quendex::SetFileLayer(this)) {}

FaultyFiles::~FaultyFiles() {
  quendex::SetFileLayer(previous_);
}

// Counts from now: with 5 calls so far and nth 2, the 7th call fails. If sticky, every later call
// fails too.
void FaultyFiles::FailAt(Op op, int nth, bool sticky) {
  const int i = static_cast<int>(op);
  fail_at_[i] = calls_[i] + nth;
  sticky_[i] = sticky;
}

// Clears the targets and name and fd failures, but leaves the call counts and sticky flags as they
// are.
void FaultyFiles::Reset() {
  for (int i = 0; i < 4; ++i)
    fail_at_[i] = 0;
  fail_suffix_.clear();
  fail_read_fd_ = -1;
  fail_write_fd_ = -1;
}

// Every call is counted, even with no failure set, so FailAt offsets stay exact.
bool FaultyFiles::ShouldFail(Op op) {
  const int i = static_cast<int>(op);
  ++calls_[i];
  if (fail_at_[i] == 0)
    return false;
  return sticky_[i] ? calls_[i] >= fail_at_[i] : calls_[i] == fail_at_[i];
}

int FaultyFiles::Open(const std::string& path, quendex::OpenMode mode) {
  // Fails only opens of existing files whose path ends with the suffix. ShouldFail is still called
  // first, so the open is counted.
  const bool by_name =
      !fail_suffix_.empty() && path.size() >= fail_suffix_.size() &&
      path.compare(path.size() - fail_suffix_.size(), fail_suffix_.size(), fail_suffix_) == 0 &&
      mode == quendex::OpenMode::kExisting;
  if (ShouldFail(Op::kOpen) || by_name)
    return -1;
  return quendex::SystemFiles().Open(path, mode);
}

int64_t FaultyFiles::ReadAt(int fd, void* buffer, size_t size, int64_t offset) {
  if (ShouldFail(Op::kRead) || fd == fail_read_fd_)
    return -1;
  return quendex::SystemFiles().ReadAt(fd, buffer, size, offset);
}

int64_t FaultyFiles::WriteAt(int fd, const void* buffer, size_t size, int64_t offset) {
  // A failed write reports 0 bytes written, not -1.
  if (ShouldFail(Op::kWrite) || fd == fail_write_fd_)
    return 0;
  return quendex::SystemFiles().WriteAt(fd, buffer, size, offset);
}

int64_t FaultyFiles::Size(int fd) {
  if (ShouldFail(Op::kSize))
    return -1;
  return quendex::SystemFiles().Size(fd);
}

// Truncate and Close are never made to fail.
bool FaultyFiles::Truncate(int fd, int64_t length) {
  return quendex::SystemFiles().Truncate(fd, length);
}

bool FaultyFiles::Close(int fd) {
  return quendex::SystemFiles().Close(fd);
}

}  // namespace quendex_test
