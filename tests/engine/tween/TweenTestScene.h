#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::testing {

// An exact frame length, so tween progress adds up without rounding.
constexpr double kStep = 0.125;

// A fresh engine state and an empty loaded scene for each test, and a
// journal the callbacks write to.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    ResetEngineStatics();
    scene = std::make_unique<Scene>("tween test", [](Scene&) {});
    scene->Load();
  }

  void Frames(int count, double dt = kStep) {
    for (int i = 0; i < count; ++i) scene->Tick(dt);
  }

  void Note(const std::string& text) { journal.push_back(text); }
  void Note(const std::string& label, float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s %g", label.c_str(), static_cast<double>(value));
    journal.emplace_back(buffer);
  }

  std::unique_ptr<Scene> scene;
  std::vector<std::string> journal;
};

}  // namespace engine::testing
