#include "repair.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "file_layer.h"
#include "hints.h"
#include "status.h"
#include "store.h"
#include "store_image.h"

namespace quendex {
namespace {

// What the repair does with each slot.
struct Plan {
  int64_t slots = 0;               // whole slots kept in the data file
  std::vector<bool> live;          // per kept slot: a record whose keys are entered
  std::vector<int32_t> to_delete;  // slots to mark deleted
  std::vector<SlotInDoubt> in_doubt;
};

std::vector<std::string> KeysOf(const StoreImage& image, const uint8_t* record) {
  std::vector<std::string> keys;
  for (int k = 0; k < image.definition.key_count; ++k)
    keys.emplace_back(KeyText(image.definition, k, record));
  return keys;
}

// For each key and slot: whether an entry of that key file, in any block that
// decodes, names the slot with the slot's own key text.
std::vector<std::vector<bool>> NamedSlots(const StoreImage& image) {
  const StoreDefinition& definition = image.definition;
  std::vector<std::vector<bool>> named(definition.key_count,
                                       std::vector<bool>(image.slots.size(), false));
  for (int k = 0; k < definition.key_count; ++k) {
    const KeyFileImage& file = image.keys[k];
    for (size_t b = 0; b < file.blocks.size(); ++b) {
      if (!file.sound[b])
        continue;
      const KeyBlock& block = file.blocks[b];
      for (int i = 1, used = block.used(); i <= used; ++i) {
        const KeyEntry& entry = block.entries[i];
        const int32_t r = entry.record;
        if (r >= 0 && static_cast<size_t>(r) < image.slots.size() && !image.deleted(r) &&
            KeyText(definition, k, image.slots[r].data()) == entry.text()) {
          named[k][r] = true;
        }
      }
    }
  }
  return named;
}

// A delete cut short while it marked the slot leaves the first bytes of the
// deletion marker over the record. Three of them are asked for, so that a
// record whose text merely begins with "*" is not taken for one.
bool MarkingCutShort(const uint8_t* slot, int size) {
  const int length = std::min(size, 3);
  return std::memcmp(slot, kDeletedMarker, length) == 0;
}

// Why a slot that not every key names cannot be kept whole; empty if it can.
std::string CannotKeep(const StoreImage& image, int32_t r) {
  const uint8_t* slot = image.slots[r].data();
  if (MarkingCutShort(slot, image.definition.record_size))
    return "a delete was cut short while it marked the slot";
  for (int k = 0; k < image.definition.key_count; ++k) {
    const std::string_view key = KeyText(image.definition, k, slot);
    if (!IsPlaceable(key))
      return "key " + std::to_string(k + 1) + " cannot be entered";
  }
  return "";
}

void Drop(const StoreImage& image, int32_t r, const std::string& why, Plan* plan) {
  plan->live[r] = false;
  plan->to_delete.push_back(r);
  plan->in_doubt.push_back(
      {r, KeysOf(image, image.slots[r].data()), SlotInDoubt::Outcome::kMarkedDeleted, why});
}

// Of live records sharing a unique key, keeps the one every key file names
// (the later slot among equals) and marks the others deleted.
void SettleUniqueKeys(const StoreImage& image, const std::vector<bool>& acknowledged, Plan* plan) {
  for (int k = 0; k < image.definition.key_count; ++k) {
    if (image.definition.keys[k].duplicates != 0)
      continue;
    std::map<std::string_view, int32_t> keeper;
    for (int32_t r = 0; r < static_cast<int32_t>(plan->slots); ++r) {
      if (!plan->live[r])
        continue;
      const std::string_view key = KeyText(image.definition, k, image.slots[r].data());
      const auto [at, first] = keeper.emplace(key, r);
      if (first)
        continue;
      // The later slot is kept, unless only the earlier one was on file.
      const int32_t other = at->second;
      const bool keep_other = acknowledged[other] && !acknowledged[r];
      const int32_t loser = keep_other ? r : other;
      at->second = keep_other ? other : r;
      Drop(image, loser,
           "its key " + std::to_string(k + 1) + " is also that of slot " +
               std::to_string(at->second),
           plan);
    }
  }
}

Plan MakePlan(const StoreImage& image) {
  Plan plan;
  plan.slots = static_cast<int64_t>(image.slots.size());
  plan.live.assign(image.slots.size(), false);
  const auto named = NamedSlots(image);
  std::vector<bool> acknowledged(image.slots.size(), false);
  for (int32_t r = 0; r < static_cast<int32_t>(plan.slots); ++r) {
    if (image.deleted(r))
      continue;
    plan.live[r] = true;
    acknowledged[r] = std::all_of(named.begin(), named.end(), [&](const auto& n) { return n[r]; });
    if (acknowledged[r])
      continue;
    if (const std::string why = CannotKeep(image, r); !why.empty()) {
      Drop(image, r, why, &plan);
    } else {
      plan.in_doubt.push_back({r, KeysOf(image, image.slots[r].data()), SlotInDoubt::Outcome::kKept,
                               "a store or a delete of it may have been cut short"});
    }
  }
  SettleUniqueKeys(image, acknowledged, &plan);
  // A kept record that lost to a duplicate is listed once, as marked deleted.
  for (auto at = plan.in_doubt.begin(); at != plan.in_doubt.end();) {
    const bool superseded = at->outcome == SlotInDoubt::Outcome::kKept && !plan.live[at->slot];
    at = superseded ? plan.in_doubt.erase(at) : at + 1;
  }
  return plan;
}

// The part of a record cut short at the end of the data file, if there is one.
void NoteCutOff(const StoreImage& image, int fd, Plan* plan) {
  const int size = image.definition.record_size;
  const int64_t at = SlotOffset(image.definition, static_cast<int32_t>(plan->slots));
  if (image.data_size <= at + kEndMarkerSize)
    return;
  std::vector<uint8_t> part(size, 0);
  const int64_t length = std::min<int64_t>(size, image.data_size - at);
  if (Files().ReadAt(fd, part.data(), length, at) != length)
    return;
  plan->in_doubt.push_back({static_cast<int32_t>(plan->slots), KeysOf(image, part.data()),
                            SlotInDoubt::Outcome::kCutOff, "only part of it had been written"});
}

bool BackUp(const StoreImage& image, RepairReport* report, std::string* error) {
  namespace fs = std::filesystem;
  std::vector<std::string> files = {DataFileName(image.base_name.c_str())};
  for (int k = 0; k < image.definition.key_count; ++k) {
    if (!image.keys[k].missing)
      files.push_back(KeyFileName(image.base_name.c_str(), k));
  }
  std::string suffix;
  for (int n = 0; suffix.empty(); ++n) {
    const std::string candidate = n == 0 ? ".bak" : "." + std::to_string(n) + ".bak";
    std::error_code ec;
    if (std::none_of(files.begin(), files.end(),
                     [&](const std::string& f) { return fs::exists(f + candidate, ec); })) {
      suffix = candidate;
    }
  }
  for (const std::string& file : files) {
    std::error_code ec;
    if (!fs::copy_file(file, file + suffix, fs::copy_options::none, ec)) {
      *error = "cannot copy " + file + " to " + file + suffix + ": " + ec.message();
      return false;
    }
    report->backups.push_back(file + suffix);
  }
  return true;
}

// Marks the planned slots deleted and cuts the file back to whole records and
// the end marker.
bool MendDataFile(const StoreImage& image, Plan* plan, RepairReport* report, std::string* error) {
  const std::string path = DataFileName(image.base_name.c_str());
  const int fd = Files().Open(path, OpenMode::kExisting);
  if (fd < 0) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  NoteCutOff(image, fd, plan);
  const int size = image.definition.record_size;
  std::vector<uint8_t> deleted(size, 0);
  std::memcpy(deleted.data(), kDeletedMarker, std::min(size, kDeletedMarkerSize));
  bool written = true;
  for (const int32_t r : plan->to_delete) {
    written = written &&
              Files().WriteAt(fd, deleted.data(), size, SlotOffset(image.definition, r)) == size;
  }
  const int64_t end = SlotOffset(image.definition, static_cast<int32_t>(plan->slots));
  if (image.data_size != end + kEndMarkerSize || !image.end_marker) {
    written = written && Files().WriteAt(fd, kEndMarker, kEndMarkerSize, end) == kEndMarkerSize &&
              Files().Truncate(fd, end + kEndMarkerSize);
    report->changes.push_back("data file: " + std::to_string(image.data_size) + " bytes cut to " +
                              std::to_string(end + kEndMarkerSize) + ", " +
                              std::to_string(plan->slots) + " whole records and the end marker");
  }
  Files().Close(fd);
  if (!written)
    *error = "cannot write " + path;
  return written;
}

// Enters every live record's key k, in key order and, among equal keys, in
// slot order, so that the one stored last stands first.
bool FillKeyFile(StoreHandle* handle, const StoreImage& image, const Plan& plan, int k,
                 RepairReport* report, std::string* error) {
  std::vector<std::pair<std::string_view, int32_t>> keys;
  for (int32_t r = 0; r < static_cast<int32_t>(plan.slots); ++r) {
    if (plan.live[r])
      keys.emplace_back(KeyText(image.definition, k, image.slots[r].data()), r);
  }
  std::sort(keys.begin(), keys.end());
  for (const auto& [key, r] : keys) {
    if (const int16_t status = InsertKey(handle, k, key, r); status != ISAM_OK) {
      *error = "cannot enter key " + std::to_string(k + 1) + " of slot " + std::to_string(r) +
               ": " + StatusText(status);
      return false;
    }
  }
  report->changes.push_back("key " + std::to_string(k + 1) + ": built afresh from the data file, " +
                            std::to_string(keys.size()) + " keys");
  return true;
}

bool RebuildKeyFiles(const StoreImage& image, const Plan& plan, RepairReport* report,
                     std::string* error) {
  const char* base = image.base_name.c_str();
  for (int k = 0; k < image.definition.key_count; ++k) {
    const int fd = Files().Open(KeyFileName(base, k), OpenMode::kCreate);
    if (fd < 0) {
      *error = "cannot write " + KeyFileName(base, k);
      return false;
    }
    // Guesses about the file's former blocks no longer hold.
    ForgetFile(StatIdentity(fd));
    Files().Close(fd);
  }
  StoreHandle handle{};
  if (const int16_t status = OPENISAM(&handle, base); status != ISAM_OK) {
    *error = std::string("cannot open the mended store: ") + StatusText(status);
    return false;
  }
  bool filled = true;
  for (int k = 0; k < image.definition.key_count && filled; ++k)
    filled = FillKeyFile(&handle, image, plan, k, report, error);
  CLOSEISAM(&handle);
  return filled;
}

std::string Quoted(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys)
    text += (text.empty() ? "\"" : " \"") + key + "\"";
  return text;
}

}  // namespace

