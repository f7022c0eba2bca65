#include "hints.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quendex {
namespace {

// Caps the memory a long-running process spends on guesses.
constexpr size_t kMaxFiles = 64;

// One known block: its high key, kept inline with its length so that a
// lookup walks one contiguous sorted array and compares without measuring.
struct Fence {
  char high[kKeyField];
  uint8_t length;
  int32_t block;
  std::string_view key() const { return std::string_view(high, length); }
};

// Fills a fence with the high key as SetKey stores it (cut to fit the field).
Fence MakeFence(std::string_view high, int32_t block) {
  Fence fence;
  SetKey(fence.high, high);
  fence.length = static_cast<uint8_t>(std::min<size_t>(high.size(), kKeyField - 1));
  fence.block = block;
  return fence;
}

bool FenceBefore(const Fence& a, const Fence& b) {
  const int order = a.key().compare(b.key());
  return order < 0 || (order == 0 && a.block < b.block);
}

struct FileHints {
  std::vector<Fence> fences;         // sorted by high key, then block
  std::vector<std::string> high_of;  // by block; empty = nothing known

  std::vector<Fence>::iterator Find(std::string_view high, int32_t block) {
    return std::lower_bound(fences.begin(), fences.end(), MakeFence(high, block), FenceBefore);
  }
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
  const std::vector<Fence>& fences = found->second.fences;
  const auto at = std::lower_bound(fences.begin(), fences.end(), key,
                                   [](const Fence& f, std::string_view k) { return f.key() < k; });
  if (at == fences.end())
    return false;
  guess->block = at->block;
  guess->previous = at == fences.begin() ? -1 : std::prev(at)->block;
  return true;
}

void LearnBlock(const FileIdentity& file, int32_t block, const KeyBlock& data) {
  if (!file.known || block < 0)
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
  const std::string_view high = data.has_range() ? data.high_key() : std::string_view();
  if (static_cast<size_t>(block) >= hints.high_of.size())
    hints.high_of.resize(block + 1);
  std::string& known = hints.high_of[block];
  if (known == high)
    return;
  if (!known.empty()) {
    const auto old = hints.Find(known, block);
    if (old != hints.fences.end() && old->key() == known && old->block == block) {
      hints.fences.erase(old);
    }
  }
  known = high;
  if (high.empty())
    return;
  const auto at = hints.Find(high, block);
  hints.fences.insert(at, MakeFence(high, block));
}

void ForgetFile(const FileIdentity& file) {
  if (!file.known)
    return;
  HintTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.files.erase(KeyOf(file));
}

}  // namespace quendex
