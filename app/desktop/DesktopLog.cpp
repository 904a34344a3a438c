#include "app/desktop/DesktopLog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace OrvikDesktop {

namespace {

// ALSA's error handler type (alsa/error.h), declared here so the game needs
// neither ALSA's headers nor a link to it: SDL loads the library itself.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void AlsaLineToLog(const char* /*file*/, int /*line*/, const char* function, int /*err*/, const char* fmt, ...) {
  if (!engine::Log::Enabled(engine::LogLevel::Debug)) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  engine::Log::Debug(std::string("ALSA ") + (function != nullptr ? function : "?") + ": " +
                     engine::Log::Escape(text));
}

// The library SDL's ALSA driver opens; when it is not installed there is
// nothing to quieten. The handle stays open so the handler stays in place.
void RouteAlsaLinesToLog() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&AlsaLineToLog);
}

engine::LogLevel PrintLevelFromEnvironment() {
  const char* asked = std::getenv("ORVIK_LOG");
  const std::string_view name = asked != nullptr ? asked : "";
  if (name == "debug") return engine::LogLevel::Debug;
  if (name == "info") return engine::LogLevel::Info;
  if (name == "error") return engine::LogLevel::Error;
  if (!name.empty() && name != "warning") {
    std::fprintf(stderr, "orvik: ORVIK_LOG takes debug, info, warning or error, not '%s'; using warning\n",
                 engine::Log::Escape(name).c_str());
  }
  return engine::LogLevel::Warning;
}

}  // namespace

void SetUpDesktopLog() {
  engine::Log::SetPrintLevel(PrintLevelFromEnvironment());
  RouteAlsaLinesToLog();
}

}  // namespace OrvikDesktop
