/* A library preloaded (LD_PRELOAD) into a program under test that kills it,
 * or makes a call fail, at the Nth file operation on a folder: open, write,
 * fsync, rename, link, unlink and mkdir in their several forms. Set by the
 * environment:
 *   CRIB_FAULT_UNDER  only operations on paths that begin with this count
 *                     (a descriptor's path is read from /proc/self/fd)
 *   CRIB_FAULT_AT     the operation acted on, counted from 1 (unset: none)
 *   CRIB_FAULT        kill (SIGKILL before the operation), eio or enospc
 *                     (the operation fails with that error, undone)
 *   CRIB_FAULT_THREAD main: only the program's first thread counts; other:
 *                     only the others; unset: all
 *   CRIB_FAULT_COUNT  a file that gets the number counted when the program
 *                     ends normally
 *   CRIB_FAULT_HIT    a file that gets the name of the operation acted on
 *                     ("write", "rename", ...), when it fails */
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

static atomic_long counted;

static const char* under(void) {
  const char* u = getenv("CRIB_FAULT_UNDER");
  return u && *u ? u : NULL;
}

static int threadCounts(void) {
  const char* t = getenv("CRIB_FAULT_THREAD");
  if (!t || !*t) return 1;
  const int main = syscall(SYS_gettid) == getpid();
  return strcmp(t, "main") == 0 ? main : !main;
}

static int pathCounts(const char* path) {
  const char* u = under();
  if (!u) return 1;
  if (!path) return 0;
  char full[PATH_MAX];
  if (path[0] != '/') {
    if (!getcwd(full, sizeof full)) return 0;
    strncat(full, "/", sizeof full - strlen(full) - 1);
    strncat(full, path, sizeof full - strlen(full) - 1);
    path = full;
  }
  return strncmp(path, u, strlen(u)) == 0;
}

static int fdCounts(int fd) {
  if (!under()) return 1;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n < 0) return 0;
  path[n] = '\0';
  return pathCounts(path);
}

/* 0: go on with the operation; else the error number it fails with. */
static int act(const char* kind, int counts) {
  if (!counts || !threadCounts()) return 0;
  const long n = atomic_fetch_add(&counted, 1) + 1;
  const char* at = getenv("CRIB_FAULT_AT");
  if (!at || atol(at) != n) return 0;
  const char* what = getenv("CRIB_FAULT");
  if (!what || strcmp(what, "kill") == 0) {
    kill(getpid(), SIGKILL);
    for (;;) pause();
  }
  const char* hit = getenv("CRIB_FAULT_HIT");
  if (hit && *hit) {
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, hit, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      syscall(SYS_write, fd, kind, strlen(kind));
      close(fd);
    }
  }
  return strcmp(what, "enospc") == 0 ? ENOSPC : EIO;
}

__attribute__((destructor)) static void report(void) {
  const char* file = getenv("CRIB_FAULT_COUNT");
  if (!file || !*file) return;
  FILE* f = fopen(file, "w");
  if (!f) return;
  fprintf(f, "%ld\n", atomic_load(&counted));
  fclose(f);
}

#define NEXT(name, type) ((type)dlsym(RTLD_NEXT, name))
#define FAIL_IF(cond)        \
  do {                       \
    const int err_ = (cond); \
    if (err_) {              \
      errno = err_;          \
      return -1;             \
    }                        \
  } while (0)

static mode_t modeOf(int flags, va_list ap) {
  return (flags & (O_CREAT | __O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = modeOf(flags, ap);
  va_end(ap);
  FAIL_IF(act("open", pathCounts(path)));
  return NEXT("open", int (*)(const char*, int, ...))(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = modeOf(flags, ap);
  va_end(ap);
  FAIL_IF(act("open", pathCounts(path)));
  return NEXT("open64", int (*)(const char*, int, ...))(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = modeOf(flags, ap);
  va_end(ap);
  FAIL_IF(act("open", dir == AT_FDCWD && pathCounts(path)));
  return NEXT("openat", int (*)(int, const char*, int, ...))(dir, path, flags, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  FAIL_IF(act("write", fd > 2 && fdCounts(fd)));
  return NEXT("write", ssize_t(*)(int, const void*, size_t))(fd, data, size);
}

int fsync(int fd) {
  FAIL_IF(act("fsync", fdCounts(fd)));
  return NEXT("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
  FAIL_IF(act("fsync", fdCounts(fd)));
  return NEXT("fdatasync", int (*)(int))(fd);
}

int rename(const char* from, const char* to) {
  FAIL_IF(act("rename", pathCounts(to)));
  return NEXT("rename", int (*)(const char*, const char*))(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  FAIL_IF(act("rename", toDir == AT_FDCWD && pathCounts(to)));
  return NEXT("renameat", int (*)(int, const char*, int, const char*))(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  FAIL_IF(act("rename", toDir == AT_FDCWD && pathCounts(to)));
  return NEXT("renameat2", int (*)(int, const char*, int, const char*, unsigned))(fromDir, from,
                                                                                  toDir, to, flags);
}

int link(const char* from, const char* to) {
  FAIL_IF(act("link", pathCounts(to)));
  return NEXT("link", int (*)(const char*, const char*))(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  FAIL_IF(act("link", toDir == AT_FDCWD && pathCounts(to)));
  return NEXT("linkat", int (*)(int, const char*, int, const char*, int))(fromDir, from, toDir, to,
                                                                          flags);
}

int unlink(const char* path) {
  FAIL_IF(act("unlink", pathCounts(path)));
  return NEXT("unlink", int (*)(const char*))(path);
}

int unlinkat(int dir, const char* path, int flags) {
  FAIL_IF(act("unlink", dir == AT_FDCWD && pathCounts(path)));
  return NEXT("unlinkat", int (*)(int, const char*, int))(dir, path, flags);
}

int mkdir(const char* path, mode_t mode) {
  FAIL_IF(act("mkdir", pathCounts(path)));
  return NEXT("mkdir", int (*)(const char*, mode_t))(path, mode);
}

/* The checked forms the fortified headers call. */
int __open_2(const char* path, int flags) { /* NOLINT(bugprone-reserved-identifier) */
  FAIL_IF(act("open", pathCounts(path)));
  return NEXT("__open_2", int (*)(const char*, int))(path, flags);
}

int __open64_2(const char* path, int flags) { /* NOLINT(bugprone-reserved-identifier) */
  FAIL_IF(act("open", pathCounts(path)));
  return NEXT("__open64_2", int (*)(const char*, int))(path, flags);
}
