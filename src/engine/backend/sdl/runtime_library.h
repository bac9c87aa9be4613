// A shared library opened when one of its calls is first needed, not at the
// program's start. The dynamic loader maps and binds every library the
// program links, and all of theirs, before main (Debian builds them with
// -z now): a library that a run may never call costs its start-up time and
// memory anyway. Opened here, it costs them only once it is used.
//
// The library is never closed: its code may still run on another thread, or
// be pointed at by a callback, until the process ends.
#pragma once
#include <string>

namespace eng {

class RuntimeLibrary {
 public:
  // Opens the library `file` (a soname, looked for where the loader looks).
  explicit RuntimeLibrary(const char* file);
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // Sets `*call` to the library's function `name`; false, with error()
  // saying why, when the library did not open or has no such function.
  template <class Fn>
  bool bind(Fn** call, const char* name) {
    *call = reinterpret_cast<Fn*>(find(name));
    return *call != nullptr;
  }
  // True while the library is open and every call asked for was found.
  bool ok() const { return error_.empty(); }
  // The first failure: the library not found or not loadable, or a call
  // it does not have.
  const std::string& error() const { return error_; }

 private:
  void* find(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace eng
