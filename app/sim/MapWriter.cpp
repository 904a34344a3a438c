/*
 * Draws a top-down map of the current battle as a PNG and returns its main figures as JSON.
 * WriteBattleMap gathers islands, animals, characters and the boundary radius from global
 * instances, fits a View around them and calls the Draw functions, which paint over one another on
 * an enlarged Raster, so their order decides what stays visible. World positions and lengths reach
 * the canvas through View, sizes meant in pixels of the finished map through Px. The gathered
 * pointers are borrowed, so the scene must stay unchanged during the call.
 */
#include "app/sim/MapWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/sim/Raster.h"
#include "content/models/AnimalModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"

namespace OrvikSim {

namespace {

using engine::Vector3;
using nlohmann::ordered_json;
using Orvik::Collectible;

// Drawn at twice the size, then halved, for smooth edges.
constexpr int oversample = 2;
constexpr int canvasSize = mapSize * oversample;

const Rgb deepSea{46, 124, 190};
const Rgb shallows{92, 168, 216};
const Rgb sand{238, 222, 168};
const Rgb grass{126, 199, 102};
const Rgb rimLine{66, 132, 58};
const Rgb rock{138, 138, 134};
const Rgb rockLine{84, 84, 80};
const Rgb ink{28, 30, 36};
const Rgb white{255, 255, 255};
const Rgb playerBlue{40, 96, 235};
const Rgb opponentRed{222, 52, 52};
const Rgb spawnRing{34, 84, 40};

struct KindStyle {
  Collectible::Type type;
  Rgb color;
};

// This order is also that of the legend's rows and of the animal counts in the JSON. A type not
// listed here would be drawn white and be missing from both.
const std::array<KindStyle, 5> kinds = {{
    {Collectible::Type::Duck, {255, 214, 10}},
    {Collectible::Type::Chicken, {255, 122, 76}},
    {Collectible::Type::Goat, {150, 96, 52}},
    {Collectible::Type::Sheep, {246, 246, 240}},
    {Collectible::Type::Cow, {126, 62, 176}},
}};

Rgb KindColor(Collectible::Type type) {
  for (const KindStyle& kind : kinds) {
    if (kind.type == type) return kind.color;
  }
  return white;
}

// World units to canvas pixels: +x to the right, +z up, the origin in the
// middle, `half` units from the middle to each edge.
struct View {
  // FitView sets the real value. It must stay above zero, since the methods below divide by it.
  float half = 50.0f;
  // With half 50, x = -50 lands on 0, x = 0 in the middle and x = 50 on canvasSize.
  float X(float x) const { return (x + half) / (2.0f * half) * canvasSize; }
  // z is subtracted because pixel rows grow downwards: with half 50, z = 50 lands on the top edge
  // and z = -50 on the bottom one.
  float Y(float z) const { return (half - z) / (2.0f * half) * canvasSize; }
  // A length has no origin, so only the scale applies: with half 50, ten units are a tenth of the
  // canvas.
  float Length(float units) const { return units / (2.0f * half) * canvasSize; }
};

// Canvas pixels for a size given in pixels of the written map.
constexpr float Px(float mapPixels) { return mapPixels * oversample; }

// Entries that test false are passed over, so visit gets a real object. Callers spell out T, as in
// ForEachLive<Collectible>, because a lambda cannot be matched to the std::function parameter by
// deduction.
template <class T>
void ForEachLive(const std::vector<engine::Ref<T>>& list, const std::function<void(const T&)>& visit) {
  for (const engine::Ref<T>& entry : list) {
    if (entry) visit(*entry);
  }
}

// Null entries are dropped here, so the drawing code can use each pointer without a test. Without
// an environment manager the list is empty.
std::vector<const Orvik::Island*> Islands() {
  std::vector<const Orvik::Island*> islands;
  if (const Orvik::EnvironmentManager* environment = Orvik::EnvironmentManager::Instance) {
    for (const Orvik::Island* island : environment->islands) {
      if (island != nullptr) islands.push_back(island);
    }
  }
  return islands;
}

// The static animals come first, so DrawAnimals paints the moving ones over them where they
// overlap.
std::vector<const Collectible*> Animals() {
  std::vector<const Collectible*> animals;
  if (const Orvik::CollectibleManager* manager = Orvik::CollectibleManager::Instance) {
    const auto add = [&](const Collectible& animal) { animals.push_back(&animal); };
    ForEachLive<Collectible>(manager->staticCollectibles, add);
    ForEachLive<Collectible>(manager->movingCollectibles, add);
  }
  return animals;
}

// Inactive characters are left out here, and so from the map, from the totals line and from the
// "characters" figure in the JSON. The player comes first, so opponents are painted over it.
std::vector<const Orvik::Character*> Characters() {
  std::vector<const Orvik::Character*> characters;
  if (const Orvik::CharacterManager* manager = Orvik::CharacterManager::Instance) {
    if (manager->player != nullptr && manager->player->gameObject()->activeInHierarchy()) {
      characters.push_back(manager->player);
    }
    ForEachLive<Orvik::Opponent>(manager->opponents, [&](const Orvik::Opponent& opponent) {
      if (opponent.gameObject()->activeInHierarchy()) characters.push_back(&opponent);
    });
  }
  return characters;
}

// The objects tagged "Obstacle", inactive ones left out.
void CollectRocks(const engine::Transform& node, std::vector<const engine::GameObject*>& rocks) {
  const engine::GameObject* object = node.gameObject();
  // An inactive object ends the search of its whole branch, children included.
  if (!object->activeInHierarchy()) return;
  // The search goes on below a tagged object, so an obstacle nested in another one is listed as
  // well.
  if (object->CompareTag("Obstacle")) rocks.push_back(object);
  for (const engine::Transform* child : node.children()) CollectRocks(*child, rocks);
}

// Zero stands for no boundary: FitView then goes by the islands alone and DrawBoundary draws
// nothing.
float BoundaryRadius() {
  const Orvik::Gamification* gamification = Orvik::Gamification::Instance;
  return gamification != nullptr && gamification->gameSettings != nullptr
             ? gamification->gameSettings->battleBoundarySettings.radius
             : 0.0f;
}

// Enough sea around everything to see the shores and the boundary.
View FitView(const std::vector<const Orvik::Island*>& islands, float boundary) {
  // The largest distance from the origin along either axis, since the view is a square centred
  // there. A boundary of 40 and a rim point at x = -52, z = 30 give 52, so half is 58 and the map
  // spans 116 units. With no islands and no boundary half is still 6, never zero. Rim points are
  // taken as world positions, without the island's transform.
  float extent = boundary;
  for (const Orvik::Island* island : islands) {
    for (const Vector3& point : island->edgeFollowPoints) {
      extent = std::max({extent, std::fabs(point.x), std::fabs(point.z)});
    }
  }
  View view;
  view.half = extent + 6.0f;
  return view;
}

void DrawIslands(Raster& raster, const View& view, const std::vector<const Orvik::Island*>& islands) {
  // Shallows under every island first, then the beaches, then the tops, so
  // a neighbour's shallows never cover a beach.
  for (int layer = 0; layer < 3; ++layer) {
    for (const Orvik::Island* island : islands) {
      const engine::MeshFilter* ground = island->groundMesh;
      if (ground == nullptr || ground->mesh() == nullptr) continue;
      const engine::Mesh& mesh = *ground->mesh();
      const engine::Transform& place = *ground->transform();
      const std::vector<Vector3>& vertices = mesh.vertices();
      const std::vector<int>& triangles = mesh.triangles();
      // Writing t + 2 on the left avoids an unsigned underflow for an empty list, and leaves out
      // an incomplete last triple.
      for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // Mesh vertices are local to the ground object. The heights compared below have to be
        // world heights, with the sea at 0.
        const Vector3 a = place.TransformPoint(vertices[static_cast<size_t>(triangles[t])]);
        const Vector3 b = place.TransformPoint(vertices[static_cast<size_t>(triangles[t + 1])]);
        const Vector3 c = place.TransformPoint(vertices[static_cast<size_t>(triangles[t + 2])]);
        const float low = std::min({a.y, b.y, c.y});
        const float high = std::max({a.y, b.y, c.y});
        // The top (only the rim is above the sea), the beach running under
        // the surface, and the skirt beneath it.
        const int kind = low > 0.0f ? 2 : (high > 0.0f ? 1 : 0);
        // Corner heights of 0.2, 0.1 and 0 have a low of 0, which is not above the sea, and a high
        // of 0.2, so the triangle is beach. Heights of -1, -0.5 and 0 have a high of 0 and give
        // shallows. A triangle is classified in each of the three passes but filled in just one.
        if (kind != layer) continue;
        const Rgb color = kind == 2 ? grass : (kind == 1 ? sand : shallows);
        raster.FillTriangle(view.X(a.x), view.Y(a.z), view.X(b.x), view.Y(b.z), view.X(c.x), view.Y(c.z), color);
      }
    }
  }
  // A separate loop after the three layers, so no neighbour's ground covers an outline.
  for (const Orvik::Island* island : islands) {
    const std::vector<Vector3>& rim = island->edgeFollowPoints;
    for (size_t i = 0; i < rim.size(); ++i) {
      const Vector3& a = rim[i];
      // The remainder closes the outline: with 4 points, the last one, 3, is joined to point 0.
      const Vector3& b = rim[(i + 1) % rim.size()];
      raster.Line(view.X(a.x), view.Y(a.z), view.X(b.x), view.Y(b.z), Px(1.5f), rimLine);
      // 0.75 is half the line's width of 1.5, so the dot fills the corner between two segments.
      raster.FillCircle(view.X(a.x), view.Y(a.z), Px(0.75f), rimLine);
    }
  }
}

void DrawRocks(Raster& raster, const View& view) {
  std::vector<const engine::GameObject*> rocks;
  if (const engine::Scene* scene = engine::Scene::current()) {
    for (const engine::Transform* root : scene->rootTransforms()) CollectRocks(*root, rocks);
  }
  for (const engine::GameObject* object : rocks) {
    const engine::Transform& place = *object->transform();
    // Used when the object has no sphere collider: half a unit around its own position.
    float radius = 0.5f;
    Vector3 center = place.position();
    if (const auto* collider = object->GetComponent<engine::SphereCollider>()) {
      const Vector3 scale = place.lossyScale();
      // The largest axis decides, so a radius of 0.5 under a scale of (2, 1, 3) is drawn as 1.5.
      radius = collider->radius() * std::max({scale.x, scale.y, scale.z});
      center = place.TransformPoint(collider->center());
    }
    // The larger circle goes first; one map pixel of it stays visible around the rock as its
    // outline.
    raster.FillCircle(view.X(center.x), view.Y(center.z), view.Length(radius) + Px(1.0f), rockLine);
    raster.FillCircle(view.X(center.x), view.Y(center.z), view.Length(radius), rock);
  }
}

// The size is the reach from the middle, so the arms span twice that; x, y, size and width are
// canvas pixels.
void DrawCross(Raster& raster, float x, float y, float size, float width, Rgb color) {
  raster.Line(x - size, y - size, x + size, y + size, width, color);
  raster.Line(x - size, y + size, x + size, y - size, width, color);
}

void DrawPoints(Raster& raster, const View& view, const std::vector<const Orvik::Island*>& islands) {
  if (const Orvik::CollectibleManager* manager = Orvik::CollectibleManager::Instance) {
    for (const auto& point : manager->spawnPoints) {
      raster.StrokeCircle(view.X(point.pos.x), view.Y(point.pos.z), view.Length(0.48f), Px(1.2f), spawnRing, 0.7f);
    }
  }
  // The islands' arrival points, where characters start.
  for (const Orvik::Island* island : islands) {
    if (island->spawnPoint == nullptr) continue;
    const Vector3 p = island->spawnPoint->position();
    // The dark cross is longer and wider than the white one drawn over it, which leaves (3.5 -
    // 1.5) / 2 = 1 map pixel of outline along each side.
    DrawCross(raster, view.X(p.x), view.Y(p.z), Px(5.0f), Px(3.5f), ink);
    DrawCross(raster, view.X(p.x), view.Y(p.z), Px(4.0f), Px(1.5f), white);
  }
}

// In world units, so the marks scale with the view; a length of 1 gives a radius of 0.38.
float AnimalRadius(Collectible::Type type) { return 0.16f + 0.22f * Orvik::Models::AnimalModels::Length(type); }

// Takes canvas pixels, which lets the map and the legend share one look.
void DrawAnimal(Raster& raster, float x, float y, float radius, Rgb color) {
  raster.FillCircle(x, y, radius + Px(1.0f), ink);
  raster.FillCircle(x, y, radius, color);
}

void DrawAnimals(Raster& raster, const View& view, const std::vector<const Collectible*>& animals) {
  for (const Collectible* animal : animals) {
    const Vector3 p = animal->transform()->position();
    DrawAnimal(raster, view.X(p.x), view.Y(p.z), view.Length(AnimalRadius(animal->type)), KindColor(animal->type));
  }
}

// The first sphere that is a trigger counts; other sphere colliders are skipped. Zero means there
// is none.
float TriggerRadius(const Orvik::Character& character) {
  for (const auto* collider : character.GetComponents<engine::SphereCollider>()) {
    if (!collider->isTrigger()) continue;
    const Vector3 scale = character.transform()->lossyScale();
    return collider->radius() * std::max({scale.x, scale.y, scale.z});
  }
  return 0.0f;
}

// Seen from above, only the x and z scale widen the capsule, so y is left out. The capsule may sit
// on a child object, hence the scale of its own transform and not the character's.
float BodyRadius(const Orvik::Character& character) {
  if (const auto* capsule = character.GetComponentInChildren<engine::CapsuleCollider>()) {
    const Vector3 scale = capsule->transform()->lossyScale();
    return capsule->radius() * std::max(scale.x, scale.z);
  }
  return 0.5f;
}

void DrawCharacters(Raster& raster, const View& view, const std::vector<const Orvik::Character*>& characters) {
  for (const Orvik::Character* character : characters) {
    // Any side other than Opponent is drawn as the player, in blue with a "P".
    const bool isPlayer = character->side != Orvik::Character::Side::Opponent;
    const Rgb color = isPlayer ? playerBlue : opponentRed;
    const Vector3 p = character->transform()->position();
    const float x = view.X(p.x);
    const float y = view.Y(p.z);
    const float trigger = view.Length(TriggerRadius(*character));
    raster.FillCircle(x, y, trigger, color, 0.22f);
    raster.StrokeCircle(x, y, trigger, Px(2.0f), white, 0.9f, Px(5.0f));
    // At least big enough to carry its label.
    const float body = std::max(view.Length(BodyRadius(*character)), Px(8.0f));
    // The white disc goes under the coloured one and shows as a border 1.5 map pixels wide.
    raster.FillCircle(x, y, body + Px(1.5f), white);
    raster.FillCircle(x, y, body, color);
    const std::string label = isPlayer ? "P" : std::to_string(character->index);
    const float scale = Px(2.0f);
    raster.Text(x - Raster::TextWidth(label, scale) * 0.5f + scale * 0.5f, y - Raster::TextHeight(scale) * 0.5f, label,
                scale, white);
  }
}

// Text with a dark halo, centred on x.
void Label(Raster& raster, float x, float y, const std::string& text, float scale, Rgb color) {
  // The y passed in is the top of the text; only x is centred.
  const float left = x - Raster::TextWidth(text, scale) * 0.5f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Eight dark copies, each shifted by 0.6 of the scale, make the halo. The unshifted one is
      // skipped because the bright text lands there.
      if (dx != 0 || dy != 0) raster.Text(left + dx * scale * 0.6f, y + dy * scale * 0.6f, text, scale, ink, 0.8f);
    }
  }
  raster.Text(left, y, text, scale, color);
}

