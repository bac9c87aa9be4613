// <coroutine>, also where the C++ library still calls it
// <experimental/coroutine> (libc++ 13, the browser build's): the few names
// the engine uses, under std.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
