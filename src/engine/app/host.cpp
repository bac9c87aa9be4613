#include "engine/app/host.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace eng::Host {

void runFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool pacesFrames() { return false; }

bool threadsAvailable() { return true; }

void lowerThisThread() {
  // On Linux a nice value is a thread's own; raising it needs no right.
  constexpr int kNiceAhead = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceAhead);
}

unsigned usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

bool keepsWorkFiles() { return true; }

void fileReplaced(const std::string&) {}  // the file system keeps it

void vibrate(const std::vector<int>&) {}  // a desktop has nothing to shake

bool shareText(const std::string&) { return false; }  // the window copies it

bool takeNewAddressFragment(std::string*) { return false; }  // a program has no address

}  // namespace eng::Host
