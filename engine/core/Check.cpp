#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

bool CheckFailed(const char* condition, std::string_view message, const char* file, int line, bool stop) {
  const std::string text =
      std::string(file) + ":" + std::to_string(line) + ": " + std::string(message) + " (check failed: " + condition + ")";
  if (stop) {
    // Straight to standard error: a test's log capture would otherwise keep
    // the reason from whoever reads the crash.
    std::fprintf(stderr, "[error] %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  Log::Error(text);
  return false;
}

}  // namespace engine::detail
