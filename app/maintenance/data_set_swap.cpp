#include "maintenance/data_set_swap.h"

#include <string_view>

#include "maintenance/backups.h"
#include "maintenance/file_ops.h"

namespace vantrel {
namespace {

constexpr const char kJournalNew[] = "~rebuild.jnl.new";
constexpr std::string_view kBuilding = "building";
constexpr std::string_view kSwapping = "swapping";

// The journal: its phase on the first line, the backup folder on the
// second, then each file as two lines, the temporary name and the final name.
std::vector<std::uint8_t> JournalText(std::string_view phase, const SwapPlan& plan) {
  std::string text(phase);
  text += '\n' + plan.backup + '\n';
  for (const FilePair& f : plan.files)
    text += f.temp + '\n' + f.final_name + '\n';
  return {text.begin(), text.end()};
}

bool ParseJournal(const std::vector<std::uint8_t>& bytes, std::string& phase, SwapPlan& plan) {
  std::vector<std::string> lines;
  std::string line;
  for (std::uint8_t c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty() || lines.size() < 4 || lines.size() % 2 != 0)
    return false;
  phase = lines[0];
  plan.backup = lines[1];
  for (std::size_t i = 2; i + 1 < lines.size(); i += 2)
    plan.files.push_back({lines[i], lines[i + 1]});
  return phase == kBuilding || phase == kSwapping;
}

// Writes the journal whole, or leaves the one before it in place.
bool WriteJournal(std::string_view phase, const SwapPlan& plan, std::string& error) {
  return WriteFileSynced(kJournalNew, JournalText(phase, plan), error) &&
         RenamePath(kJournalNew, kRebuildJournal, error) && SyncDirectory(".", error);
}

// Ending the journal need not reach the disk: a journal that comes back
// after a power cut finds its work done (no temporary file left to rename
// or remove) and is removed again.
bool EndJournal(std::string& error) {
  return RemovePath(kRebuildJournal, error) && RemovePath(kJournalNew, error);
}

bool RemoveTemporaries(const std::vector<FilePair>& files, std::string& error) {
  for (const FilePair& f : files) {
    if (!RemovePath(f.temp, error))
      return false;
  }
  return true;
}

// Renames every temporary file that is still there over its final name.
// Repeating it after an interruption finishes what is left.
bool RenameForward(const std::vector<FilePair>& files, std::string& error) {
  for (const FilePair& f : files) {
    if (PathExists(f.temp) && !RenamePath(f.temp, f.final_name, error))
      return false;
  }
  // A data set's files share one directory.
  return SyncDirectory(DirectoryOf(files.front().final_name), error);
}

bool SyncTemporaries(const std::vector<FilePair>& files, std::string& error) {
  for (const FilePair& f : files) {
    if (!SyncFile(f.temp, error))
      return false;
  }
  return SyncDirectory(DirectoryOf(files.front().temp), error);
}

}  // namespace

std::vector<std::string> StoreFiles(const std::string& base, int key_count) {
  std::vector<std::string> names{base + ".IDT"};
  for (int k = 0; k < key_count; ++k)
    names.push_back(base + std::to_string(k) + ".IKY");
  return names;
}

std::vector<FilePair> PairStoreFiles(const std::string& temp_base, const std::string& final_base,
                                     int key_count) {
  const auto temps = StoreFiles(temp_base, key_count);
  const auto finals = StoreFiles(final_base, key_count);
  std::vector<FilePair> pairs;
  for (std::size_t i = 0; i < temps.size(); ++i)
    pairs.push_back({temps[i], finals[i]});
  return pairs;
}

bool BeginBuild(const SwapPlan& plan, std::string& error) {
  return WriteJournal(kBuilding, plan, error) && RemoveTemporaries(plan.files, error);
}

bool AbandonBuild(const SwapPlan& plan, std::string& error) {
  return RemoveTemporaries(plan.files, error) && RemoveBackup(plan.backup, error) &&
         EndJournal(error);
}

SwapResult CommitAndSwap(const SwapPlan& plan, std::string& error) {
  const std::vector<FilePair>& files = plan.files;
  if (!SyncTemporaries(files, error) ||
      !WriteFileSynced(kJournalNew, JournalText(kSwapping, plan), error) ||
      !RenamePath(kJournalNew, kRebuildJournal, error)) {
    return SwapResult::not_committed;
  }
  // Committed: from here on the only way is forward. The directory holding
  // the journal is synced with the renames below when it is the data set's;
  // otherwise here. A directory that could not be synced costs durability
  // against a power cut, not consistency.
  if (DirectoryOf(files.front().final_name) != ".") {
    std::string ignored;
    SyncDirectory(".", ignored);
  }
  // One more try lets a passing failure of a rename not hold up the swap.
  if (!RenameForward(files, error) && !RenameForward(files, error))
    return SwapResult::committed_unfinished;
  if (!EndJournal(error))
    return SwapResult::committed_unfinished;
  return SwapResult::done;
}

bool FinishInterruptedRebuild(std::string& error) {
  // A journal that was being replaced never took effect.
  if (!RemovePath(kJournalNew, error))
    return false;
  if (!PathExists(kRebuildJournal))
    return true;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(kRebuildJournal, bytes, error))
    return false;
  std::string phase;
  SwapPlan plan;
  if (!ParseJournal(bytes, phase, plan)) {
    error = "The rebuild journal \"" + std::string(kRebuildJournal) +
            "\" cannot be read; it was left as it is.";
    return false;
  }
  if (phase == kSwapping)
    return RenameForward(plan.files, error) && EndJournal(error);
  return AbandonBuild(plan, error);
}

}  // namespace vantrel
