#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine::detail {

// The message of the exception being handled ("unknown exception" for one
// that is not a std::exception). Call only inside a catch block.
std::string CurrentExceptionText();

// Logs "<callback> of <object name> stopped by an exception: <what>" for the
// exception being handled; a null owner (destroyed meanwhile) is left out.
void ReportCallbackException(std::string_view callback, const Object* owner);
// Same, for a callback that belongs to no object: "<callback> stopped by an
// exception: <what>".
inline void ReportCallbackException(std::string_view callback) { ReportCallbackException(callback, nullptr); }

// Runs one callback of `owner` on the scene's behalf. An exception escaping
// it is logged with the owner's name (read only if the owner still exists)
// and goes no further: one failing callback must not stop the frame, nor
// the callbacks of other objects.
template <class Call>
void Guarded(std::string_view callback, const Object* owner, Call&& call) noexcept {
  const Ref<const Object> watch(owner);
  try {
    call();
  } catch (...) {
    ReportCallbackException(callback, watch.get());
  }
}

}  // namespace engine::detail