// The label goes on the island's outer half, away from the lagoon: the
// animals fill the rings from the origin outwards, so they stand on the
// inner half, and the characters start near the centre. The island at the
// origin is labelled below its shore.
void DrawIslandLabels(Raster& raster, const View& view, const std::vector<const Orvik::Island*>& islands) {
  const float nameScale = Px(2.0f);
  const float countScale = Px(1.5f);
  // Name, gap and count line together, used below to centre both lines as one block.
  const float blockHeight = Raster::TextHeight(nameScale) + Px(5.0f) + Raster::TextHeight(countScale);
  for (const Orvik::Island* island : islands) {
    const Vector3 c = island->centerPoint != nullptr ? island->centerPoint->position() : island->transform()->position();
    float radius = 0.0f;
    for (const Vector3& point : island->edgeFollowPoints) {
      // The farthest rim point in the ground plane, so an uneven island is treated as a circle
      // around its centre.
      radius = std::max(radius, std::hypot(point.x - c.x, point.z - c.z));
    }
    const float away = std::hypot(c.x, c.z);
    float x = view.X(c.x);
    float y = view.Y(c.z) + view.Length(radius) + Px(30.0f);  // below the shore
    // True when the origin lies outside that circle. The distance is then above zero, so dividing
    // by it is defined.
    if (away > radius) {
      // Labels of islands east and west move out by part of their width too.
      const float ux = c.x / away;
      const float uz = c.z / away;
      // Dividing by the pixels in one unit turns the text's width back into world units, to match
      // the radius.
      const float halfWidth = 0.5f * Raster::TextWidth(island->gameObject()->name(), nameScale) / view.Length(1.0f);
      // An island at (30, 0) with radius 10 and a halfWidth of 5 has ux = 1, so reach is 4.5 + 3 =
      // 7.5 and the label sits at x = 37.5. At (0, 30) ux is 0 and the label moves out by 4.5
      // only.
      const float reach = 0.45f * radius + 0.6f * std::fabs(ux) * halfWidth;
      x = view.X(c.x + ux * reach);
      y = view.Y(c.z + uz * reach) - 0.5f * blockHeight;
    }
    int animals = 0;
    // Counted from the island's own list, while the legend counts from the manager's lists, so the
    // two sums come from separate sources.
    ForEachLive<Collectible>(island->collectibles, [&](const Collectible&) { ++animals; });
    Label(raster, x, y, island->gameObject()->name(), nameScale, white);
    Label(raster, x, y + Raster::TextHeight(nameScale) + Px(5.0f), std::to_string(animals) + " animals", countScale,
          white);
  }
}

