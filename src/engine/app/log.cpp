#include "engine/app/log.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex g_mutex;  // the ads stand-in may log from its own thread
std::vector<std::string> g_lines;
bool g_echo = false;
constexpr size_t kMaxLines = 200000;  // a long soak must not grow without bound
size_t g_dropped = 0;
}  // namespace

void Log::write(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_lines.size() >= kMaxLines) {
    g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_dropped += kMaxLines / 2;
  }
  g_lines.push_back(line);
  if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> Log::since(size_t from) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<std::string> out;
  size_t start = from > g_dropped ? from - g_dropped : 0;
  for (size_t i = start; i < g_lines.size(); ++i) out.push_back(g_lines[i]);
  return out;
}

size_t Log::size() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_dropped + g_lines.size();
}

void Log::clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.clear();
  g_dropped = 0;
}

void Log::setEcho(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_echo = on;
}

}  // namespace eng
