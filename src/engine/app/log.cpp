#include "engine/app/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex g_mutex;  // the ads stand-in may log from its own thread
// A ring of kKeptLines strings: line i lives at i % kKeptLines. Slots are
// reused in place once the ring is full.
std::vector<std::string> g_ring;
size_t g_next = 0;  // index of the next line
bool g_echo = false;

size_t oldest() { return g_next > Log::kKeptLines ? g_next - Log::kKeptLines : 0; }
}  // namespace

void Log::write(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_ring.size() < kKeptLines)
    g_ring.push_back(line);
  else
    g_ring[g_next % kKeptLines].assign(line);
  ++g_next;
  if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::warn(const std::string& line) {
  write(line);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_echo) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> Log::since(size_t from) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<std::string> out;
  for (size_t i = std::max(from, oldest()); i < g_next; ++i) out.push_back(g_ring[i % kKeptLines]);
  return out;
}

size_t Log::size() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_next;
}

size_t Log::first() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return oldest();
}

void Log::clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_ring.clear();
  g_next = 0;
}

void Log::setEcho(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_echo = on;
}

}  // namespace eng
