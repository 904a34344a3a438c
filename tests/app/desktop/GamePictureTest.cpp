// The menu and a battle as the player sees them: drawn offscreen and checked
// where the sea, an island and the player project on the picture.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "content/scene/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"
#include "tests/app/desktop/WorldPicture.h"

namespace OrvikTest {
namespace {

using engine::Color;
using engine::MeshRenderer;
using engine::Renderer;
using engine::Vector3;
using Orvik::GameEventType;
namespace Layers = Orvik::SceneLayers;

// Channels run from 0 to 1, the same scale as the engine's colours, so the two can be compared
// directly.
struct Rgb {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

// Takes picture coordinates with the origin at the top left, as Project returns them; alpha is
// dropped.
Rgb PixelAt(const engine::gles::FrameCapture& capture, int x, int y) {
  uint8_t p[4];
  capture.At(x, y, p);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Lighting, the sea's swell and 8-bit storage scale a colour's channels
// together, so a surface's pixels keep the direction of its base colour.
bool LooksLike(const Rgb& pixel, const Color& base) {
  // Compares direction by the cosine between the two colours and brightness by the ratio of their
  // lengths. For base (0.2, 0.4, 0.8), a pixel (0.1, 0.2, 0.4) has cosine 1 and ratio 0.5 and
  // matches; a grey (0.5, 0.5, 0.5) has a cosine of about 0.88 and does not.
  const float dot = pixel.r * base.r + pixel.g * base.g + pixel.b * base.b;
  const float pixelLength = std::sqrt(pixel.r * pixel.r + pixel.g * pixel.g + pixel.b * pixel.b);
  const float baseLength = std::sqrt(base.r * base.r + base.g * base.g + base.b * base.b);
  // Near black the direction means little and the divisions below could be by zero, so a very dark
  // pixel or base never matches.
  if (pixelLength < 0.05f || baseLength < 0.05f) return false;
  const float ratio = pixelLength / baseLength;
  return dot / (pixelLength * baseLength) > 0.985f && ratio > 0.3f && ratio < 1.35f;
}

// An empty list of bases matches nothing.
bool LooksLikeAny(const Rgb& pixel, const std::vector<Color>& bases) {
  return std::any_of(bases.begin(), bases.end(), [&](const Color& base) { return LooksLike(pixel, base); });
}

// The colours a renderer's surfaces start from: its vertex colours times its tint.
void AddBaseColours(const MeshRenderer& renderer, std::vector<Color>& out) {
  const engine::Mesh* mesh = renderer.sharedMesh();
  const Color& tint = renderer.color;
  // Without vertex colours the tint alone is the surface's colour.
  if (mesh == nullptr || mesh->colors().empty()) {
    out.push_back(tint);
    return;
  }
  for (const Color& c : mesh->colors()) out.push_back(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f));
}

std::vector<const MeshRenderer*> MeshRenderersOnLayer(int layer) {
  std::vector<const MeshRenderer*> found;
  for (const Renderer* renderer : engine::RenderSystem::renderers()) {
    // The kind has to be checked before the cast below, since the list mixes meshes with lines and
    // other renderers.
    if (renderer->kind() == Renderer::Kind::Mesh && renderer->gameObject()->layer() == layer) {
      found.push_back(static_cast<const MeshRenderer*>(renderer));
    }
  }
  return found;
}

// Pools the colours of the whole group; duplicates stay in, which costs time but does not change a
// match.
std::vector<Color> BaseColoursOf(const std::vector<const MeshRenderer*>& renderers) {
  std::vector<Color> colours;
  for (const MeshRenderer* renderer : renderers) AddBaseColours(*renderer, colours);
  return colours;
}

// Where a world point lands in the picture (top-left origin), if in view.
std::optional<std::pair<int, int>> Project(const Vector3& world, int width, int height) {
  const Vector3 viewport = engine::Camera::main()->WorldToViewportPoint(world);
  // A depth of zero or less is behind the camera, where the other two coordinates mean nothing.
  // The 5% margin keeps the pixel away from the picture's border.
  if (viewport.z <= 0.0f || viewport.x < 0.05f || viewport.x > 0.95f || viewport.y < 0.05f || viewport.y > 0.95f) {
    return std::nullopt;
  }
  // Rows count downward: viewport y 0.25 in a picture 640 high is row 480.
  return std::make_pair(static_cast<int>(viewport.x * static_cast<float>(width)),
                        static_cast<int>((1.0f - viewport.y) * static_cast<float>(height)));
}

float DistanceToSegmentXZ(const Vector3& p, const Vector3& a, const Vector3& b) {
  const engine::Vector2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
  const engine::Vector2 d = v - u;
  const float len2 = glm::dot(d, d);
  // The clamp keeps the nearest point on the segment, and a segment of no length is treated as its
  // start point. For p (5, 4), a (0, 0) and b (2, 0), t is 10 / 4 = 2.5, cut to 1, so the distance
  // is taken to b: 5.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(q - u, d) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(q - (u + d * t));
}

// Nothing but `surface` is drawn within `clearance` of the point, seen from above.
bool OnlySurfaceAt(const Vector3& point, const Renderer* surface, float clearance) {
  for (const Renderer* renderer : engine::RenderSystem::renderers()) {
    // The sea is passed over for any surface, because it lies under the islands too and would
    // otherwise rule out their points.
    if (renderer == surface || renderer->gameObject()->layer() == Layers::Sea) continue;
    if (renderer->kind() == Renderer::Kind::Line) {
      // A line is tested segment by segment, as the box around a long slanting line would also
      // block much empty ground. The distance is to the centre line; its width is not added.
      const auto& line = static_cast<const engine::LineRenderer&>(*renderer);
      for (int i = 0; i + 1 < line.positionCount(); ++i) {
        if (DistanceToSegmentXZ(point, line.WorldPosition(i), line.WorldPosition(i + 1)) < clearance) return false;
      }
      continue;
    }
    engine::Bounds bounds = renderer->bounds();
    bounds.Expand(2.0f * clearance);
    // Takes the box's own height, so that x and z alone decide and an object floating above the
    // point still blocks it.
    const Vector3 flat(point.x, bounds.center.y, point.z);
    if (bounds.Contains(flat)) return false;
  }
  return true;
}

// A pixel of open water (or, with an inset, of an island's top inside its
// beach): a point on the surface's top plane, in view, with nothing else
// drawn around it.
std::optional<std::pair<int, int>> FindOpenPoint(const Renderer& surface, float inset, int width, int height) {
  const engine::Bounds bounds = surface.bounds();
  const float top = bounds.max().y;
  const engine::Camera& camera = *engine::Camera::main();
  // Tries a grid of viewport points away from the edges and returns the first that passes, so the
  // same scene and camera give the same pixel.
  for (float vy = 0.15f; vy <= 0.85f; vy += 0.05f) {
    for (float vx = 0.2f; vx <= 0.8f; vx += 0.05f) {
      const engine::Ray ray = camera.ViewportPointToRay(Vector3(vx, vy, 0.0f));
      // A ray that is level or climbing never comes down to the plane, and a nearly level one
      // meets it far away; this also keeps the division below from being by zero.
      if (ray.direction.y > -0.05f) continue;
      // Solves for the distance at which the ray reaches the top plane: from height 10 to height 0
      // with direction y -0.5 it is -10 / -0.5 = 20.
      const Vector3 hit = ray.GetPoint((top - ray.origin.y) / ray.direction.y);
      if (inset > 0.0f) {
        // Islands are round: keep inside the circle the box holds, away from the beach.
        const float dx = (hit.x - bounds.center.x) / bounds.extents.x;
        const float dz = (hit.z - bounds.center.z) / bounds.extents.z;
        // In units of the box's half size, so an inset of 0.3 accepts points within 0.7 of the
        // centre, that is, a squared distance of up to 0.49.
        if (dx * dx + dz * dz > (1.0f - inset) * (1.0f - inset)) continue;
      } else if (hit.x < bounds.min().x || hit.x > bounds.max().x || hit.z < bounds.min().z ||
                 hit.z > bounds.max().z) {
        continue;
      }
      if (!OnlySurfaceAt(hit, &surface, 1.0f)) continue;
      // Also turns down a hit behind the camera, which happens when the camera is below the top
      // plane.
      if (auto pixel = Project(hit, width, height)) return pixel;
    }
  }
  return std::nullopt;
}

// A picture that is blank or one flat colour shows nothing a player can read.
::testing::AssertionResult HasVariety(const engine::gles::FrameCapture& capture) {
  std::map<uint32_t, int> buckets;
  for (size_t i = 0; i + 3 < capture.rgba.size(); i += 4) {
    // Keeps the top 5 bits of a channel, so shades within the same step of 8 share a bucket and
    // slight shading does not pass for variety.
    const uint32_t key = (capture.rgba[i] >> 3) << 10 | (capture.rgba[i + 1] >> 3) << 5 | (capture.rgba[i + 2] >> 3);
    ++buckets[key];
  }
  int largest = 0;
  for (const auto& [key, count] : buckets) largest = std::max(largest, count);
  const int pixels = capture.width * capture.height;
  // Both conditions are needed: a few stray colours on a flat ground fail by the share, an even
  // split between few colours by the count. For 180x320, 57600 pixels, one bucket may hold up to
  // 40320. An empty capture has no buckets and fails as well.
  if (buckets.size() < 12 || largest > pixels * 7 / 10) {
    return ::testing::AssertionFailure() << "a flat picture: " << buckets.size() << " colours, the largest covering "
                                         << largest << " of " << pixels << " pixels";
  }
  return ::testing::AssertionSuccess();
}

// What an interface panel's rect holds in the picture: pixels of its own
// colour, and pixels of near-white text.
struct PanelPixels {
  // Panel and text are counted independently against total; blended pixels at the edges of letters
  // may count as neither.
  int total = 0;
  int panel = 0;
  int text = 0;
};

PanelPixels PixelsOfPanel(const engine::gles::FrameCapture& picture, const engine::Image& image) {
  PanelPixels counts;
  const engine::Canvas* canvas = image.canvas();
  // Zero counts, which the tests catch by requiring a minimum total before they compare shares.
  if (canvas == nullptr) return counts;
  const auto corners = image.rectTransform()->GetWorldCorners();
  const engine::Vector2 low = canvas->CanvasToScreenPoint(engine::Vector2(corners[0].x, corners[0].y));
  const engine::Vector2 high = canvas->CanvasToScreenPoint(engine::Vector2(corners[2].x, corners[2].y));
  // Drawn over black: the panel's colour times its alpha.
  const Color tint = image.color();
  const Color own(tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, 1.0f);
  // Inside the rounded corners: the middle band of the rect.
  const int x0 = static_cast<int>(low.x + (high.x - low.x) * 0.15f);
  const int x1 = static_cast<int>(high.x - (high.x - low.x) * 0.15f);
  // Screen y grows upward and rows grow downward, so the upper edge gives the first row. For y
  // from 100 to 200 in a picture 640 high, the 20% trim leaves 120 to 180, which is rows 460 to
  // 519.
  const int y0 = picture.height - static_cast<int>(high.y - (high.y - low.y) * 0.2f);
  const int y1 = picture.height - static_cast<int>(low.y + (high.y - low.y) * 0.2f);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb p = PixelAt(picture, x, y);
      ++counts.total;
      if (std::fabs(p.r - own.r) < 0.06f && std::fabs(p.g - own.g) < 0.06f && std::fabs(p.b - own.b) < 0.06f) {
        ++counts.panel;
      }
      if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) ++counts.text;
    }
  }
  return counts;
}

