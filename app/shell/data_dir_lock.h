// One program per data directory. Two programs on one directory would
// interleave their writes to the same register and counters, so a program
// holds an exclusive advisory lock on the file "vantrel.lock" in its data
// directory for as long as it runs. The system drops the lock when the
// process dies, so a crash never blocks the next start; the file itself is
// removed only at a clean end, so a file found unlocked at start-up tells
// that the last program on the directory did not end cleanly.
#pragma once

#include <string>

namespace vantrel {

inline constexpr const char kLockFileName[] = "vantrel.lock";

class DataDirLock {
 public:
  enum class State {
    taken,           // this program holds the lock
    held_elsewhere,  // another program holds it
    failed,          // the lock file cannot be opened or locked (see error())
  };

  // Tries to take the lock of data directory `dir` without waiting.
  static DataDirLock Take(const std::string& dir);

  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&&) = delete;
  DataDirLock(const DataDirLock&) = delete;
  // Releases the lock; the lock file stays unless EndCleanly was called.
  ~DataDirLock();

  State state() const { return state_; }
  bool taken() const { return state_ == State::taken; }
  // True when the lock file was found left behind, unlocked: the last
  // program on the directory was killed or crashed.
  bool unclean_end() const { return unclean_end_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // Marks the run as ended cleanly: the lock file is removed on release.
  void EndCleanly() { clean_end_ = true; }

 private:
  DataDirLock() = default;

  State state_ = State::failed;
  int fd_ = -1;
  bool unclean_end_ = false;
  bool clean_end_ = false;
  std::string path_;
  std::string error_;
};

// Takes the lock for this program's run on `dir`. When another program
// holds it, or it cannot be taken, says so on standard error and in a
// message box naming the directory (the windowing layer must be
// initialised); the caller then ends with status 1.
DataDirLock LockDataDir(const std::string& dir);

}  // namespace vantrel