void DrawBoundary(Raster& raster, const View& view, float radius) {
  if (radius <= 0.0f) return;
  raster.StrokeCircle(view.X(0.0f), view.Y(0.0f), view.Length(radius), Px(1.5f), white, 0.75f, Px(8.0f));
  // Named in the north-east, where the ring of islands leaves sea.
  const float angle = 67.5f * 3.14159265f / 180.0f;
  // Two units outside the circle, with the angle counted from +x towards +z. For a radius of 40
  // the label is at about x = 16.1, z = 38.8.
  const float at = radius + 2.0f;
  Label(raster, view.X(at * std::cos(angle)), view.Y(at * std::sin(angle)), "battle boundary", Px(1.5f), white);
}

// Lays out one legend box in canvas pixels, with marks in a left column, captions in a right one
// and an optional title above. Draw has to come first, since its background would cover marks and
// captions already there.
struct LegendPanel {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  int rows = 0;
  bool titled = false;

  static constexpr float row = Px(16.0f);
  static constexpr float scale = Px(1.5f);

  // In map pixels, a titled panel of 5 rows is 30 + 80 + 4 = 114 high and an untitled one of 6
  // rows is 8 + 96 + 4 = 108.
  float height() const { return (titled ? Px(30.0f) : Px(8.0f)) + row * static_cast<float>(rows) + Px(4.0f); }
  // The middle of a row, not its top: half a row, 8 map pixels, below the 30 or 8 that height()
  // reserves above the rows.
  float RowY(int index) const { return top + (titled ? Px(38.0f) : Px(16.0f)) + row * static_cast<float>(index); }
  float markX() const { return left + Px(18.0f); }
  float textX() const { return left + Px(34.0f); }

