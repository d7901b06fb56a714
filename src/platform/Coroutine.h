#pragma once

// The coroutine library names the engine's sequences use. An older C++ library (the web toolchain's
// libc++ 13) has them only in the Coroutines TS header, which its compiler still finds the promise
// types through.
#if __has_include(<coroutine>)
#include <coroutine>

namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>

namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
