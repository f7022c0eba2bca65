#include "maintenance/backups.h"

#include <algorithm>
#include <cctype>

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
  const std::string prefix = name + "-";
  if (entry.size() < prefix.size() + 15 || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  const std::string rest = entry.substr(prefix.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const bool dash = i == 8 || i == 15;
    if (dash ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i])))
      return false;
  }
  return rest.size() == 15 || rest.size() > 16;
}

bool RemoveFolder(const std::string& folder, std::string& error) {
  for (const std::string& entry : ListDirectory(folder)) {
    if (!RemovePath(JoinPath(folder, entry), error))
      return false;
  }
  return RemovePath(folder, error);
}

// A folder name for this copy that no earlier copy has.
std::string FreeName(const std::string& backups, const std::string& name, std::time_t now) {
  const std::string base = name + "-" + Stamp(now);
  std::string candidate = base;
  for (int n = 2; PathExists(JoinPath(backups, candidate)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

bool FillFolder(const std::vector<std::string>& files, const std::string& folder,
                std::string& error) {
  if (!MakeDirectory(folder, error))
    return false;
  for (const std::string& file : files) {
    const auto slash = file.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? file : file.substr(slash + 1);
    if (!CopyFileSynced(file, JoinPath(folder, leaf), error))
      return false;
  }
  return SyncDirectory(folder, error);
}

// Removes the oldest copies beyond the number kept and any unfinished copy
// an interruption left behind. Failing to prune loses nothing, so it is
// not reported.
void Prune(const std::string& backups, const std::string& name) {
  std::string ignored;
  for (const std::string& entry : ListDirectory(backups)) {
    if (entry.rfind(kPartialPrefix + name + "-", 0) == 0)
      RemoveFolder(JoinPath(backups, entry), ignored);
  }
  const auto copies = BackupsOf(backups, name);
  for (std::size_t i = 0; i + kBackupsKept < copies.size(); ++i)
    RemoveFolder(JoinPath(backups, copies[i]), ignored);
}

}  // namespace

std::vector<std::string> BackupsOf(const std::string& backups_dir, const std::string& name) {
  std::vector<std::string> copies;
  for (const std::string& entry : ListDirectory(backups_dir)) {
    if (IsBackupOf(entry, name))
      copies.push_back(entry);
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::string BackUpDataSet(const std::vector<std::string>& files, const std::string& name,
                          std::time_t now, std::string& error) {
  const std::string backups = JoinPath(DirectoryOf(files.front()), kBackupsFolder);
  if (!MakeDirectory(backups, error))
    return {};
  const std::string final_name = FreeName(backups, name, now);
  const std::string partial = JoinPath(backups, kPartialPrefix + final_name);
  const std::string folder = JoinPath(backups, final_name);
  if (!FillFolder(files, partial, error) || !RenamePath(partial, folder, error) ||
      !SyncDirectory(backups, error)) {
    std::string ignored;
    RemoveFolder(partial, ignored);
    return {};
  }
  Prune(backups, name);
  return folder;
}

}  // namespace vantrel