  void Draw(Raster& raster, const std::string& title) const {
    raster.FillRect(left, top, left + width, top + height(), ink, 0.72f);
    if (titled) raster.Text(left + Px(10.0f), top + Px(9.0f), title, Px(2.0f), white);
  }
  void Caption(Raster& raster, int index, const std::string& text) const {
    raster.Text(textX(), RowY(index) - Raster::TextHeight(scale) * 0.5f, text, scale, white);
  }
};

// Top left: the title and the animal kinds with their counts; top right:
// the other marks.
void DrawLegend(Raster& raster, const std::string& title, const std::vector<const Collectible*>& animals) {
  LegendPanel kindsPanel{Px(14.0f), Px(14.0f), Px(200.0f), static_cast<int>(kinds.size()), true};
  kindsPanel.Draw(raster, title);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindStyle& kind = kinds[i];
    int count = 0;
    for (const Collectible* animal : animals) count += animal->type == kind.type ? 1 : 0;
    const float y = kindsPanel.RowY(static_cast<int>(i));
    // Sized in map pixels and not world units, so the legend looks the same at any view size while
    // longer animals still get larger marks.
    DrawAnimal(raster, kindsPanel.markX(), y, Px(2.0f + 3.0f * Orvik::Models::AnimalModels::Length(kind.type)),
               kind.color);
    kindsPanel.Caption(raster, static_cast<int>(i),
                       std::string(Orvik::Models::AnimalModels::Name(kind.type)) + " x" + std::to_string(count));
  }

  // The text column's offset, the longest caption and a right margin. A longer caption added below
  // has to be named here too, or it would run out of the panel.
  const float width = Px(34.0f) + Raster::TextWidth("Animal spawn point", LegendPanel::scale) + Px(12.0f);
  // The 6 is the number of marks drawn below, counted by hand; another mark needs a larger number
  // for the background to reach it.
  LegendPanel marks{canvasSize - Px(14.0f) - width, Px(14.0f), width, 6, false};
  marks.Draw(raster, "");
  const float x = marks.markX();
  // These marks repeat the colours of the Draw functions by hand, so a change of colour there has
  // to be made here as well.
  raster.FillCircle(x, marks.RowY(0), Px(6.5f), white);
  raster.FillCircle(x, marks.RowY(0), Px(5.0f), playerBlue);
  marks.Caption(raster, 0, "Player");
  raster.FillCircle(x, marks.RowY(1), Px(6.5f), white);
  raster.FillCircle(x, marks.RowY(1), Px(5.0f), opponentRed);
  marks.Caption(raster, 1, "Opponent");
  raster.FillCircle(x, marks.RowY(2), Px(6.5f), white, 0.25f);
  raster.StrokeCircle(x, marks.RowY(2), Px(6.5f), Px(1.5f), white, 0.9f, Px(2.5f));
  marks.Caption(raster, 2, "Nearby trigger");
  raster.FillCircle(x, marks.RowY(3), Px(5.5f), rockLine);
  raster.FillCircle(x, marks.RowY(3), Px(4.5f), rock);
  marks.Caption(raster, 3, "Rock (obstacle)");
  raster.FillCircle(x, marks.RowY(4), Px(5.0f), grass);
  raster.StrokeCircle(x, marks.RowY(4), Px(4.0f), Px(1.2f), spawnRing);
  marks.Caption(raster, 4, "Animal spawn point");
  DrawCross(raster, x, marks.RowY(5), Px(5.0f), Px(3.5f), ink);
  DrawCross(raster, x, marks.RowY(5), Px(4.0f), Px(1.5f), white);
  marks.Caption(raster, 5, "Arrival point");
}

