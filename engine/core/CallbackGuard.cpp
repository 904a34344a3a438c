/*
 * Turns the exception being handled into one error line, rethrowing it locally to learn its type.
 */
#include "engine/core/CallbackGuard.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::detail {

std::string CurrentExceptionText() {
  try {
    // With no exception being handled, this rethrow would call std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void ReportCallbackException(std::string_view callback, const Object* owner) {
  std::string line(callback);
  if (owner != nullptr) line += " of " + owner->name();
  line += " stopped by an exception: " + CurrentExceptionText();
  Log::Error(line);
}

}  // namespace engine::detail
