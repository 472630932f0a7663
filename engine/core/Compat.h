#pragma once
// Pieces of the C++20 library that the web build's older standard library (libc++ 14) lacks:
// the coroutine names, and parsing a float without the locale. Each takes the standard one
// where it exists.
#include <string_view>
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine::compat {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif

// Whether all of `text` is one finite decimal number as std::from_chars reads it (no leading
// space or '+', no locale, no "inf" or "nan"); `out` is set only then.
bool ParseFloat(std::string_view text, float& out);

}  // namespace engine::compat
