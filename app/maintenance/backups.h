// Dated copies of a data set's files, kept in a "backups" folder beside the
// data set before a command rewrites it.
//
// Each copy is a folder named after the data set and the time it was taken,
// for example backups/Checks-20270103-093015/, holding the data set's files
// under their own names; restoring one by hand is copying them back. The
// folder is filled under a temporary name and renamed when complete, so a
// copy that is there is whole. The last kBackupsKept copies of each data set
// are kept; older ones are removed.
//
// A rebuild never writes the old files: it builds new ones and renames them
// over the old names. So the copy is made as hard links to the old files,
// which costs no copying and stays exactly as it was once the new files
// have taken the old names. Where the file system has no hard links the
// files are copied. Because links share the files that are still in use
// until the swap, a rebuild that does not complete removes its copy again
// (nothing was changed, so there is nothing to keep).
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int kBackupsKept = 5;
inline constexpr const char kBackupsFolder[] = "backups";

// A path for a new copy of data set `name` whose files lie in `dir`, stamped
// with the local time `now`, that no copy there has yet. Creates nothing.
std::string NewBackupFolder(const std::string& dir, const std::string& name, std::time_t now);

// Fills `folder` with `files` (linked, or copied where links are not
// possible). Returns false with `error` set, leaving no copy behind.
bool MakeBackup(const std::vector<std::string>& files, const std::string& folder,
                std::string& error);

// Removes the copy at `folder`, whole or unfinished.
bool RemoveBackup(const std::string& folder, std::string& error);

// Removes the oldest copies of data set `name` in `backups_dir` beyond
// kBackupsKept.
void PruneBackups(const std::string& backups_dir, const std::string& name);

// The copies of data set `name` in `backups_dir`, oldest first.
std::vector<std::string> BackupsOf(const std::string& backups_dir, const std::string& name);

}  // namespace vantrel
