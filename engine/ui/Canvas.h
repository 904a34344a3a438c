#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

struct CanvasLists;

class Graphic;
class RectTransform;

// One graphic as the canvas draws it: back to front, with its colour already
// multiplied by its button tint and the alpha of its canvas groups.
struct CanvasDrawItem {
  Graphic* graphic = nullptr;
  Color color;
  // The product of the canvas groups' alphas over the graphic: what a
  // renderer multiplies the mesh's own vertex colours by, with the tint.
  float groupAlpha = 1.0f;
};

// The root of a screen-space interface. Its rect covers the screen in canvas
// units: the reference resolution (portrait 1080 x 1920) scaled to the
// screen by its height, so scaleFactor = screen height / 1920 and the canvas
// is always 1920 units high (1080 wide on a 9:16 screen, which the headless
// screen is, so there canvas units are pixels).
//
// Canvas points have their origin at the canvas' lower-left corner, +y up,
// in canvas units. A root canvas places itself so that, at the scene's root
// and unscaled, world x and y of everything under it are canvas points.
//
// Draw order: canvases by sorting order (higher on top; a tie goes to the one
// enabled later), within a canvas parents before children and earlier
// siblings before later ones. A canvas inside another is part of its
// parent's drawing; only root canvases are listed and sized. The list
// follows re-parenting: a root moved under another canvas leaves it, a
// nested canvas moved out of its canvas joins it.
class Canvas : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Designer-set; the height is what scales the canvas.
  Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};

  int sortingOrder() const { return _sortingOrder; }
  void sortingOrder(int value);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit (that of the root canvas).
  float scaleFactor() const;
  // The canvas' width and height in canvas units.
  Vector2 size() const;
  // The canvas' own rect; every canvas has one.
  RectTransform* rectTransform() const;

  Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const;
  Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const;
  // Viewport (0..1 from the lower-left corner) to canvas points.
  Vector2 ViewportToCanvasPoint(const Vector2& viewportPoint) const;
  Vector2 WorldToCanvasPoint(const Vector3& worldPoint) const;
  Vector3 CanvasToWorldPoint(const Vector2& canvasPoint) const;

  // The active and enabled graphics whose nearest canvas this is, in the
  // order they were enabled. Changes only when one is enabled, disabled or
  // destroyed.
  const std::vector<Graphic*>& graphics() const { return _graphics; }
  // What this canvas draws, back to front: active and enabled graphics,
  // inside nested canvases too. Fills `out` (cleared first); reusing one
  // vector allocates nothing once it has grown.
  void CollectDrawList(std::vector<CanvasDrawItem>& out) const;

  // Lays a root canvas' rect over the screen again when the screen size has
  // changed. The event system calls it each frame and the canvas' own
  // queries call it, so a resized window is taken up at once.
  void Refresh();

  // Root canvases active and enabled, lowest sorting order first.
  static const std::vector<Canvas*>& canvases();
  // Scale factor of the standard reference resolution at the current screen:
  // how the event system's canvas points map to screen pixels.
  static float ReferenceScaleFactor();

  Canvas();
  ~Canvas() override;

 private:
  friend class Graphic;
  struct Hooks;

  void AddGraphic(Graphic* graphic);
  void RemoveGraphic(Graphic* graphic);
  void Release();
  static void Insert(Canvas* canvas);
  static void InsertRoot(std::vector<Canvas*>& roots, Canvas* canvas);
  static void Remove(Canvas* canvas);
  // Moves a World's canvases between its root and nested lists when the
  // hierarchy has changed since the last look.
  static void SyncRoots(CanvasLists& lists);

  Ref<RectTransform> _rect;
  std::vector<Graphic*> _graphics;
  int _sortingOrder = 0;
  int _appliedWidth = 0;
  int _appliedHeight = 0;
  Vector2 _appliedReference{0.0f};
  bool _listed = false;
};

}  // namespace engine