// Null when the scene has no object of that name, so callers assert before they use it.
const engine::Image* PanelNamed(const engine::Scene& scene, const char* name) {
  const engine::GameObject* object = scene.Find(name);
  return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
}

class GamePictureTest : public WorldPicture {
 protected:
  // The tap blocker must have been released at least once and both managers must have preheated.
  // The instances are tested for null first, since this is polled from the start of loading, when
  // they may not exist yet.
  bool warmUpFinished() const {
    return CountEvents(GameEventType::DeactivateTapBlocker) > 0 && Orvik::CharacterManager::Instance != nullptr &&
           Orvik::CharacterManager::Instance->didPreheat() && Orvik::CollectibleManager::Instance != nullptr &&
           Orvik::CollectibleManager::Instance->didPreheat();
  }

  void OpenMenu() {
    ASSERT_TRUE(LoadMainScene());
    ASSERT_TRUE(TickUntil([&] { return warmUpFinished(); }));
  }

  void StartBattle() {
    OpenMenu();
    // Opening the menu has already released the blocker, so the count is taken before the battle
    // is requested and the wait is for a further release; waiting for a count above zero would end
    // at once.
    const int released = CountEvents(GameEventType::DeactivateTapBlocker);
    Orvik::EventManager::Instance->SendEvent(GameEventType::PrepareForBattle);
    ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::DeactivateTapBlocker) > released; }));
    Tick(2);
  }

  // Samples up to three surfaces of a layer and compares each sample with the pooled colours of
  // the whole layer. An inset of 0 treats the surface as a rectangle, a positive one as a round
  // island.
  void ExpectOpenSurface(const engine::gles::FrameCapture& picture, int layer, float inset, const char* what) {
    const std::vector<const MeshRenderer*> surfaces = MeshRenderersOnLayer(layer);
    ASSERT_FALSE(surfaces.empty()) << "no " << what << " in the scene";
    const std::vector<Color> colours = BaseColoursOf(surfaces);
    int checked = 0;
    for (const MeshRenderer* surface : surfaces) {
      const auto pixel = FindOpenPoint(*surface, inset, picture.width, picture.height);
      // A surface out of view or fully covered is no failure by itself; the check at the end
      // demands that at least one was sampled.
      if (!pixel) continue;
      ++checked;
      const Rgb seen = PixelAt(picture, pixel->first, pixel->second);
      EXPECT_TRUE(LooksLikeAny(seen, colours)) << what << " at pixel (" << pixel->first << ", " << pixel->second
                                               << ") reads " << seen.r << ", " << seen.g << ", " << seen.b;
      if (checked >= 3) break;
    }
    EXPECT_GT(checked, 0) << "no open " << what << " in view";
  }
};

