// One program per data directory: the lock file, the refusal of a second
// program, and the unclean end that a lock file left behind reveals. The
// first program is the real one, started as a child process.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app_fixture.h"
#include "shell/data_dir_lock.h"

extern char** environ;

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The program as users start it, from the directory of this test program.
std::string ProgramPath() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "vantrel").string();
}

// Starts the program on `dir` without a screen; with `quit_after_start` it
// ends by itself once its main window shows the account.
pid_t StartProgram(const fs::path& dir, bool quit_after_start) {
  std::vector<std::string> env = {
      "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + (dir.parent_path() / "config").string(),
      "VANTREL_QUIT_AFTER_FIRST_PAINT=" + std::string(quit_after_start ? "1" : "0")};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (!var.starts_with("QT_QPA_PLATFORM=") && !var.starts_with("XDG_CONFIG_HOME=") &&
        !var.starts_with("VANTREL_"))
      env.push_back(var);
  }
  std::vector<char*> envp;
  for (std::string& var : env)
    envp.push_back(var.data());
  envp.push_back(nullptr);
  const std::string program = ProgramPath(), option = "--data-dir", where = dir.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                  const_cast<char*>(where.c_str()), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether some process holds the lock of `dir`.
bool LockHeld(const fs::path& dir) {
  const int fd = open((dir / kLockFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);  // also drops the lock when this probe got it
  return held;
}

// Waits (at most 30 s) until the program started on `dir` holds its lock.
bool WaitForLock(const fs::path& dir) {
  for (int i = 0; i < 600; ++i) {
    if (LockHeld(dir))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Every file below `dir` with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return out;
}

class DataDirLockTest : public testing::DataDirTest {
 protected:
  // A data directory with its data sets made by a first start, so that the
  // programs the tests kill are not writing anything then.
  fs::path Data(const char* name) {
    const fs::path d = dir_ / name;
    fs::create_directories(d);
    EXPECT_EQ(ExitStatus(StartProgram(d, true)), 0);
    return d;
  }
};

TEST_F(DataDirLockTest, CleanEndRemovesTheFileAndALeftFileTellsOfAnUncleanEnd) {
  const fs::path data = dir_;
  {
    DataDirLock first = DataDirLock::Take(data.string());
    ASSERT_TRUE(first.taken()) << first.error();
    EXPECT_FALSE(first.unclean_end());
    // The same process cannot take it twice either: the lock is per open file.
    EXPECT_EQ(DataDirLock::Take(data.string()).state(), DataDirLock::State::held_elsewhere);
  }  // ended without EndCleanly, as a crash would leave it
  EXPECT_TRUE(fs::exists(data / kLockFileName));
  {
    DataDirLock second = DataDirLock::Take(data.string());
    ASSERT_TRUE(second.taken());
    EXPECT_TRUE(second.unclean_end());
    second.EndCleanly();
  }
  EXPECT_FALSE(fs::exists(data / kLockFileName));
  DataDirLock third = DataDirLock::Take(data.string());
  EXPECT_TRUE(third.taken());
  EXPECT_FALSE(third.unclean_end());
}

TEST_F(DataDirLockTest, SecondStartIsRefusedUntilTheFirstIsKilled) {
  const fs::path data = Data("data");
  const pid_t first = StartProgram(data, false);
  ASSERT_TRUE(WaitForLock(data));
  const auto before = Contents(data);

  ::testing::internal::CaptureStderr();
  DataDirLock second = LockDataDir(data.string());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(second.state(), DataDirLock::State::held_elsewhere);
  EXPECT_NE(err.find("already running on the data directory " + data.string()), std::string::npos)
      << err;
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("already running on the data directory " + data.string()),
            std::string::npos);
  EXPECT_EQ(Contents(data), before);

  kill(first, SIGKILL);
  EXPECT_EQ(ExitStatus(first), -1);
  EXPECT_TRUE(fs::exists(data / kLockFileName));  // left behind, but unlocked
  EXPECT_EQ(ExitStatus(StartProgram(data, true)), 0);
  EXPECT_FALSE(fs::exists(data / kLockFileName));  // that start ended cleanly
}

TEST_F(DataDirLockTest, TwoDirectoriesRunSideBySide) {
  const fs::path one = Data("one"), two = Data("two");
  const pid_t first = StartProgram(one, false);
  ASSERT_TRUE(WaitForLock(one));
  EXPECT_EQ(ExitStatus(StartProgram(two, true)), 0);
  EXPECT_TRUE(LockHeld(one));
  kill(first, SIGKILL);
  ExitStatus(first);
}

}  // namespace
}  // namespace vantrel
