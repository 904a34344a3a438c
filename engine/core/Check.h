#pragma once

#include <string_view>

// Checks of a caller's precondition: a broken one is a bug in the calling
// code, not bad input. The failure is logged as an error with the file and
// line of the check; a debug build then stops there (like an assert), a
// release build goes on and the code takes its safe path:
//
//   if (!ORVIK_CHECK(index < count, "triangle index out of range")) return;
//
// The message (anything that converts to std::string_view) is built only
// when the check fails. Bad input from outside (files, settings, the
// network) is reported with a plain error line instead, never checked.

namespace engine::detail {

// Logs "<file>:<line>: <message> (check failed: <condition>)" and, when
// `stop`, aborts. Returns false, the value of the failed check.
bool CheckFailed(const char* condition, std::string_view message, const char* file, int line, bool stop);

#ifdef NDEBUG
inline constexpr bool kStopOnFailedCheck = false;
#else
inline constexpr bool kStopOnFailedCheck = true;
#endif

}  // namespace engine::detail

#define ORVIK_CHECK(condition, message)                                                                     \
  (static_cast<bool>(condition) ||                                                                          \
   ::engine::detail::CheckFailed(#condition, (message), __FILE__, __LINE__, ::engine::detail::kStopOnFailedCheck))
