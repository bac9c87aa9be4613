// LD_PRELOAD shim for the end-to-end tests: every write() to a file whose
// path holds the text in $TINTRAIL_INTERRUPT_WRITES fails with EINTR, as if a
// signal cut each one short before a byte was written. Other writes (the
// driver's answers, the log) go through.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);

bool interrupted(int fd) {
  const char* match = std::getenv("TINTRAIL_INTERRUPT_WRITES");
  if (!match || !*match) return false;
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return std::strstr(path, match) != nullptr;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static WriteFn next = reinterpret_cast<WriteFn>(::dlsym(RTLD_NEXT, "write"));
  if (interrupted(fd)) {
    errno = EINTR;
    return -1;
  }
  return next(fd, data, size);
}
