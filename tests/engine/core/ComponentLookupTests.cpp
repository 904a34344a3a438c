// GetComponent finds a component by its class, a base class or an interface
// it implements, the same way each time however the classes are mixed.

#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"

using namespace coretest;
using engine::GameObject;

namespace {

// Puts a Square, a Ring and an Enemy on one object and a Circle on another, then checks lookups
// against the pointers that AddComponent returned. Lookups through the objects come first, then As
// on single components, both in two rounds so that a first and a repeated answer must agree. Last,
// the second object moves under the first and the searches cross the parent link.
struct Damageable {
  virtual ~Damageable() = default;
  virtual int health() const = 0;
};

class Shape : public engine::Component {};
class Circle : public Shape {};
class Ring : public Circle {};
class Square : public Shape {};
class Enemy : public engine::Behaviour, public Damageable {
 public:
  int health() const override { return 3; }
};

TEST_F(CoreTest, GetComponentFindsAClassItsBasesAndItsInterfacesInOrder) {
  GameObject* a = GameObject::Create("a");
  auto* square = a->AddComponent<Square>();
  auto* ring = a->AddComponent<Ring>();
  auto* enemy = a->AddComponent<Enemy>();
  GameObject* b = GameObject::Create("b");
  auto* circle = b->AddComponent<Circle>();

  // Asked twice: the second answer comes from what the first one learned.
  for (int round = 0; round < 2; ++round) {
    // Square and Ring are both Shapes; square was added first, so it is the one returned.
    EXPECT_EQ(a->GetComponent<Shape>(), square) << round;
    EXPECT_EQ(a->GetComponent<Circle>(), ring) << round;
    EXPECT_EQ(a->GetComponent<Ring>(), ring) << round;
    EXPECT_EQ(b->GetComponent<Circle>(), circle) << round;
    // Matching goes from derived to base, not back: a plain Circle does not answer for Ring.
    EXPECT_EQ(b->GetComponent<Ring>(), nullptr) << round;
    EXPECT_EQ(b->GetComponent<Square>(), nullptr) << round;
    EXPECT_EQ(a->GetComponent<engine::Behaviour>(), enemy) << round;
    EXPECT_EQ(b->GetComponent<engine::Behaviour>(), nullptr) << round;
    // The Transform is a Component too and comes ahead of the added ones, so the widest question
    // returns it.
    EXPECT_EQ(a->GetComponent<engine::Component>(), a->transform()) << round;
    EXPECT_EQ(a->GetComponent<engine::Transform>(), a->transform()) << round;
    // ASSERT rather than EXPECT, because the next line calls through the pointer.
    ASSERT_NE(a->GetComponent<Damageable>(), nullptr) << round;
    EXPECT_EQ(a->GetComponent<Damageable>()->health(), 3) << round;
    EXPECT_EQ(b->GetComponent<Damageable>(), nullptr) << round;
    EXPECT_EQ(a->GetComponents<Shape>(), (std::vector<Shape*>{square, ring})) << round;
    EXPECT_EQ(circle->GetComponentInParent<Shape>(), circle) << round;
  }
  // A component asked what it is answers the same as the lookups.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ring->As<Shape>(), ring) << round;
    EXPECT_EQ(ring->As<Circle>(), ring) << round;
    EXPECT_EQ(circle->As<Ring>(), nullptr) << round;
    EXPECT_EQ(square->As<Circle>(), nullptr) << round;
    // Damageable is Enemy's second base, so the result has to be the converted pointer, not the
    // bare object address.
    EXPECT_EQ(enemy->As<Damageable>(), static_cast<Damageable*>(enemy)) << round;
    EXPECT_EQ(square->As<Damageable>(), nullptr) << round;
    EXPECT_EQ(static_cast<const engine::Component*>(enemy)->As<engine::Behaviour>(), enemy) << round;
    EXPECT_EQ(a->transform()->As<engine::Behaviour>(), nullptr) << round;
  }
  b->transform()->SetParent(a->transform());
  EXPECT_EQ(a->GetComponentsInChildren<Circle>(), (std::vector<Circle*>{ring, circle}));
  // The Circle's own object has no Square, so the search climbs to the new parent.
  EXPECT_EQ(circle->GetComponentInParent<Square>(), square);
  EXPECT_EQ(a->GetComponentInChildren<Damageable>(), static_cast<Damageable*>(enemy));
}

}  // namespace
