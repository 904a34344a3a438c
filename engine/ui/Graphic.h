#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/animation/AnimationPropertyReceiver.h"
#include "engine/ui/Rect.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws: a colour over its object's rect (a
// graphic brings a RectTransform if its object has none), and a mesh built by
// OnPopulateMesh in the graphic's own space. While active and enabled it is
// listed by its nearest canvas.
//
// Only graphics marked `raycastTarget` catch taps: labels and decorations
// leave it off and never swallow a tap meant for what lies beneath them; a
// full-screen tap blocker is an image with it on.
//
// Clips drive its colour through the Custom properties "color.r", "color.g",
// "color.b" and "color.a".
class Graphic : public Behaviour, public AnimationPropertyReceiver {
 public:
  bool raycastTarget = false;

  Color color() const { return _color; }
  void color(const Color& value);
  // Multiplies the colour when drawn; a button sets it for its pressed and
  // disabled looks. White by default.
  Color tintColor() const { return _tint; }
  void tintColor(const Color& value) { _tint = value; }

  RectTransform* rectTransform() const { return _rect.get(); }
  // The nearest canvas at or above the graphic, or null.
  Canvas* canvas() const;

  // The product of the alphas of the enabled canvas groups at and above it.
  float inheritedAlpha() const;
  // What it is drawn with: colour times tint, the alpha also times the
  // canvas groups' alpha.
  Color renderColor() const { return ColorWithGroupAlpha(inheritedAlpha()); }
  // The same with the canvas groups' alpha given (a draw walk has it).
  Color ColorWithGroupAlpha(float groupAlpha) const;

  // The rect's bounding box in canvas points (rotation and scale included);
  // empty when the graphic has no canvas.
  Rect canvasRect() const;
  // Active, enabled, under a canvas and covering the canvas point (however
  // it is rotated or scaled). Whether it is a tap target is not asked here.
  bool ContainsCanvasPoint(const Vector2& canvasPoint) const;

  // The mesh in the graphic's own space (relative to the pivot), rebuilt
  // first when it was marked dirty or the rect's size or pivot changed.
  const VertexHelper& mesh();
  // Counts rebuilds of the mesh and material changes, so a renderer can
  // tell when to upload again.
  uint32_t meshVersion() const { return _meshVersion; }
  uint32_t materialVersion() const { return _materialVersion; }
  void SetVerticesDirty() { _verticesDirty = true; }
  void SetMaterialDirty() { ++_materialVersion; }
  void SetAllDirty();
  // The texture the mesh samples, by name; empty means plain white.
  virtual std::string_view mainTexture() const { return {}; }

  void SetAnimatedProperty(std::string_view property, float value) override;

  ~Graphic() override;

 protected:
  Graphic();

  // Fills `vh` (already cleared) with the graphic's geometry. The default is
  // one quad over the whole rect in the graphic's colour, UVs 0..1.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Told when the rect's size changed; the default marks the mesh dirty.
  virtual void OnRectTransformDimensionsChange();

 private:
  friend class Canvas;
  friend class RectTransform;
  struct Hooks;

  void RectDimensionsChanged() { OnRectTransformDimensionsChange(); }
  void Register();
  void Unregister();

  Ref<RectTransform> _rect;
  mutable Canvas* _canvas = nullptr;  // set while registered
  Color _color = Color::white;
  Color _tint = Color::white;
  VertexHelper _mesh;
  Rect _meshRect;
  uint32_t _meshVersion = 0;
  uint32_t _materialVersion = 0;
  bool _verticesDirty = true;
};

}  // namespace engine
