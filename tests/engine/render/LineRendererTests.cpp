/*
 * Drives a LineRenderer directly, without drawing, and checks the numbers it works out from its
 * points. One test covers the point list and its refusals, one the step from local points to world
 * positions and bounds, and one the values that vary along the line: texture coordinate, width and
 * colour. The settings are plain fields read when a query is made, so a test can change one and
 * ask again at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "RenderTestScene.h"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
 protected:
  // Members are built in this order: the scene must be loaded before the object is created, and
  // the object must exist before it gets a component.
  testing::RenderTestScene world;
  GameObject* object = GameObject::Create("line");
  LineRenderer* line = object->AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, PositionsGrowShrinkAndRefuseBadIndices) {
  line->positionCount(3);
  line->SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {1, 2, 3}}));
  line->positionCount(2);
  EXPECT_EQ(line->positionCount(), 2);

  // Capturing starts after the valid calls. Each bad call below logs one error and changes
  // nothing; a refused read gives the zero vector.
  LogCapture log;
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(-1), Vector3(0));
  line->positionCount(-1);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"LineRenderer 'line': position index 2 is out of range for 2 positions",
                                      "LineRenderer 'line': position index -1 is out of range for 2 positions",
                                      "LineRenderer 'line': position count -1 refused"}));

  line->SetPositions({{0, 0.25f, 3}, {0, 0.25f, 0}});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3(0, 0.25f, 3));
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  // A closed ring of radius 2 in the object's plane, drawn in local space.
  const int count = 60;
  std::vector<Vector3> ring;
  // The <= gives 61 points, the last back on the first, so the length includes the closing
  // segment.
  for (int i = 0; i <= count; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / count);
    ring.emplace_back(2 * std::sin(angle), 0, 2 * std::cos(angle));
  }
  line->SetPositions(ring);
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = 0.5f;
  object->transform()->position({10, 1, 0});

  EXPECT_EQ(line->WorldPosition(0), Vector3(10, 1, 2));
  EXPECT_NEAR(line->length(), 2 * 3.14159265f * 2, 0.02f);
  const Bounds bounds = line->bounds();
  EXPECT_NEAR(bounds.center.x, 10, 1e-4f);
  // The ring is 4 across and half the width, 0.25, is added on each side: 4.5. It is flat in y,
  // which leaves just the 0.5 of the width.
  EXPECT_NEAR(bounds.size().x, 4.5f, 1e-4f);
  EXPECT_NEAR(bounds.size().y, 0.5f, 1e-4f);

  line->useWorldSpace = true;
  EXPECT_EQ(line->WorldPosition(0), Vector3(0, 0, 2));
}

TEST_F(LineRendererTest, TextureCoordinatesRunAlongTheLine) {
  // The guide line: texture scale = its length, so a stretched texture
  // repeats once per unit.
  line->SetPositions({{0, 0.25f, 0}, {0, 0.25f, 1}, {0, 0.25f, 3}});
  // Stretch takes the share of the length covered times the scale: the middle point is 1/3 along,
  // and 1/3 * 3 = 1.
  line->textureScale = {3, 1};
  EXPECT_FLOAT_EQ(line->TextureCoordinate(0), 0.0f);
  EXPECT_FLOAT_EQ(line->TextureCoordinate(1), 1.0f);
  EXPECT_FLOAT_EQ(line->TextureCoordinate(2), 3.0f);

  line->textureMode = LineRenderer::TextureMode::Tile;
  // Tile uses the distance itself, not the share: 3 units * scale 3 + offset 0.5 = 9.5.
  line->textureOffset = 0.5f;
  EXPECT_FLOAT_EQ(line->TextureCoordinate(2), 9.5f);

  // A line of length zero (a player at the centre) stays finite.
  line->textureMode = LineRenderer::TextureMode::Stretch;
  line->SetPositions({{0, 0.25f, 0}, {0, 0.25f, 0}});
  // Length and scale are both 0, so what remains is the 0.5 offset set earlier.
  line->textureScale = {0, 1};
  EXPECT_FLOAT_EQ(line->TextureCoordinate(1), 0.5f);

  line->startWidth = 1;
  line->endWidth = 0;
  line->startColor = Color(1, 0, 0, 1);
  line->endColor = Color(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.75f);
  EXPECT_EQ(line->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 1));
}

}  // namespace
}  // namespace engine
