#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Records the contact and trigger callbacks its object receives.
class ContactLog : public Behaviour {
 public:
  struct Entry {
    std::string kind;  // "contact", "enter" or "exit"
    Collider* other;
  };
  std::vector<Entry> entries;
  // Runs after each callback is recorded (to react as game code would).
  std::function<void(const std::string& kind, Collider* other)> reaction;

  int Count(const std::string& kind, const Collider* other = nullptr) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind && (other == nullptr || e.other == other) ? 1 : 0;
    return n;
  }

 protected:
  void OnCollisionEnter(Collider* other) override { Record("contact", other); }
  void OnTriggerEnter(Collider* other) override { Record("enter", other); }
  void OnTriggerExit(Collider* other) override { Record("exit", other); }

 private:
  void Record(const std::string& kind, Collider* other) {
    entries.push_back({kind, other});
    if (reaction) reaction(kind, other);
  }
};

// A fresh, loaded, empty scene with the physics settings at their defaults,
// stepped one fixed step per Tick.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    ResetEngineStatics();
    scene = std::make_unique<Scene>("physics test", [](Scene&) {});
    scene->Load();
  }
  ~PhysicsTest() override {
    scene.reset();
  }

  static GameObject* Make(const char* name, const Vector3& position, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->position(position);
    return object;
  }

  // A static box whose top face lies at y = 0.
  static BoxCollider* Ground(float width = 20.0f) {
    GameObject* object = Make("ground", Vector3(0.0f, -0.5f, 0.0f));
    auto* box = object->AddComponent<BoxCollider>();
    box->size(Vector3(width, 1.0f, width));
    return box;
  }

  // A dynamic ball of radius 0.5.
  static Rigidbody* Ball(const char* name, const Vector3& position) {
    GameObject* object = Make(name, position);
    object->AddComponent<SphereCollider>();
    return object->AddComponent<Rigidbody>();
  }

  // A kinematic body carrying a trigger sphere, as a character's trigger.
  static SphereCollider* Hunter(const Vector3& position, float radius = 1.0f) {
    GameObject* object = Make("hunter", position);
    object->AddComponent<Rigidbody>()->isKinematic(true);
    auto* trigger = object->AddComponent<SphereCollider>();
    trigger->radius(radius);
    trigger->isTrigger(true);
    return trigger;
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) scene->Tick(1.0 / 60.0);
  }

  std::unique_ptr<Scene> scene;
};

}  // namespace engine::testing
