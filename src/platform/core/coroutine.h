#pragma once
// The coroutine names in std, also where the standard library has them only under
// std::experimental (older libc++, as in some WebAssembly toolchains).

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