std::string DescribeInDoubt(const SlotInDoubt& slot) {
  static constexpr const char* kOutcomes[] = {"kept whole", "marked deleted", "cut off"};
  return "in doubt: slot " + std::to_string(slot.slot) + ", keys " + Quoted(slot.keys) + ": " +
         kOutcomes[static_cast<int>(slot.outcome)] + " (" + slot.why + ")";
}

bool RepairStore(const std::string& base_name, RepairReport* report, std::string* error) {
  StoreImage image;
  if (!LoadStore(base_name, &image, error, /*missing_keys_ok=*/true))
    return false;
  const bool missing = std::any_of(image.keys.begin(), image.keys.end(),
                                   [](const KeyFileImage& file) { return file.missing; });
  if (!missing && VerifyStore(image).empty())
    return true;
  Plan plan = MakePlan(image);
  if (!BackUp(image, report, error))
    return false;
  report->changed = true;
  if (!MendDataFile(image, &plan, report, error) || !RebuildKeyFiles(image, plan, report, error)) {
    return false;
  }
  std::sort(plan.in_doubt.begin(), plan.in_doubt.end(),
            [](const SlotInDoubt& a, const SlotInDoubt& b) { return a.slot < b.slot; });
  report->in_doubt = std::move(plan.in_doubt);
  StoreImage mended;
  if (!LoadStore(base_name, &mended, error))
    return false;
  report->problems = VerifyStore(mended);
  return true;
}

}  // namespace quendex
