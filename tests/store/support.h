// Shared fixtures of the store's tests: a scratch directory, records with two
// keys, and a file layer that fails on request.
#ifndef QUENDEX_TESTS_SUPPORT_H
#define QUENDEX_TESTS_SUPPORT_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <quendex.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_layer.h"

namespace quendex_test {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);

// The layout most tests use: 40-byte records, key 1 a 10-byte field at 0,
// key 2 a 20-byte field at 12, both unique.
constexpr int kRecordSize = 40;
StoreDefinition TwoKeyDefinition(int16_t duplicates2 = 0);
// A record with the two key texts; the rest of it is filled with payload.
Bytes MakeRecord(const std::string& key1, const std::string& key2, char payload = 'p');
std::string Key1(const Bytes& record);

// A store in a fresh scratch directory, created and opened on each test.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Base(const std::string& name = "Store") const;
  // Creates the store and opens handle on it.
  void CreateAndOpen(const StoreDefinition& definition);
  int16_t Store(const std::string& key1, const std::string& key2, char payload = 'p');
  // The keys of key_number read with READFIRSTISAM("") and READNEXTISAM to the end.
  std::vector<std::string> ScanKeys(int16_t key_number, int16_t key_offset_in_record);
  // Problems the verifier finds in the store at base.
  std::vector<std::string> Verify(const std::string& base);

  std::filesystem::path dir_;
  std::string base_;
  StoreHandle handle_{};
};

// Passes every call to the operating system's layer, except the ones it is
// told to fail: the nth call of one kind fails (open returns -1, read and
// write transfer nothing, size returns -1).
class FaultyFiles final : public quendex::FileLayer {
 public:
  enum class Op { kOpen, kRead, kWrite, kSize };
  FaultyFiles();
  ~FaultyFiles() override;
  // Fails the nth call (1 = the next one) of op, and with sticky every one after it.
  void FailAt(Op op, int nth, bool sticky = false);
  // Fails calls of op whose path (for opens) ends with suffix.
  void FailOpenOf(const std::string& suffix) { fail_suffix_ = suffix; }
  // Fails every read (or write) on one descriptor.
  void FailReadsOn(int fd) { fail_read_fd_ = fd; }
  void FailWritesOn(int fd) { fail_write_fd_ = fd; }
  int calls(Op op) const { return calls_[static_cast<int>(op)]; }
  void Reset();

  int Open(const std::string& path, quendex::OpenMode mode) override;
  int64_t ReadAt(int fd, void* buffer, size_t size, int64_t offset) override;
  int64_t WriteAt(int fd, const void* buffer, size_t size, int64_t offset) override;
  int64_t Size(int fd) override;
  bool Truncate(int fd, int64_t length) override;
  bool Close(int fd) override;

 private:
  bool ShouldFail(Op op);
  int calls_[4] = {};
  int fail_at_[4] = {};
  bool sticky_[4] = {};
  std::string fail_suffix_;
  int fail_read_fd_ = -1;
  int fail_write_fd_ = -1;
  quendex::FileLayer* previous_;
};

}  // namespace quendex_test

#endif  // QUENDEX_TESTS_SUPPORT_H
