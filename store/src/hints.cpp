#include "hints.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace quendex {
namespace {

// Caps the memory a long-running process spends on guesses.
constexpr size_t kMaxFiles = 64;

struct FileHints {
  std::set<std::pair<std::string, int32_t>, std::less<>> by_high;
  std::unordered_map<int32_t, std::string> high_of;
};

struct HintTable {
  std::mutex mutex;
  std::map<std::pair<uint64_t, uint64_t>, FileHints> files;
  // The identity of each key file descriptor an open handle holds, so that a
  // call needs no file status to find its guesses. A stale identity costs
  // only a wrong guess, which the block read rejects.
  std::unordered_map<int, FileIdentity> descriptors;
};

HintTable& Table() {
  static HintTable table;
  return table;
}

std::pair<uint64_t, uint64_t> KeyOf(const FileIdentity& file) {
  return {file.device, file.inode};
}

}  // namespace

FileIdentity StatIdentity(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0)
    return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true};
}

FileIdentity IdentifyFile(int fd) {
  HintTable& table = Table();
  {
    std::lock_guard lock(table.mutex);
    const auto found = table.descriptors.find(fd);
    if (found != table.descriptors.end())
      return found->second;
  }
  return RememberDescriptor(fd);
}

FileIdentity RememberDescriptor(int fd) {
  const FileIdentity identity = StatIdentity(fd);
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (identity.known) {
    table.descriptors[fd] = identity;
  } else {
    table.descriptors.erase(fd);
  }
  return identity;
}

void ForgetDescriptor(int fd) {
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.descriptors.erase(fd);
}

bool GuessBlock(const FileIdentity& file, std::string_view key, BlockGuess* guess) {
  if (!file.known)
    return false;
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.files.find(KeyOf(file));
  if (found == table.files.end())
    return false;
  const auto& by_high = found->second.by_high;
  auto at = by_high.lower_bound(std::make_pair(std::string(key), INT32_MIN));
  if (at == by_high.end())
    return false;
  guess->block = at->second;
  guess->previous = at == by_high.begin() ? -1 : std::prev(at)->second;
  return true;
}

void LearnBlock(const FileIdentity& file, int32_t block, const KeyBlock& data) {
  if (!file.known)
    return;
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.files.find(KeyOf(file));
  if (found == table.files.end()) {
    if (table.files.size() >= kMaxFiles)
      table.files.clear();
    found = table.files.emplace(KeyOf(file), FileHints{}).first;
  }
  FileHints& hints = found->second;
  const auto old = hints.high_of.find(block);
  if (old != hints.high_of.end()) {
    if (data.has_range() && old->second == data.high_key())
      return;
    hints.by_high.erase(std::make_pair(old->second, block));
    hints.high_of.erase(old);
  }
  if (!data.has_range())
    return;
  std::string high(data.high_key());
  hints.by_high.emplace(high, block);
  hints.high_of.emplace(block, std::move(high));
}

void ForgetFile(const FileIdentity& file) {
  if (!file.known)
    return;
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.files.erase(KeyOf(file));
}

}  // namespace quendex
