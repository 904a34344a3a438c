#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The root canvases of the canvas' World (null outside any scene).
std::vector<Canvas*>* RootCanvasesOf(const Canvas& canvas, bool make) {
  EventSystem* events = make ? EventSystem::Of(canvas) : EventSystem::Existing(canvas);
  return events != nullptr ? &events->rootCanvases() : nullptr;
}

float ScaleFor(float referenceHeight) {
  return referenceHeight > 0.0f ? static_cast<float>(Screen::height()) / referenceHeight : 1.0f;
}

void CollectFrom(const GameObject* go, float groupAlpha, std::vector<CanvasDrawItem>& out) {
  if (!go->activeInHierarchy()) return;
  const std::vector<Component*>& components = go->components();
  for (Component* c : components) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c);
    if (group != nullptr && group->isActiveAndEnabled()) {
      groupAlpha = (group->ignoreParentGroups() ? 1.0f : groupAlpha) * group->alpha();
    }
  }
  for (Component* c : components) {
    auto* graphic = dynamic_cast<Graphic*>(c);
    if (graphic != nullptr && graphic->isActiveAndEnabled()) {
      out.push_back(CanvasDrawItem{graphic, graphic->ColorWithGroupAlpha(groupAlpha), groupAlpha});
    }
  }
  for (int i = 0; i < go->childObjectCount(); ++i) CollectFrom(go->childObject(i), groupAlpha, out);
}

}  // namespace

struct Canvas::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) {
    auto& canvas = static_cast<Canvas&>(b);
    if (canvas.isRootCanvas()) Insert(&canvas);
    canvas.Refresh();
  }
  static void Disabled(Behaviour& b) { Remove(&static_cast<Canvas&>(b)); }
  static void Destroyed(Behaviour& b) {
    auto& canvas = static_cast<Canvas&>(b);
    Remove(&canvas);
    canvas.Release();
  }
};

const SystemHooks Canvas::Hooks::table{Enabled, Disabled, Destroyed};

Canvas::Canvas() {
  SetSystemHooks(Hooks::table);
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  _rect = own != nullptr ? own : gameObject()->AddComponent<RectTransform>();
}

Canvas::~Canvas() {
  Remove(this);
  Release();
}

void Canvas::Release() {
  for (Graphic* graphic : _graphics) graphic->_canvas = nullptr;
  _graphics.clear();
  if (RectTransform* own = _rect.get(); own != nullptr && own->_drivenBy == this) own->_drivenBy = nullptr;
}

// ---- the list of root canvases ----

void Canvas::Insert(Canvas* canvas) {
  if (canvas->_listed) return;
  std::vector<Canvas*>* roots = RootCanvasesOf(*canvas, true);
  if (roots == nullptr) return;
  std::vector<Canvas*>& list = *roots;
  const auto at = std::upper_bound(list.begin(), list.end(), canvas->_sortingOrder,
                                   [](int order, const Canvas* c) { return order < c->_sortingOrder; });
  list.insert(at, canvas);
  canvas->_listed = true;
}

void Canvas::Remove(Canvas* canvas) {
  if (!canvas->_listed) return;
  if (std::vector<Canvas*>* list = RootCanvasesOf(*canvas, false)) {
    const auto found = std::find(list->begin(), list->end(), canvas);
    if (found != list->end()) list->erase(found);
  }
  canvas->_listed = false;
}

const std::vector<Canvas*>& Canvas::canvases() {
  static const std::vector<Canvas*> none;
  World* world = World::current();
  EventSystem* events = world != nullptr ? world->Find<EventSystem>() : nullptr;
  return events != nullptr ? events->rootCanvases() : none;
}

void Canvas::sortingOrder(int value) {
  if (value == _sortingOrder) return;
  _sortingOrder = value;
  if (_listed) {
    Remove(this);
    Insert(this);
  }
}

// ---- hierarchy and size ----

bool Canvas::isRootCanvas() const {
  for (const GameObject* go = gameObject()->parentObject(); go != nullptr; go = go->parentObject()) {
    if (go->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* go = gameObject()->parentObject(); go != nullptr; go = go->parentObject()) {
    if (auto* canvas = go->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

float Canvas::ReferenceScaleFactor() { return ScaleFor(kReferenceHeight); }

float Canvas::scaleFactor() const { return ScaleFor(rootCanvas()->referenceResolution.y); }

RectTransform* Canvas::rectTransform() const { return _rect.get(); }

Vector2 Canvas::size() const {
  if (!isRootCanvas()) {
    const RectTransform* own = _rect.get();
    return own != nullptr ? own->rect().size() : Vector2(0.0f);
  }
  const float scale = scaleFactor();
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale;
}

void Canvas::Refresh() {
  RectTransform* own = _rect.get();
  if (own == nullptr) return;
  // Checked before the walk up the hierarchy: this is what nearly every call finds.
  if (_appliedWidth == Screen::width() && _appliedHeight == Screen::height() &&
      _appliedReference == referenceResolution && own->_drivenBy == this) {
    return;
  }
  if (!isRootCanvas()) return;
  if (referenceResolution.y <= 0.0f) {
    Log::Error("Canvas " + name() + ": reference height " + std::to_string(referenceResolution.y) +
               " is not positive; the canvas is laid out unscaled");
  }
  // Noted first: the rect's own queries below call back here.
  _appliedWidth = Screen::width();
  _appliedHeight = Screen::height();
  _appliedReference = referenceResolution;
  own->_drivenBy = this;
  const Vector2 canvasSize = size();
  own->anchorMin(Vector2(0.0f));
  own->anchorMax(Vector2(0.0f));
  own->pivot(Vector2(0.5f));
  own->sizeDelta(canvasSize);
  own->anchoredPosition(canvasSize * 0.5f);
}

// ---- conversions ----

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screenPoint) const { return screenPoint / scaleFactor(); }

Vector2 Canvas::CanvasToScreenPoint(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }

Vector2 Canvas::ViewportToCanvasPoint(const Vector2& viewportPoint) const {
  return viewportPoint * rootCanvas()->size();
}

Vector2 Canvas::WorldToCanvasPoint(const Vector3& worldPoint) const {
  Canvas* root = rootCanvas();
  root->Refresh();
  const Vector3 local = root->transform()->InverseTransformPoint(worldPoint);
  return Vector2(local.x, local.y) + root->size() * 0.5f;
}

Vector3 Canvas::CanvasToWorldPoint(const Vector2& canvasPoint) const {
  Canvas* root = rootCanvas();
  root->Refresh();
  const Vector2 local = canvasPoint - root->size() * 0.5f;
  return root->transform()->TransformPoint(Vector3(local, 0.0f));
}

// ---- graphics ----

void Canvas::AddGraphic(Graphic* graphic) {
  if (std::find(_graphics.begin(), _graphics.end(), graphic) == _graphics.end()) _graphics.push_back(graphic);
}

void Canvas::RemoveGraphic(Graphic* graphic) {
  const auto found = std::find(_graphics.begin(), _graphics.end(), graphic);
  if (found != _graphics.end()) _graphics.erase(found);
}

void Canvas::CollectDrawList(std::vector<CanvasDrawItem>& out) const {
  out.clear();
  CollectFrom(gameObject(), 1.0f, out);
}

}  // namespace engine
