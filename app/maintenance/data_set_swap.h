// Putting a rebuilt data set in place of the old one so that a crash at any
// moment leaves one of the two whole.
//
// A rebuild writes the new data set under temporary names beside the old
// one and never touches the old files while it builds. A journal file,
// "~rebuild.jnl" in the data directory, says what is going on:
//
//   (no journal)    nothing in progress; the old data set is the data set.
//   "building"      temporary files may exist and are incomplete: the old
//                   data set is whole, and the temporary files are thrown
//                   away, with the backup copy made for the rebuild (it
//                   shares the old files, which stay in use; backups.h).
//   "swapping"      the temporary files are complete and synced to disk: the
//                   new data set is committed, and each temporary file that
//                   is still there is renamed over its old name.
//
// The journal is replaced only by writing a new one beside it and renaming
// it into place, so it is always one whole phase or absent. The move from
// "building" to "swapping" is the commit point. Each rename is atomic, and
// renaming forward is repeatable (a file already renamed has no temporary
// name left), so finishing an interrupted swap at the next start gives the
// same result as the swap itself would have. Start-up calls
// FinishInterruptedRebuild before it opens any data set.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

inline constexpr const char kRebuildJournal[] = "~rebuild.jnl";

// One file of a data set: the temporary name it is built under and the name
// it ends up with.
struct FilePair {
  std::string temp;
  std::string final_name;
};

// The files of store `base` with `key_count` keys: the data file, then one
// key file per key.
std::vector<std::string> StoreFiles(const std::string& base, int key_count);
// What a rebuild writes: the files it builds, and the folder of the copy
// of the old files it makes first.
struct SwapPlan {
  std::vector<FilePair> files;
  std::string backup;
};

// Pairs each file of store `temp_base` with its namesake of `final_base`.
std::vector<FilePair> PairStoreFiles(const std::string& temp_base, const std::string& final_base,
                                     int key_count);

// Each returns true on success and otherwise sets `error` to a sentence that
// names the file.

// Records that the plan's files are being built (removing any that are left
// over); the backup is to be made after this.
bool BeginBuild(const SwapPlan& plan, std::string& error);
// Throws the temporary files and the backup away and ends the journal: the
// old data set stays as it was.
bool AbandonBuild(const SwapPlan& plan, std::string& error);
// Syncs the temporary files, commits, renames each over its final name and
// ends the journal; the backup is kept. Once it has committed, a failure leaves the journal in
// place, so that the next start completes the swap.
enum class SwapResult { done, not_committed, committed_unfinished };
SwapResult CommitAndSwap(const SwapPlan& plan, std::string& error);

// Brings the data directory back to one whole data set after a rebuild
// that was interrupted: throws away an unfinished build or completes a
// committed swap. Returns true when nothing was left to do or all is done;
// false with `error` when a file could not be renamed or removed (the
// journal is then kept, so a later start can try again).
bool FinishInterruptedRebuild(std::string& error);

}  // namespace vantrel
