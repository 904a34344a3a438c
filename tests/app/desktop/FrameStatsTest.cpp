/*
 * Checks the frame time percentiles on known inputs, then the JSON report by parsing it back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/desktop/FrameStats.h"

namespace {

TEST(FrameStatsTest, PercentilesAreNearestRankOverTheFrames) {
  OrvikDesktop::FrameStats stats;
  // Without frames the answer is 0.
  EXPECT_EQ(stats.Percentile(95.0), 0.0);
  // 1 .. 100 ms in a shuffled order.
  for (int i = 0; i < 100; ++i) stats.AddFrame(static_cast<double>((i * 37) % 100 + 1));
  // Multiplying by 37 modulo 100 visits each value once, so rank n holds n ms.
  EXPECT_EQ(stats.Percentile(50.0), 50.0);
  EXPECT_EQ(stats.Percentile(95.0), 95.0);
  EXPECT_EQ(stats.Percentile(99.0), 99.0);
  EXPECT_EQ(stats.Percentile(100.0), 100.0);
  // Percentile 0 gives the smallest frame.
  EXPECT_EQ(stats.Percentile(0.0), 1.0);
}

TEST(FrameStatsTest, TheReportCarriesTheNamedFigures) {
  OrvikDesktop::FrameStats stats;
  stats.AddFrame(4.0);
  stats.AddFrame(12.345);
  stats.firstFrameMs = 120.5;
  stats.interactiveMs = 410.25;
  const nlohmann::json report = nlohmann::json::parse(stats.ToJson(1080, 1920));
  EXPECT_EQ(report["frames"], 2);
  EXPECT_EQ(report["p50Ms"], 4.0);
  // With two frames, rank ceil(0.95 * 2) = 2 picks 12.345, reported to two decimals; p50 takes
  // rank 1, 4.0.
  EXPECT_DOUBLE_EQ(report["p95Ms"].get<double>(), 12.35);
  EXPECT_DOUBLE_EQ(report["p99Ms"].get<double>(), 12.35);
  EXPECT_EQ(report["firstFrameMs"], 120.5);
  EXPECT_EQ(report["interactiveMs"], 410.25);
  EXPECT_EQ(report["width"], 1080);
  EXPECT_EQ(report["height"], 1920);
}

}  // namespace
