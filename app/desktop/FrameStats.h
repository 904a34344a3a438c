#pragma once

#include <string>
#include <vector>

namespace OrvikDesktop {

// Frame times of a timed run and the two start-up marks, summarised as the
// frame report prints them.
class FrameStats {
 public:
  void Reserve(int frames) { _frameMs.reserve(static_cast<size_t>(frames > 0 ? frames : 0)); }
  void AddFrame(double milliseconds) { _frameMs.push_back(milliseconds); }
  int frameCount() const { return static_cast<int>(_frameMs.size()); }

  // The nearest-rank percentile (0..100) of the frames so far; 0 with none.
  double Percentile(double percent) const;

  double firstFrameMs = -1.0;
  double interactiveMs = -1.0;

  // One JSON object: frames, p50Ms, p95Ms, p99Ms, maxMs, firstFrameMs,
  // interactiveMs, and the picture's size.
  std::string ToJson(int pixelWidth, int pixelHeight) const;

 private:
  std::vector<double> _frameMs;
};

}  // namespace OrvikDesktop
