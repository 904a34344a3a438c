#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace coretest {

constexpr double kFrame = 1.0 / 60.0;

// Every callback appends "<label>:<Callback>" to one shared journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The label the next Recorder takes (its Awake may run inside AddComponent).
inline std::string& NextLabel() {
  static std::string label = "?";
  return label;
}

// Recorders alive right now: a test that ends with objects no one can
// destroy any more sees a count above zero once its scene is gone.
inline int& LiveRecorders() {
  static int count = 0;
  return count;
}

class Recorder : public engine::Behaviour {
 public:
  std::string label = NextLabel();
  int valueSeenInAwake = -1;
  int designerValue = 0;

  Recorder() { ++LiveRecorders(); }
  ~Recorder() override { --LiveRecorders(); }

 protected:
  void Awake() override {
    valueSeenInAwake = designerValue;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

inline Recorder* AddRecorder(engine::GameObject* go, std::string label) {
  NextLabel() = std::move(label);
  return go->AddComponent<Recorder>();
}

// A fresh engine state and an empty loaded scene for each test.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    engine::ResetEngineStatics();
    Journal().clear();
    scene.Load();
  }
  ~CoreTest() override { Journal().clear(); }

  void Frames(int count, double dt = kFrame) {
    for (int i = 0; i < count; ++i) scene.Tick(dt);
  }

  engine::Scene scene{"test", nullptr};
};

}  // namespace coretest
