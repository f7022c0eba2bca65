// Plain file operations for the maintenance steps that rewrite data sets:
// each one goes straight to the operating system, waits for the data to
// reach the disk where that matters, and says in words what failed, naming
// the file, so the caller can stop before anything is changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// Every function returns true on success; on failure it sets `error` to a
// sentence naming the file and the system's reason.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
// Writes `bytes` as the whole content of `path` and syncs it to the disk.
bool WriteFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error);
// Copies `from` to `to` (replacing it) and syncs the copy.
bool CopyFileSynced(const std::string& from, const std::string& to, std::string& error);
// Syncs a file already written through another handle (the store's files).
bool SyncFile(const std::string& path, std::string& error);
// Syncs a directory, so the renames and removals in it survive a power cut.
bool SyncDirectory(const std::string& dir, std::string& error);
// Renames atomically within one file system; `to` is replaced.
bool RenamePath(const std::string& from, const std::string& to, std::string& error);
// Removes a file or an empty directory; one that is not there is no error.
bool RemovePath(const std::string& path, std::string& error);
// Creates a directory; one that is there already is no error.
bool MakeDirectory(const std::string& dir, std::string& error);
bool PathExists(const std::string& path);
// The entries of a directory (names only), or nothing when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& dir);

// The directory part of a path, "." when it has none; never ends in "/".
std::string DirectoryOf(const std::string& path);
// `dir` joined with `name` by one "/".
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace vantrel
