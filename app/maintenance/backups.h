// Dated copies of a data set's files, kept in a "backups" folder beside the
// data set before a command rewrites it.
//
// Each copy is a folder named after the data set and the time it was taken,
// for example backups/Checks-20270103-093015/, holding the data set's files
// under their own names; restoring one by hand is copying them back. The
// folder is filled under a temporary name and renamed when complete, so a
// copy that is there is whole. The last kBackupsKept copies of each data set
// are kept; older ones are removed.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int kBackupsKept = 5;
inline constexpr const char kBackupsFolder[] = "backups";

// Copies `files` (paths of one data set named `name`, all in one directory)
// into a new dated folder of that directory's backups folder, stamped with
// the local time `now`, then removes the oldest copies beyond kBackupsKept.
// Returns the folder's path, or an empty text with `error` set (then no
// copy was added).
std::string BackUpDataSet(const std::vector<std::string>& files, const std::string& name,
                          std::time_t now, std::string& error);

// The copies of data set `name` in `backups_dir`, oldest first.
std::vector<std::string> BackupsOf(const std::string& backups_dir, const std::string& name);

}  // namespace vantrel