void DrawTotals(Raster& raster, size_t islands, size_t animals, size_t characters) {
  const std::string text = std::to_string(animals) + " animals on " + std::to_string(islands) + " islands, " +
                           std::to_string(characters) + " characters";
  const float scale = Px(1.5f);
  // The box is anchored at its right edge, so a longer text makes it grow to the left.
  const float width = Raster::TextWidth(text, scale) + Px(20.0f);
  const float bottom = canvasSize - Px(18.0f);
  const float right = canvasSize - Px(14.0f);
  raster.FillRect(right - width, bottom - Px(26.0f), right, bottom, ink, 0.72f);
  raster.Text(right - width + Px(10.0f), bottom - Px(18.0f), text, scale, white);
}

void DrawScaleBar(Raster& raster, const View& view) {
  const float units = 10.0f;
  const float left = Px(24.0f);
  const float base = canvasSize - Px(30.0f);
  // Follows the view: with half 50 the bar is a tenth of the map wide.
  const float length = view.Length(units);
  raster.FillRect(left - Px(10.0f), base - Px(34.0f), left + length + Px(40.0f), base + Px(12.0f), ink, 0.72f);
  raster.FillRect(left, base - Px(2.0f), left + length, base + Px(2.0f), white);
  // Ticks at 0, 5 and 10 units, the middle one shorter. The 10 here and in the text below must
  // match units.
  for (int tick = 0; tick <= 10; tick += 5) {
    const float x = left + view.Length(static_cast<float>(tick));
    const float tall = tick == 5 ? Px(5.0f) : Px(9.0f);
    raster.FillRect(x - Px(1.0f), base - tall, x + Px(1.0f), base + Px(2.0f), white);
  }
  const float scale = Px(1.5f);
  raster.Text(left, base - Px(26.0f), "0", scale, white);
  const std::string end = "10 units";
  // Centres only the "10" on the bar's end and lets " units" run on to the right, over the extra
  // width given to the background.
  raster.Text(left + length - Raster::TextWidth("10", scale) * 0.5f, base - Px(26.0f), end, scale, white);
}

}  // namespace