TEST_F(GamePictureTest, TheMenuShowsTheSeaAndTheIslandsInTheirColours) {
  OpenMenu();
  const engine::gles::FrameCapture picture = Draw();
  EXPECT_TRUE(HasVariety(Draw(Part::Both)));
  ExpectOpenSurface(picture, Layers::Sea, 0.0f, "sea");
  ExpectOpenSurface(picture, Layers::Island, 0.3f, "island ground");

  // The battle button holds its green across its rect, with the white
  // "BATTLE" on it (the tutorial's hand may cover a corner).
  const engine::Image* button = PanelNamed(*scene, "BattleBtn");
  ASSERT_NE(button, nullptr);
  // Drawn without the world, because PixelsOfPanel expects the panel's colour blended over black.
  const PanelPixels buttonPixels = PixelsOfPanel(Draw(Part::Interface), *button);
  ASSERT_GT(buttonPixels.total, 100);
  EXPECT_GT(buttonPixels.panel, buttonPixels.total / 2);
  // A fiftieth is 2%: of 1000 pixels, more than 20 must be near white. Letters cover little of the
  // button, so the bar is far lower than for its own colour.
  EXPECT_GT(buttonPixels.text, buttonPixels.total / 50) << "no text pixels on the battle button";
}

// Finds where the player's model should appear, checks for its colours there, then hides the model
// and checks the same pixels again. The second half shows that the first did not merely match the
// scenery.
TEST_F(GamePictureTest, ABattleShowsThePlayerWhereItStandsAndTheWorldAroundIt) {
  StartBattle();
  Orvik::Player* player = Orvik::CharacterManager::Instance->player;
  ASSERT_NE(player, nullptr);
  // The battle view sits behind and above the player, close enough to read it.
  EXPECT_LT(glm::distance(engine::Camera::main()->transform()->position(), player->transform()->position()), 30.0f)
      << "the main camera does not follow the player";
  std::vector<MeshRenderer*> body = player->GetComponentsInChildren<MeshRenderer>();
  ASSERT_FALSE(body.empty()) << "the player has no model in battle";
  std::vector<const MeshRenderer*> constBody(body.begin(), body.end());
  const std::vector<Color> playerColours = BaseColoursOf(constBody);
  engine::Bounds box = body.front()->bounds();
  // The model is made of several meshes, so the boxes are merged and the centre of the whole is
  // projected.
  for (const MeshRenderer* part : body) box.Encapsulate(part->bounds());
  const auto centre = Project(box.center, pixelWidth, pixelHeight);
  // Has to stop the test on failure, since the lambda below dereferences the point.
  ASSERT_TRUE(centre) << "the battle camera does not look at the player";

  const auto playerPixels = [&](const engine::gles::FrameCapture& picture) {
    int matching = 0;
    // A block of 5 by 5 pixels around the centre. Five matches of 25 are enough, as the centre of
    // the box may fall on an edge or between parts of the model.
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        matching += LooksLikeAny(PixelAt(picture, centre->first + dx, centre->second + dy), playerColours) ? 1 : 0;
      }
    }
    return matching;
  };

  const engine::gles::FrameCapture picture = Draw();
  EXPECT_TRUE(HasVariety(Draw(Part::Both)));
  EXPECT_GE(playerPixels(picture), 5) << "the player's colours are missing where it projects";
  ExpectOpenSurface(picture, Layers::Sea, 0.0f, "sea");
  ExpectOpenSurface(picture, Layers::Island, 0.3f, "island ground");

  // The header's arena panel: its own colour with the white "ARENA 1" on it.
  const engine::Image* arena = PanelNamed(*scene, "ArenaPanel");
  ASSERT_NE(arena, nullptr) << "no battle header shown";
  const PanelPixels header = PixelsOfPanel(Draw(Part::Interface), *arena);
  ASSERT_GT(header.total, 100);
  EXPECT_GT(header.panel, header.total / 3);
  EXPECT_GT(header.text, header.total / 50) << "no text pixels in the header";

  // Without the player's model the same pixels show what lies behind it.
  for (MeshRenderer* part : body) part->enabled(false);
  // No tick in between, so camera and player have not moved and the projected centre still holds.
  const engine::gles::FrameCapture without = Draw();
  EXPECT_EQ(playerPixels(without), 0) << "the player's colours show even with its model hidden";
}

