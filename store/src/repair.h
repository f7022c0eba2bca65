// Repairing a store after a crash: the data file is the truth and the key
// files an index of it, so every key file is built afresh from the records.
#ifndef QUENDEX_REPAIR_H
#define QUENDEX_REPAIR_H

#include <cstdint>
#include <string>
#include <vector>

namespace quendex {

// A slot that a call cut short may have been writing: a record that not every
// key named, a delete cut short while marking it, or a record only partly
// written at the end.
struct SlotInDoubt {
  enum class Outcome { kKept, kMarkedDeleted, kCutOff };
  int32_t slot = 0;
  std::vector<std::string> keys;  // the record's key texts, key 1 first
  Outcome outcome = Outcome::kKept;
  std::string why;
};

struct RepairReport {
  std::vector<std::string> changes;   // what was changed, one line each
  std::vector<SlotInDoubt> in_doubt;  // slots the user should look at
  std::vector<std::string> backups;   // the copies of the old files
  std::vector<std::string> problems;  // what verify still finds afterwards
  bool changed = false;               // false when the store was sound already
};

// Repairs the store base_name: copies its files to "<file>.bak" beside them
// (the first free "<file>.N.bak" when that exists), cuts the data file back to
// whole records and the end marker, marks deleted each slot in doubt that
// cannot be kept whole, and builds every key file afresh from the records. A
// sound store is left untouched. Returns false with a message when the store
// cannot be read, backed up or written.
bool RepairStore(const std::string& base_name, RepairReport* report, std::string* error);

// One line per slot in doubt, as the quendex tool prints it:
//   in doubt: slot 12, keys "0001234" "Smith": kept whole (why)
std::string DescribeInDoubt(const SlotInDoubt& slot);

}  // namespace quendex

#endif  // QUENDEX_REPAIR_H