// A map that cannot be written sets error, yet the JSON is still returned, so the caller has to
// look at error. On success error is left as it came in, so it should be passed in empty.
ordered_json WriteBattleMap(const std::string& path, const std::string& title, std::string& error) {
  const std::vector<const Orvik::Island*> islands = Islands();
  const std::vector<const Collectible*> animals = Animals();
  const std::vector<const Orvik::Character*> characters = Characters();
  const float boundary = BoundaryRadius();
  const View view = FitView(islands, boundary);

  Raster raster(canvasSize, canvasSize, deepSea);
  // Land comes first, then the marks standing on it, and the labels and panels last, so that
  // nothing of the scene hides the text.
  DrawIslands(raster, view, islands);
  DrawBoundary(raster, view, boundary);
  DrawRocks(raster, view);
  DrawPoints(raster, view, islands);
  DrawAnimals(raster, view, animals);
  DrawCharacters(raster, view, characters);
  DrawIslandLabels(raster, view, islands);
  DrawLegend(raster, title, animals);
  DrawScaleBar(raster, view);
  DrawTotals(raster, islands.size(), animals.size(), characters.size());

  const Raster map = raster.Downsampled();
  if (std::string reason; !map.WritePng(path, reason)) error = "could not write the map to " + path + ": " + reason;

  ordered_json drawn;
  // Taken from the reduced raster, so these are the size of the PNG and not of the canvas.
  drawn["width"] = map.width();
  drawn["height"] = map.height();
  // Rounded to two decimals: a half of 58.123 gives 116.246 and is stored as 116.25.
  drawn["unitsAcross"] = std::round(2.0 * view.half * 100.0) / 100.0;
  ordered_json perIsland = ordered_json::array();
  for (const Orvik::Island* island : islands) {
    int count = 0;
    ForEachLive<Collectible>(island->collectibles, [&](const Collectible&) { ++count; });
    // An array, because in an object two islands of the same name would share one entry.
    perIsland.push_back({{"name", island->gameObject()->name()}, {"animals", count}});
  }
  drawn["islands"] = std::move(perIsland);
  ordered_json perKind = ordered_json::object();
  for (const KindStyle& kind : kinds) {
    int count = 0;
    for (const Collectible* animal : animals) count += animal->type == kind.type ? 1 : 0;
    // A kind with no animals is still listed, with 0, so the set of keys does not depend on the
    // battle.
    perKind[Orvik::Models::AnimalModels::Name(kind.type)] = count;
  }
  drawn["animals"] = std::move(perKind);
  drawn["characters"] = characters.size();
  return drawn;
}

}  // namespace OrvikSim
