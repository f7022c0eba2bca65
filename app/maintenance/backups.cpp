/*
 * Makes dated copies of a data set's files and trims old ones. NewBackupFolder picks a free folder
 * name without creating it, then MakeBackup builds the copy under a ".partial-" sibling of that
 * name, links or copies each file into it, and renames it into place. Any failure removes both the
 * partial and the finished folder, so a folder under its final name is only ever complete.
 * BackupsOf finds copies by the shape of their names, and PruneBackups deletes the oldest beyond
 * kBackupsKept.
 */
#include "maintenance/backups.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "maintenance/file_ops.h"

namespace vantrel {
namespace {

constexpr const char kPartialPrefix[] = ".partial-";

std::string Stamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "NAME-YYYYMMDD-HHMMSS", optionally followed by "-N" for a second copy
// taken within the same second.
bool IsBackupOf(const std::string& entry, const std::string& name) {
  // The rest after the prefix must be at least 15 characters, the length of "YYYYMMDD-HHMMSS".
  const std::string prefix = name + "-";
  if (entry.size() < prefix.size() + 15 || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  const std::string rest = entry.substr(prefix.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Positions 8 and 15 must be dashes and every other character a digit, so "20270103-093015-2"
    // passes, with its dash at 15 and digit at 16.
    const bool dash = i == 8 || i == 15;
    if (dash ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i])))
      return false;
  }
  // A trailing dash with no number (length 16) is refused.
  return rest.size() == 15 || rest.size() > 16;
}

std::string Leaf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The unfinished form of a copy's folder, beside it.
std::string PartialOf(const std::string& folder) {
  return JoinPath(DirectoryOf(folder), kPartialPrefix + Leaf(folder));
}

// Removes only the folder's direct entries and then the folder itself, which is enough for a copy
// because it holds plain files.
bool RemoveFolder(const std::string& folder, std::string& error) {
  for (const std::string& entry : ListDirectory(folder)) {
    if (!RemovePath(JoinPath(folder, entry), error))
      return false;
  }
  return RemovePath(folder, error);
}

// Links `from` as `to`, or copies it where the file system cannot link.
bool LinkOrCopy(const std::string& from, const std::string& to, std::string& error) {
  if (::link(from.c_str(), to.c_str()) == 0)
    return true;
  // ENOENT means the source file is missing, so copying would fail too; any other link error falls
  // back to a copy.
  if (errno == ENOENT) {
    error = "Opening \"" + from + "\" failed: " + std::strerror(errno) + ".";
    return false;
  }
  return CopyFileSynced(from, to, error);
}

bool FillFolder(const std::vector<std::string>& files, const std::string& folder,
                std::string& error) {
  if (!MakeDirectory(folder, error))
    return false;
  for (const std::string& file : files) {
    if (!LinkOrCopy(file, JoinPath(folder, Leaf(file)), error))
      return false;
  }
  // The folder is synced so its new entries are on disk before the rename publishes it.
  return SyncDirectory(folder, error);
}

}  // namespace

std::string NewBackupFolder(const std::string& dir, const std::string& name, std::time_t now) {
  const std::string backups = JoinPath(dir, kBackupsFolder);
  const std::string base = name + "-" + Stamp(now);
  std::string candidate = base;
  // A second copy taken in the same second becomes "NAME-STAMP-2", then "-3", and so on.
  for (int n = 2; PathExists(JoinPath(backups, candidate)); ++n)
    candidate = base + "-" + std::to_string(n);
  return JoinPath(backups, candidate);
}

bool MakeBackup(const std::vector<std::string>& files, const std::string& folder,
                std::string& error) {
  const std::string backups = DirectoryOf(folder);
  const std::string partial = PartialOf(folder);
  // The steps run in order and stop at the first failure; syncing the backups folder last makes
  // the rename itself durable.
  if (MakeDirectory(backups, error) && FillFolder(files, partial, error) &&
      RenamePath(partial, folder, error) && SyncDirectory(backups, error)) {
    return true;
  }
  std::string ignored;
  RemoveBackup(folder, ignored);
  return false;
}

bool RemoveBackup(const std::string& folder, std::string& error) {
  // The partial folder is removed first, and the finished one only if that succeeded.
  return RemoveFolder(PartialOf(folder), error) && RemoveFolder(folder, error);
}

void PruneBackups(const std::string& backups_dir, const std::string& name) {
  // Failing to prune loses nothing, so it is not reported.
  std::string ignored;
  const auto copies = BackupsOf(backups_dir, name);
  // With 7 copies and 5 kept, i runs over 0 and 1, removing the two oldest.
  for (std::size_t i = 0; i + kBackupsKept < copies.size(); ++i)
    RemoveFolder(JoinPath(backups_dir, copies[i]), ignored);
}

std::vector<std::string> BackupsOf(const std::string& backups_dir, const std::string& name) {
  std::vector<std::string> copies;
  for (const std::string& entry : ListDirectory(backups_dir)) {
    if (IsBackupOf(entry, name))
      copies.push_back(entry);
  }
  // The fixed-width stamp makes name order follow time order.
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace vantrel
