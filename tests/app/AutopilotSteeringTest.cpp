#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot/Steering.h"
#include "engine/math/Vectors.h"

namespace {

using engine::Vector3;
using OrvikAutopilot::Awareness;
using OrvikAutopilot::ChooseHeading;
using OrvikAutopilot::SceneView;

struct HeadingCase {
  std::string name;
  Vector3 player;
  int playerLevel;
  std::vector<OrvikAutopilot::SeenCharacter> rivals;
  std::vector<OrvikAutopilot::SeenFood> food;
  Vector3 expected;  // the direction the heading must point in (within about 8 degrees)
};

// A player at level 3 in a battle area round the origin that warns from 40
// and fetches food up to 44, with a threat radius of 10.
TEST(AutopilotSteeringTest, HeadingFollowsTheHuntTheFlightAndTheBoundary) {
  const std::vector<HeadingCase> cases = {
      {"the nearest of two ducks", Vector3(0), 3, {}, {{Vector3(5, 0, 0), 1}, {Vector3(0, 0, -9), 1}}, Vector3(1, 0, 0)},
      {"a cow twice as far beats a duck", Vector3(0), 3, {}, {{Vector3(4, 0, 0), 1}, {Vector3(0, 0, 8), 8}},
       Vector3(0, 0, 1)},
      {"a weaker character beats a near duck", Vector3(0), 3, {{Vector3(0, 0, 6), 1}}, {{Vector3(5, 0, 0), 1}},
       Vector3(0, 0, 1)},
      {"an equal character is no prey", Vector3(0), 3, {{Vector3(0, 0, 2), 3}}, {{Vector3(9, 0, 0), 1}},
       Vector3(1, 0, 0)},
      {"away from a near stronger character, past the food", Vector3(0), 3, {{Vector3(3, 0, 0), 5}},
       {{Vector3(4, 0, 0), 8}}, Vector3(-1, 0, 0)},
      {"a stronger character beyond the threat radius scares nothing", Vector3(0), 3, {{Vector3(20, 0, 0), 5}},
       {{Vector3(-5, 0, 0), 1}}, Vector3(-1, 0, 0)},
      {"food a stronger character stands by is left", Vector3(0), 3, {{Vector3(13, 0, 0), 5}},
       {{Vector3(8, 0, 0), 8}, {Vector3(0, 0, -9), 1}}, Vector3(0, 0, -1)},
      {"food past the reach is not chased", Vector3(30, 0, 0), 3, {},
       {{Vector3(45, 0, 0), 8}, {Vector3(20, 0, 0), 1}}, Vector3(-1, 0, 0)},
      {"food between the warning and the reach is", Vector3(30, 0, 0), 3, {},
       {{Vector3(42, 0, 0), 8}, {Vector3(20, 0, 0), 1}}, Vector3(1, 0, 0)},
      {"beyond the reach, home first", Vector3(44.5f, 0, 0), 3, {}, {{Vector3(43, 0, 0), 8}},
       Vector3(-1, 0, 0)},
      {"nothing to eat: to the centre", Vector3(0, 0, 12), 3, {}, {}, Vector3(0, 0, -1)},
      {"heights do not count", Vector3(0, 2, 0), 3, {}, {{Vector3(0, -1, 5), 1}}, Vector3(0, 0, 1)},
  };
  Awareness awareness;
  awareness.threatRadius = 10.0f;
  for (const HeadingCase& c : cases) {
    SceneView view;
    view.player = c.player;
    view.playerLevel = c.playerLevel;
    view.rivals = c.rivals;
    view.food = c.food;
    view.safeRadius = 40.0f;
    view.reachRadius = 44.0f;
    const Vector3 heading = ChooseHeading(view, awareness);
    EXPECT_NEAR(engine::Magnitude(heading), 1.0f, 1e-4f) << c.name;
    EXPECT_FLOAT_EQ(heading.y, 0.0f) << c.name;
    EXPECT_GT(engine::Dot(heading, c.expected), 0.99f)
        << c.name << ": heading (" << heading.x << ", " << heading.z << ")";
  }
}

TEST(AutopilotSteeringTest, AFlightNearTheEdgeNeverHeadsOutwards) {
  Awareness awareness;
  awareness.threatRadius = 10.0f;
  SceneView view;
  view.safeRadius = 40.0f;
  view.playerLevel = 2;
  // A chaser straight behind, on the centre's side: the flight would run out.
  for (const float radius : {35.0f, 37.0f, 39.5f}) {
    view.player = Vector3(radius, 0, 0);
    view.rivals = {{Vector3(radius - 4.0f, 0, 0), 6}};
    const Vector3 heading = ChooseHeading(view, awareness);
    EXPECT_NEAR(engine::Magnitude(heading), 1.0f, 1e-4f) << radius;
    EXPECT_LE(heading.x, 0.75f) << "at " << radius << " the flight still runs outwards";
  }
  view.player = Vector3(39.5f, 0, 0);
  EXPECT_LE(ChooseHeading(view, awareness).x, 0.1f) << "at the edge it runs along it";

  // Inside the inner part of the area the flight is straight away.
  view.player = Vector3(10, 0, 0);
  view.rivals = {{Vector3(6, 0, 0), 6}};
  EXPECT_GT(ChooseHeading(view, awareness).x, 0.99f);
}

// The only food lies by a stronger character that does not move: a careful
// autopilot waits at the centre, a bold one fetches it and runs only from a
// threat within half the radius.
TEST(AutopilotSteeringTest, BoldnessFetchesGuardedFoodAndRunsOnlyFromNearThreats) {
  SceneView view;
  view.safeRadius = 40.0f;
  view.playerLevel = 2;
  view.player = Vector3(0, 0, 3);
  view.rivals = {{Vector3(12, 0, 0), 6}};
  view.food = {{Vector3(15, 0, 3), 7}};
  Awareness careful;
  careful.threatRadius = 10.0f;
  Awareness bold = careful;
  bold.bold = true;

  bool hunting = true;
  const Vector3 waiting = ChooseHeading(view, careful, &hunting);
  EXPECT_FALSE(hunting);
  EXPECT_GT(engine::Dot(waiting, Vector3(0, 0, -1)), 0.99f) << "back to the centre";
  EXPECT_GT(engine::Dot(ChooseHeading(view, bold, &hunting), Vector3(1, 0, 0)), 0.99f);
  EXPECT_TRUE(hunting);

  view.player = Vector3(6, 0, 3);  // 6.7 from the threat: inside its radius, outside half of it
  EXPECT_LT(ChooseHeading(view, careful).x, -0.5f) << "the careful one runs";
  EXPECT_GT(ChooseHeading(view, bold).x, 0.99f) << "the bold one goes on";
  view.player = Vector3(9, 0, 2);  // within half the radius
  EXPECT_LT(ChooseHeading(view, bold).x, -0.5f);
}

TEST(AutopilotSteeringTest, StandingAtTheCentreWithNothingInSightGivesNoHeading) {
  SceneView view;
  view.safeRadius = 40.0f;
  EXPECT_FLOAT_EQ(engine::SqrMagnitude(ChooseHeading(view, Awareness{})), 0.0f);
}

}  // namespace
