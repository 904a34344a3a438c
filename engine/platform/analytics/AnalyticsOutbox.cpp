#include "engine/platform/analytics/AnalyticsOutbox.h"

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

std::filesystem::path AnalyticsOutbox::path() {
  return std::filesystem::path(Platform::persistentDataPath()) / fileName;
}

bool AnalyticsOutbox::Append(std::string_view line) {
  const std::filesystem::path file = path();
  std::string text(line);
  text += '\n';
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
  }
  if (!out) {
    Log::Warning("Analytics outbox: could not append to " + file.string());
    return false;
  }
  return true;
}

}  // namespace engine
