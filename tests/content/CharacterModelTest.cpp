/*
 * Builds one character model for each level listed in the settings and checks shape, growth and
 * animation clips across the set. The fixture fills the list in level order, which the first test
 * relies on when it compares each model with the one before. The second test goes through the
 * clips and their curves and gathers the attack lengths to show that no two levels share one.
 * Curve sampling is tested apart, on a small hand-made curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ContentChecks.h"
#include "content/models/CharacterModels.h"

namespace Orvik::Models {
namespace {

using engine::Vector3;
using namespace Checks;

class CharacterModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const nlohmann::json metas = Settings("CharacterSettings.json").at("metas");
    // Fatal here, so the test body is skipped when the settings and the level count disagree.
    // Index 0 becomes level 1.
    ASSERT_EQ(metas.size(), static_cast<size_t>(CharacterModels::levelCount));
    for (size_t i = 0; i < metas.size(); ++i) {
      models.push_back(CharacterModels::Build(static_cast<int>(i) + 1, metas[i].at("name").get<std::string>()));
    }
  }

  // Returns the first node of that name, or null. The pointer leads into the model's own list, so
  // the model has to outlive it.
  static const ModelNode* Node(const CharacterModel& model, const std::string& name) {
    for (const ModelNode& node : model.nodes) {
      if (node.name == name) return &node;
    }
    return nullptr;
  }

  std::vector<CharacterModel> models;
};

TEST_F(CharacterModelTest, ModelsGrowWithTheLevelAndGainFeatures) {
  EXPECT_FLOAT_EQ(models.front().scale.x, 1.0f);
  EXPECT_NEAR(models.back().scale.x, 2.2f, 1e-5f);
  for (size_t i = 0; i < models.size(); ++i) {
    const CharacterModel& model = models[i];
    SCOPED_TRACE("level " + std::to_string(model.level));
    ASSERT_GE(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.nodes[0].localScale, model.scale);
    const ModelNode* visual = Node(model, CharacterModels::visualNode);
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(visual->mesh, nullptr);
    ExpectFlatShaded(*visual->mesh);

    // The capsule wraps the body and starts at the feet.
    const CapsuleShape& capsule = model.capsule;
    EXPECT_GE(capsule.height, 2.0f * capsule.radius);
    // The capsule's lowest point is its centre less half its height: a centre at 0.9 with height
    // 1.8 gives 0.
    EXPECT_NEAR(capsule.center.y - 0.5f * capsule.height, 0.0f, 0.02f);
    EXPECT_NEAR(visual->mesh->bounds().min().y, 0.0f, 0.03f) << "the feet stand on the root's origin";
    if (i == 0) continue;

    const CharacterModel& smaller = models[i - 1];
    EXPECT_GT(model.WorldCapsule().radius, smaller.WorldCapsule().radius);
    EXPECT_GT(model.WorldCapsule().height, smaller.WorldCapsule().height);
    // Used without a null check because the previous pass already stopped the test if this node or
    // its mesh was missing.
    const engine::Mesh& smallerMesh = *Node(smaller, CharacterModels::visualNode)->mesh;
    EXPECT_GT(visual->mesh->bounds().size().y * model.scale.y, smallerMesh.bounds().size().y * smaller.scale.y);
  }
  const int first = Node(models.front(), CharacterModels::visualNode)->mesh->triangleCount();
  const int last = Node(models.back(), CharacterModels::visualNode)->mesh->triangleCount();
  // More than 1.3 times the triangles, written in whole numbers: 1000 at the first level asks for
  // over 1300 at the last.
  EXPECT_GT(10 * last, 13 * first) << "the top level shows far more features";
}

TEST_F(CharacterModelTest, EveryAttackHasItsOwnLengthAndEndsOnItsCompletion) {
  std::set<int> lengthsInMs;
  for (const CharacterModel& model : models) {
    SCOPED_TRACE("level " + std::to_string(model.level));
    // Every state a character can be in has a loop of that name.
    for (const char* name : {"Idle", "Run", "Survive"}) {
      const ClipData* clip = model.FindClip(name);
      ASSERT_NE(clip, nullptr) << name;
      EXPECT_TRUE(clip->loop);
      EXPECT_GT(clip->length, 0.0f);
    }
    const ClipData* attack = model.FindClip("Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->loop);
    EXPECT_GE(attack->length, 0.4f);
    EXPECT_LE(attack->length, 0.8f);
    EXPECT_GT(std::fabs(attack->length - 0.5f), 0.01f) << "not the stand-in length";
    // Rounded to whole milliseconds, so lengths that differ by a tiny fraction fall together in
    // the set and count as shared.
    lengthsInMs.insert(static_cast<int>(std::lround(attack->length * 1000.0f)));
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "DidCompleteAttack");
    EXPECT_FLOAT_EQ(attack->events[0].time, attack->length);

    // Every curve moves a node of the model within its clip, and the loops
    // and the attack come back to where they began.
    for (const ClipData& clip : model.clips) {
      SCOPED_TRACE(clip.name);
      ASSERT_FALSE(clip.curves.empty());
      for (const NodeCurve& curve : clip.curves) {
        EXPECT_NE(Node(model, curve.node), nullptr) << curve.node;
        ASSERT_GE(curve.keys.size(), 2u);
        EXPECT_EQ(curve.keys.front().time, 0.0f);
        EXPECT_FLOAT_EQ(curve.keys.back().time, clip.length);
        // Equal times pass; only a step back in time fails.
        EXPECT_TRUE(std::is_sorted(curve.keys.begin(), curve.keys.end(),
                                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }));
        EXPECT_EQ(curve.Sample(0.0f), curve.Sample(clip.length));
      }
    }
  }
  EXPECT_EQ(lengthsInMs.size(), models.size()) << "two models share an attack length";
}

TEST(NodeCurveTest, SamplesBetweenKeysAndHoldsTheEnds) {
  NodeCurve curve;
  curve.keys = {Keyframe{0.0f, Vector3(0.0f)}, Keyframe{0.5f, Vector3(2.0f, 0.0f, 0.0f)},
                Keyframe{1.0f, Vector3(0.0f, 4.0f, 0.0f)}};
  EXPECT_EQ(curve.Sample(-1.0f), Vector3(0.0f));
  // Halfway between the keys at 0 and 0.5, x is halfway from 0 to 2, so 1; at 0.75 the value is
  // the middle of (2, 0, 0) and (0, 4, 0).
  EXPECT_EQ(curve.Sample(0.25f), Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(curve.Sample(0.75f), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(curve.Sample(3.0f), Vector3(0.0f, 4.0f, 0.0f));
}

}  // namespace
}  // namespace Orvik::Models