// The counter-check for HasVariety: it has to turn down a scene holding just a camera, and then a
// drawing with no scene, or its successes in the other tests would prove nothing.
TEST_F(GamePictureTest, ABlankOrFlatPictureIsNotTakenForTheGame) {
  LoadScene([](engine::Scene&) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->AddComponent<engine::Camera>();
  });
  Tick();
  EXPECT_FALSE(HasVariety(Draw()));
  scene.reset();
  EXPECT_FALSE(HasVariety(Draw()));
}

TEST_F(GamePictureTest, SteadyFramesUploadNoMeshAgain) {
  StartBattle();
  Draw();
  // Read after a first drawing, which has uploaded the meshes in view; from here on the count
  // should stand still while the meshes do not change.
  const uint64_t uploads = renderer->meshes().uploadCount();
  EXPECT_GT(uploads, 0u);
  Tick(3);
  Draw();
  EXPECT_EQ(renderer->meshes().uploadCount(), uploads);

  // A mesh whose vertices were replaced is uploaded again, once.
  const MeshRenderer* island = nullptr;
  for (const MeshRenderer* candidate : MeshRenderersOnLayer(Layers::Island)) {
    // Must be in view, as the test relies on the next drawing using this mesh. The last visible
    // one found is taken.
    if (candidate->isVisible()) island = candidate;
  }
  ASSERT_NE(island, nullptr) << "no island in view";
  engine::Mesh* ground = island->sharedMesh();
  // A copy, so the mesh changes through its setter below and not behind its back.
  std::vector<Vector3> raised = ground->vertices();
  for (Vector3& v : raised) v.y += 0.01f;
  ground->vertices(std::move(raised));
  Draw();
  // The second drawing shows that the change is consumed by the first: a mesh that stayed marked
  // as changed would bring the count to uploads + 2.
  Draw();
  EXPECT_EQ(renderer->meshes().uploadCount(), uploads + 1);
}

}  // namespace
}  // namespace OrvikTest
