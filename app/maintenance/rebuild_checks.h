// Start New Year and the reorganisation: the checks data set rebuilt from its
// own data file, slot by slot, without ever risking the old one.
//
// The old data file is read whole; deleted slots are dropped, and for a new
// year so is every cleared item numbered above 0. Before anything is
// written, the old data set's files are kept in backups/ (backups.h).
// The kept items are then stored, in the order of their old slots, into a
// new store under temporary names beside the old one ("~temp" followed by
// the checks name), after a new ControlRecord that carries the old balance,
// item counter, next check number, next online-banking number and triggers
// flag. The new store is checked by reading it back through both keys:
// every item there once, byte for byte, and nothing else. Only then does it
// replace the old data set, through the journal of data_set_swap.h, so that
// a crash at any moment leaves the whole old or the whole new data set.
// Any failure before that point removes the temporary files and leaves the
// old data set as it was.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>

#include "core/records.h"
#include "maintenance/create_data_sets.h"

namespace vantrel {

enum class RebuildMode { new_year, reorganise };

// Where the rebuild reports: its progress lines, and a way to clear the
// window they are drawn into before the copy starts.
struct RebuildProgress {
  ProgressSink line;
  std::function<void()> clear = [] {};
};

struct RebuildReport {
  enum class Result {
    done,            // the new data set is in place
    unchanged,       // stopped; the old data set is as it was
    finish_at_start  // the new data set is committed but not all in place yet
  };
  Result result = Result::unchanged;
  std::string message;  // why it stopped, naming the file or the item
  std::string backup;   // folder of the copy of the old data set
  int kept = 0;         // items stored in the new data set, ControlRecord excepted
  bool had_control = false;
};

// Whether an item of the old data file goes into the new one (deleted slots
// and the ControlRecord are dealt with before this is asked).
bool KeepsItem(RebuildMode mode, const CheckRecord& item);

// Rebuilds the working account's checks data set; `now` dates the backup.
// On success the working account takes the new ControlRecord's balance and
// counters.
RebuildReport RebuildChecksData(RebuildMode mode, const RebuildProgress& progress, std::time_t now);

// Start-up's first step: finishes or undoes a rebuild that a crash
// interrupted (data_set_swap.h), before any data set is opened. When that
// cannot be done it says why in a message box and returns false; the
// program must then not open the data sets.
bool RecoverInterruptedRebuild(std::uintptr_t owner);

// The command: the rebuild with its lines drawn into the main window and a
// message box when it stops. `cleared` runs when the window is cleared
// before the copy starts, so a caller that keeps the lines drops the earlier
// ones.
void RebuildChecks(RebuildMode mode, const ProgressSink& progress,
                   const std::function<void()>& cleared = {});

}  // namespace vantrel
