#pragma once
// One spelling of the coroutine primitives for every toolchain we build with:
// g++ and newer libc++ ship <coroutine>, the older libc++ of the browser build only
// <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(WC_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace wc::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wc::coro
#else
#include <experimental/coroutine>
namespace wc::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wc::coro
#endif
