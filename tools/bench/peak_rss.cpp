// Runs a program and prints its wall time and peak RSS as one JSON line:
//
//   tintrail_peak_rss PROGRAM [ARGS...]   ->   {"seconds": 0.041, "peak_rss_kb": 11000, "status": 0}
//
// A child's peak RSS (ru_maxrss from wait4) counts the memory of the
// process it was forked from until its exec: started from Python it would
// read at least Python's own size. Forked from this small program, it is
// the program's own. The program's standard output goes to standard error.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tintrail_peak_rss PROGRAM [ARGS...]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    dup2(2, 1);  // the program's output goes to stderr: stdout has the figures alone
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return 2;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("{\"seconds\": %.4f, \"peak_rss_kb\": %ld, \"status\": %d}\n", seconds, usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
