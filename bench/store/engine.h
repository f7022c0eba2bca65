// One interface over the three stores under test, so every phase runs the
// same loop against each of them.
#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dataset.h"

namespace bench {

// Follows a full ordered scan and checks that keys strictly ascend, so a scan
// that skips, repeats or misorders records cannot pass as fast. With a set of
// removed numbers it also catches a record that should be gone.
class ScanCheck {
 public:
  explicit ScanCheck(int key, const std::vector<bool>* removed = nullptr)
      : offset_(key == 1 ? kKey1Offset : kKey2Offset),
        length_(key == 1 ? kKey1Length : kKey2Length),
        removed_(removed) {}

  void see(const Record& record) {
    const char* key = record.bytes.data() + offset_;
    if (count_ > 0 && std::memcmp(previous_, key, length_) >= 0)
      sound_ = false;
    std::memcpy(previous_, key, length_);
    if (removed_ != nullptr) {
      const auto number = static_cast<std::size_t>(record.number());
      if (number >= removed_->size() || (*removed_)[number])
        sound_ = false;
    }
    ++count_;
  }
  std::size_t count() const { return count_; }
  // False when keys did not strictly ascend or a removed record showed up.
  bool sound() const { return sound_; }

 private:
  std::size_t offset_;
  std::size_t length_;
  const std::vector<bool>* removed_;
  std::size_t count_ = 0;
  bool sound_ = true;
  char previous_[kKey2Length] = {};
};

// Every operation returns true on success; on failure error() says why.
class Engine {
 public:
  virtual ~Engine() = default;

  virtual std::string_view name() const = 0;
  // Makes an empty store in dir (which exists and is empty) and opens it.
  virtual bool create(const std::filesystem::path& dir) = 0;
  // Opens the store that create() made in dir.
  virtual bool open(const std::filesystem::path& dir) = 0;
  virtual void close() = 0;

  virtual bool insert(const Record& record) = 0;
  // Exact read on key 1 (key == 1) or key 2 (key == 2) into out.
  virtual bool read(int key, const char* text, Record& out) = 0;
  // The record with the lowest key 2 that begins with prefix.
  virtual bool read_prefix(std::string_view prefix, Record& out) = 0;
  // Visits every record in the order of the given key.
  virtual bool scan(int key, ScanCheck& check) = 0;
  // Replaces the record that has record's key 1 by record.
  virtual bool modify(const Record& record) = 0;
  // Removes the record with record's keys.
  virtual bool remove(const Record& record) = 0;

  const std::string& error() const { return error_; }

 protected:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

 private:
  std::string error_;
};

std::unique_ptr<Engine> make_quendex_engine();
std::unique_ptr<Engine> make_sqlite_engine();
std::unique_ptr<Engine> make_lmdb_engine();

}  // namespace bench
