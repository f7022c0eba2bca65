/*
 * Runs the store tool as a child with posix_spawn and collects everything it writes. Standard
 * output and standard error both go to one pipe. The parent drains that pipe to end of file before
 * it waits for the exit status, so a tool that writes a lot cannot block on a full pipe. A failure
 * to make the pipe or start the tool comes back as text in output, with exit_code left at -1.
 */
#include "shell/store_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace vantrel {
namespace {

// Reads the pipe until the writer closes it.
std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return out;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  // A tool ended by a signal counts as -1, the same as one that never ran.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string StoreToolPath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("quendex") : (exe.parent_path() / "quendex").string();
}

ToolRun RunStoreTool(const std::vector<std::string>& args) {
  ToolRun run;
  const std::string tool = StoreToolPath();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(tool.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    run.output = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned != 0) {
    ::close(pipe_fds[0]);
    run.output = "cannot run " + tool + ": " + std::strerror(spawned);
    return run;
  }
  run.output = ReadAll(pipe_fds[0]);
  ::close(pipe_fds[0]);
  run.exit_code = WaitFor(pid);
  return run;
}

}  // namespace vantrel
