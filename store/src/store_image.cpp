/*
 * Loads a store's data file and each key file into memory as a StoreImage, then checks it.
 * LoadStore reads the header and definition, the whole slots that WholeSlots counts, and the end
 * marker. It then loads each key file block by block and follows the links from block 0 into a
 * chain. VerifyStore checks the data file's length and marker, then each key file's chain, block
 * ranges and entries, tallying which record each entry names. Last, it reads each live record back
 * through the library, but only when no earlier problem was found.
 */
#include "store_image.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "file_layer.h"
#include "store.h"

namespace quendex {
namespace {

// Holds one descriptor opened on an existing file and closes it when it goes out of scope, so
// every return path of the loaders closes it; copying is deleted so the descriptor is closed only
// once.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(Files().Open(path, OpenMode::kExisting)) {}
  ~OpenFile() {
    if (fd_ >= 0)
      Files().Close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A missing file, when missing_ok allows it, reads as one sound template block with chain {0}.
// Faults in the chain go into chain_error rather than the result, so only a failed open or size
// gives false.
bool LoadKeyFile(const std::string& path, KeyFileImage* image, std::string* error,
                 bool missing_ok) {
  OpenFile file(path);
  if (file.fd() < 0 && missing_ok) {
    image->missing = true;
    image->blocks.assign(1, TemplateBlock());
    image->sound.assign(1, true);
    image->chain.assign(1, 0);
    return true;
  }
  if (file.fd() < 0) {
    *error = "cannot open key file " + path;
    return false;
  }
  image->size = Files().Size(file.fd());
  if (image->size < 0) {
    *error = "cannot read key file " + path;
    return false;
  }
  // Rounds the length up to whole blocks, so a trailing partial block is kept and later read as
  // unsound; for example a length of two blocks and one byte gives count 3. An empty file counts
  // as one sound template block.
  const int64_t count = image->size == 0 ? 1 : (image->size + kBlockSize - 1) / kBlockSize;
  image->blocks.assign(count, TemplateBlock());
  image->sound.assign(count, image->size == 0);
  std::vector<uint8_t> bytes(kBlockSize);
  for (int64_t b = 0; image->size > 0 && b < count; ++b) {
    const int64_t got = Files().ReadAt(file.fd(), bytes.data(), kBlockSize, b * kBlockSize);
    // A short read or a block that does not decode leaves that entry as the template, marked
    // unsound.
    image->sound[b] = got == kBlockSize && DecodeBlock(bytes.data(), &image->blocks[b]);
  }
  std::vector<bool> seen(count, false);
  // Follows next links from block 0 until a link of 0, a link past the end, a block already seen,
  // or a malformed block; chain keeps the blocks reached, in order, including those before a
  // fault.
  for (int32_t b = 0;;) {
    if (b < 0 || b >= count) {
      image->chain_error = "a link names block " + std::to_string(b) + ", past the end";
      break;
    }
    if (seen[b]) {
      image->chain_error = "the chain of links loops back to block " + std::to_string(b);
      break;
    }
    if (!image->sound[b]) {
      image->chain_error = "block " + std::to_string(b) + " is malformed";
      break;
    }
    seen[b] = true;
    image->chain.push_back(b);
    if (image->blocks[b].next == 0)
      break;
    b = image->blocks[b].next;
  }
  return true;
}

using Problems = std::vector<std::string>;

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The order, range and sentinel rules of one block; at = its place in the chain.
void CheckBlock(const StoreImage& image, int k, size_t at, Problems* problems) {
  const KeyFileImage& file = image.keys[k];
  const int32_t b = file.chain[at];
  const KeyBlock& block = file.blocks[b];
  const bool last = at + 1 == file.chain.size();
  const bool unique = image.definition.keys[k].duplicates == 0;
  const std::string where = "key " + std::to_string(k + 1) + " block " + std::to_string(b);
  const int used = block.used();
  // Only the first block in the chain must have an empty low key.
  if (at == 0 && !block.low_key().empty())
    problems->push_back(where + ": first block's low key is not empty");
  // A block without a range must hold no keys, and no other rule is applied to it.
  if (!block.has_range()) {
    if (used > 0)
      problems->push_back(where + ": block without a range holds keys");
    return;
  }
  if (block.entries[0].text() != block.low_key()) {
    problems->push_back(where + ": sentinel entry does not carry the low key");
  }
  if (used == 0 || block.entries[used].text() != block.high_key()) {
    problems->push_back(where + ": last key is not the high key " + Quote(block.high_key()));
  }
  // The last block's high key must be the end sentinel, and its last entry must name record 0.
  if (last && (block.high_key() != kEndSentinel || used == 0 || block.entries[used].record != 0)) {
    problems->push_back(where + ": last block does not end with the sentinel \"~~~~~\"");
  }
  for (int i = 1; i <= used; ++i) {
    const std::string_view key = block.entries[i].text();
    const bool end_sentinel = last && i == used;
    if (!end_sentinel && !IsPlaceable(key)) {
      problems->push_back(where + ": key " + Quote(key) + " begins with \"~\" or above");
    }
    // A unique key must lie strictly above the low key, while one that allows duplicates may equal
    // it: with low key "M", an entry "M" is reported only for a unique key.
    const bool above_low = unique ? key > block.low_key() : key >= block.low_key();
    if (!above_low || key > block.high_key()) {
      problems->push_back(where + ": key " + Quote(key) + " lies outside the block's range");
    }
    if (i > 1) {
      const std::string_view before = block.entries[i - 1].text();
      // Unique keys must strictly increase, while duplicate keys need only not decrease, so "A"
      // followed by "A" passes only where duplicates are allowed.
      if (unique ? !(before < key) : before > key) {
        problems->push_back(where + ": keys " + Quote(before) + " and " + Quote(key) +
                            " are out of order");
      }
    }
  }
}

// Links, ranges and entries of key file k, and which record each key names.
void CheckKeyFile(const StoreImage& image, int k,
                  std::map<std::pair<int, int32_t>, int>* entries_per_record, Problems* problems) {
  const KeyFileImage& file = image.keys[k];
  const std::string name = "key " + std::to_string(k + 1);
  if (file.size % kBlockSize != 0)
    problems->push_back(name + ": file length is not whole blocks");
  if (!file.chain_error.empty())
    problems->push_back(name + ": " + file.chain_error);
  // Any block the chain does not reach is reported, including every block after a chain fault.
  std::set<int32_t> in_chain(file.chain.begin(), file.chain.end());
  for (size_t b = 0; b < file.blocks.size(); ++b) {
    if (!in_chain.count(static_cast<int32_t>(b))) {
      problems->push_back(name + ": block " + std::to_string(b) + " is not in the chain");
    }
  }
  std::string previous_high;
  bool any_range = false;
  for (size_t at = 0; at < file.chain.size(); ++at) {
    CheckBlock(image, k, at, problems);
    const KeyBlock& block = file.blocks[file.chain[at]];
    if (!block.has_range())
      continue;
    // Compares each ranged block's low key with the high key of the ranged block before it,
    // skipping blocks without a range; equal keys pass, so adjoining ranges may share a boundary.
    if (any_range && block.low_key() < previous_high) {
      problems->push_back(name + ": block " + std::to_string(file.chain[at]) +
                          " overlaps the range of the block before it");
    }
    any_range = true;
    previous_high = block.high_key();
    const bool last = at + 1 == file.chain.size();
    for (int i = 1, used = block.used(); i <= used; ++i) {
      // The last entry of the last block is the end sentinel, not a record's key, so it is neither
      // checked against the data nor tallied.
      if (last && i == used)
        break;
      const KeyEntry& entry = block.entries[i];
      const int32_t r = entry.record;
      if (r < 0 || r >= static_cast<int32_t>(image.slots.size())) {
        problems->push_back(name + ": key " + Quote(entry.text()) + " names record " +
                            std::to_string(r) + ", past the end of the data");
      } else if (image.deleted(r)) {
        problems->push_back(name + ": key " + Quote(entry.text()) + " names deleted record " +
                            std::to_string(r));
      } else if (KeyText(image.definition, k, image.slots[r].data()) != entry.text()) {
        problems->push_back(name + ": key " + Quote(entry.text()) + " names record " +
                            std::to_string(r) + ", whose key field differs");
      } else {
        // Only an entry that names a live slot whose key text matches is counted, under (key
        // index, slot); CheckReachable reports a count above 1 as more than one entry.
        ++(*entries_per_record)[{k, r}];
      }
    }
  }
}

// Every live record can be read back through each of its keys by the
// library's own exact and prefix reads.
// The reads are tried only on files whose structure is sound.
void CheckReachable(const StoreImage& image, const std::map<std::pair<int, int32_t>, int>& entries,
                    bool read_back, Problems* problems) {
  StoreHandle handle{};
  // If the open fails, the failure is noted and the reads are skipped, but entry counts are still
  // checked for every live record.
  if (read_back && OPENISAM(&handle, image.base_name.c_str()) != ISAM_OK) {
    problems->push_back("the store cannot be opened");
    read_back = false;
  }
  std::vector<uint8_t> buffer(image.definition.record_size);
  for (size_t r = 0; r < image.slots.size(); ++r) {
    if (image.deleted(static_cast<int32_t>(r)))
      continue;
    for (int k = 0; k < image.definition.key_count; ++k) {
      const std::string key(KeyText(image.definition, k, image.slots[r].data()));
      const std::string what = "record " + std::to_string(r) + " key " + std::to_string(k + 1);
      const auto count = entries.find({k, static_cast<int32_t>(r)});
      if (count == entries.end()) {
        problems->push_back(what + " " + Quote(key) + " has no key entry");
        continue;
      }
      if (count->second > 1)
        problems->push_back(what + " has more than one key entry");
      // The reads are tried only for unique keys, where a key text picks out a single record; with
      // duplicates, a read could land first on another slot with the same key.
      if (!read_back || image.definition.keys[k].duplicates != 0)
        continue;
      const auto number = static_cast<int16_t>(k + 1);
      // Each read must succeed and also leave handle.current_record on this very slot.
      if (READISAM(&handle, number, key.c_str(), buffer.data()) != ISAM_OK ||
          handle.current_record != static_cast<int32_t>(r)) {
        problems->push_back(what + " " + Quote(key) + " is not found by an exact read");
      }
      if (READFIRSTISAM(&handle, number, key.c_str(), buffer.data()) != ISAM_OK ||
          handle.current_record != static_cast<int32_t>(r)) {
        problems->push_back(what + " " + Quote(key) + " is not found by a prefix read");
      }
    }
  }
  if (read_back)
    CLOSEISAM(&handle);
}

}  // namespace

// Indexes slots with no bounds check, so record must be below slots.size().
bool StoreImage::deleted(int32_t record) const {
  return IsDeletedSlot(slots[record].data(), definition.record_size);
}

int64_t WholeSlots(const StoreDefinition& definition, int64_t size) {
  // Past the last whole slot there must be room for the end marker, except
  // that a record longer than the marker shows by its length that it was
  // written whole even where the marker after it was not.
  const int size_of_record = definition.record_size;
  // With records longer than the marker only the header is subtracted, so a last whole record is
  // counted even when its marker is partly written; otherwise the header and marker together are
  // subtracted first. The max with 0 keeps a file shorter than that from giving a negative count.
  const int64_t before = size_of_record > kEndMarkerSize ? kHeaderSize : kEmptyDataSize;
  return std::max<int64_t>(0, (size - before) / size_of_record);
}

bool LoadStore(const std::string& base_name, StoreImage* image, std::string* error,
               bool missing_keys_ok) {
  image->base_name = base_name;
  const std::string data_path = DataFileName(base_name.c_str());
  OpenFile data(data_path);
  if (data.fd() < 0) {
    *error = "cannot open data file " + data_path;
    return false;
  }
  uint8_t header[kHeaderSize];
  image->data_size = Files().Size(data.fd());
  if (Files().ReadAt(data.fd(), header, kHeaderSize, 0) != kHeaderSize) {
    *error = data_path + " is too short to hold a store header";
    return false;
  }
  image->definition = DecodeDefinition(header);
  if (CheckDefinition(image->definition) != ISAM_OK) {
    *error = data_path + " does not begin with a valid store definition";
    return false;
  }
  const int size = image->definition.record_size;
  // Only whole slots are loaded; any bytes past them are left for the repair to treat as a record
  // that was cut off.
  const int64_t slots = WholeSlots(image->definition, image->data_size);
  image->slots.assign(slots, std::vector<uint8_t>(size));
  for (int64_t r = 0; r < slots; ++r) {
    Files().ReadAt(data.fd(), image->slots[r].data(), size, kHeaderSize + r * size);
  }
  char marker[kEndMarkerSize] = {};
  // Tests the file's last bytes wherever the whole slots end, so end_marker alone does not show
  // that the marker sits right after them; repair compares data_size with the slot end separately.
  Files().ReadAt(data.fd(), marker, kEndMarkerSize, image->data_size - kEndMarkerSize);
  image->end_marker = std::memcmp(marker, kEndMarker, kEndMarkerSize) == 0;
  image->keys.resize(image->definition.key_count);
  // A key file that fails to load ends the load with its error, leaving the image partly filled.
  for (int k = 0; k < image->definition.key_count; ++k) {
    if (!LoadKeyFile(KeyFileName(base_name.c_str(), k), &image->keys[k], error, missing_keys_ok))
      return false;
  }
  return true;
}

std::vector<std::string> VerifyStore(const StoreImage& image) {
  Problems problems;
  const int size = image.definition.record_size;
  // Requires exactly the empty size plus whole records, which is stricter than WholeSlots, since
  // that count tolerates trailing bytes.
  if (image.data_size < kEmptyDataSize || (image.data_size - kEmptyDataSize) % size != 0) {
    problems.push_back("data file length " + std::to_string(image.data_size) +
                       " is not 40 plus whole records of " + std::to_string(size) + " bytes");
  }
  if (!image.end_marker)
    problems.push_back("data file does not end with \"/*EOF\"");
  std::map<std::pair<int, int32_t>, int> entries;
  for (int k = 0; k < image.definition.key_count; ++k)
    CheckKeyFile(image, k, &entries, &problems);
  // problems.empty() serves as the read_back flag, so any earlier problem, in the data file or in
  // any key file, turns off the read checks.
  CheckReachable(image, entries, problems.empty(), &problems);
  return problems;
}

}  // namespace quendex
