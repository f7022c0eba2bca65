/* Preloaded into a child process by the crash tests: counts every call that
 * changes a file or a directory (an open that creates or empties, a write to
 * a regular file, a truncate, a rename, a removal, a new directory or link) and, at
 * the n-th of them, either kills the process on the spot or makes that call
 * fail.
 *
 *   VANTREL_FAULT_AT=n        the call to act on, counted from 1
 *   VANTREL_FAULT=kill        SIGKILL before the call runs
 *   VANTREL_FAULT=EIO         the call fails with that error ...
 *   VANTREL_FAULT=ENOSPC      ... or with a full disk (renames and removals
 *                             still work) ...
 *   VANTREL_FAULT_ONLY=rename ... counting renames only
 *   VANTREL_FAULT_STAYS=1     ... and so does every later counted call
 *   VANTREL_FAULT_COUNT_FILE  at a normal exit, the number of calls counted
 *                             is written into this file
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long counted;

static int only_renames(void) {
  const char* only = getenv("VANTREL_FAULT_ONLY");
  return only && strcmp(only, "rename") == 0;
}

/* What a call does: makes something bigger (an open that creates, a write,
 * a truncate, a new directory), renames, or removes. A full disk fails only
 * the first kind. */
enum { GROWS = 0, RENAMES = 1, REMOVES = 2 };

/* Returns 0 to let the call run, or -1 with errno set to make it fail. */
static int gate(int kind) {
  const int is_rename = kind == RENAMES;
  const char* at_text = getenv("VANTREL_FAULT_AT");
  if (!at_text || (only_renames() && !is_rename))
    return 0;
  const long at = atol(at_text);
  ++counted;
  const char* stays = getenv("VANTREL_FAULT_STAYS");
  if (counted != at && !(stays && *stays == '1' && counted > at))
    return 0;
  const char* fault = getenv("VANTREL_FAULT");
  if (!fault || strcmp(fault, "kill") == 0) {
    kill(getpid(), SIGKILL);
    pause();
  }
  if (strcmp(fault, "EIO") == 0) {
    errno = EIO;
    return -1;
  }
  if (kind != GROWS)
    return 0;
  errno = ENOSPC;
  return -1;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

__attribute__((destructor)) static void report_count(void) {
  const char* path = getenv("VANTREL_FAULT_COUNT_FILE");
  if (!path)
    return;
  const int fd = NEXT(open)(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0)
    return;
  char text[32];
  int len = 0;
  long n = counted;
  char digits[32];
  do {
    digits[len++] = (char)('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (int i = 0; i < len; ++i)
    text[i] = digits[len - 1 - i];
  NEXT(write)(fd, text, (size_t)len);
  close(fd);
}

static int regular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

static int changes(int flags) {
  return (flags & (O_CREAT | O_TRUNC)) != 0;
}

#define OPEN_LIKE(name)                        \
  int name(const char* path, int flags, ...) { \
    mode_t mode = 0;                           \
    if (flags & (O_CREAT | O_TMPFILE)) {       \
      va_list ap;                              \
      va_start(ap, flags);                     \
      mode = va_arg(ap, mode_t);               \
      va_end(ap);                              \
    }                                          \
    if (changes(flags) && gate(GROWS) != 0)    \
      return -1;                               \
    return NEXT(name)(path, flags, mode);      \
  }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                               \
  int name(int dir, const char* path, int flags, ...) { \
    mode_t mode = 0;                                    \
    if (flags & (O_CREAT | O_TMPFILE)) {                \
      va_list ap;                                       \
      va_start(ap, flags);                              \
      mode = va_arg(ap, mode_t);                        \
      va_end(ap);                                       \
    }                                                   \
    if (changes(flags) && gate(GROWS) != 0)             \
      return -1;                                        \
    return NEXT(name)(dir, path, flags, mode);          \
  }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

int __open_2(const char* path, int flags) {
  if (changes(flags) && gate(GROWS) != 0)
    return -1;
  return NEXT(__open_2)(path, flags);
}
int __open64_2(const char* path, int flags) {
  if (changes(flags) && gate(GROWS) != 0)
    return -1;
  return NEXT(__open64_2)(path, flags);
}

ssize_t write(int fd, const void* buf, size_t n) {
  if (regular(fd) && gate(GROWS) != 0)
    return -1;
  return NEXT(write)(fd, buf, n);
}
ssize_t writev(int fd, const struct iovec* iov, int count) {
  if (regular(fd) && gate(GROWS) != 0)
    return -1;
  return NEXT(writev)(fd, iov, count);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  if (regular(fd) && gate(GROWS) != 0)
    return -1;
  return NEXT(pwrite)(fd, buf, n, at);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
  if (regular(fd) && gate(GROWS) != 0)
    return -1;
  return NEXT(pwrite64)(fd, buf, n, at);
}
int ftruncate(int fd, off_t length) {
  if (gate(GROWS) != 0)
    return -1;
  return NEXT(ftruncate)(fd, length);
}
int ftruncate64(int fd, off64_t length) {
  if (gate(GROWS) != 0)
    return -1;
  return NEXT(ftruncate64)(fd, length);
}
int rename(const char* from, const char* to) {
  if (gate(RENAMES) != 0)
    return -1;
  return NEXT(rename)(from, to);
}
int renameat(int fd1, const char* from, int fd2, const char* to) {
  if (gate(RENAMES) != 0)
    return -1;
  return NEXT(renameat)(fd1, from, fd2, to);
}
int unlink(const char* path) {
  if (gate(REMOVES) != 0)
    return -1;
  return NEXT(unlink)(path);
}
int unlinkat(int dir, const char* path, int flags) {
  if (gate(REMOVES) != 0)
    return -1;
  return NEXT(unlinkat)(dir, path, flags);
}
int rmdir(const char* path) {
  if (gate(REMOVES) != 0)
    return -1;
  return NEXT(rmdir)(path);
}
int link(const char* from, const char* to) {
  if (gate(GROWS) != 0)
    return -1;
  return NEXT(link)(from, to);
}
int mkdir(const char* path, mode_t mode) {
  if (gate(GROWS) != 0)
    return -1;
  return NEXT(mkdir)(path, mode);
}
