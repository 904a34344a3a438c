#include "app/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace OrvikDesktop {

namespace {

// Hundredths of a millisecond are as precise as the clock is honest.
double Rounded(double milliseconds) { return std::round(milliseconds * 100.0) / 100.0; }

}  // namespace

double FrameStats::Percentile(double percent) const {
  if (_frameMs.empty()) return 0.0;
  std::vector<double> sorted = _frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double clamped = std::clamp(percent, 0.0, 100.0);
  // Nearest rank: the smallest value with at least `percent` of the frames at or below it.
  size_t rank = static_cast<size_t>(std::ceil(clamped / 100.0 * static_cast<double>(sorted.size())));
  if (rank < 1) rank = 1;
  return sorted[rank - 1];
}

std::string FrameStats::ToJson(int pixelWidth, int pixelHeight) const {
  nlohmann::ordered_json out;
  out["frames"] = frameCount();
  out["width"] = pixelWidth;
  out["height"] = pixelHeight;
  out["p50Ms"] = Rounded(Percentile(50.0));
  out["p95Ms"] = Rounded(Percentile(95.0));
  out["p99Ms"] = Rounded(Percentile(99.0));
  out["maxMs"] = Rounded(Percentile(100.0));
  out["firstFrameMs"] = Rounded(firstFrameMs);
  out["interactiveMs"] = Rounded(interactiveMs);
  return out.dump();
}

}  // namespace OrvikDesktop
