/*
 * Tracks the canvases of each World, fits root canvases to the screen, converts points and gathers
 * what is to be drawn. Enabling a canvas lists it as root or nested, and disabling or destroying
 * it takes it out; canvases() moves entries between the two lists when the hierarchy may have
 * changed. A root's size is the screen size divided by its scale factor, and Refresh writes that
 * into the RectTransform it drives. The conversions build on the same size, so those that go
 * through world space call Refresh first.
 */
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

// The canvas lists of the canvas' World (null outside any scene).
CanvasLists* ListsOf(const Canvas& canvas, bool make) {
  // Removal and reordering pass false: without an event system there is no list to take the canvas
  // from.
  EventSystem* events = make ? EventSystem::Of(canvas) : EventSystem::Existing(canvas);
  return events != nullptr ? &events->canvasLists() : nullptr;
}

// Which canvas is a root changes with the hierarchy and with canvases made
// or destroyed above others; a World's lists are checked again only then.
uint64_t g_canvasesMadeOrDestroyed = 0;

// A screen 1080 high with a reference height of 720 gives 1.5; a reference of zero or less gives
// 1.
float ScaleFor(float referenceHeight) {
  return referenceHeight > 0.0f ? static_cast<float>(Screen::height()) / referenceHeight : 1.0f;
}

// groupAlpha is passed by value, so a group affects its own object and the children below, not
// siblings. Under a group of 0.5, a group of 0.8 yields 0.4, or 0.8 if it ignores its parents.
void CollectFrom(const GameObject* go, float groupAlpha, std::vector<CanvasDrawItem>& out) {
  if (!go->activeInHierarchy()) return;
  const std::vector<Component*>& components = go->components();
  for (Component* c : components) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c);
    if (group != nullptr && group->isActiveAndEnabled()) {
      groupAlpha = (group->ignoreParentGroups() ? 1.0f : groupAlpha) * group->alpha();
    }
  }
  // A second pass, so that a group placed after a graphic on the same object still counts for it.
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
    Insert(&canvas);
    canvas.Refresh();
  }
  static void Disabled(Behaviour& b) { Remove(&static_cast<Canvas&>(b)); }
  // The destructor repeats these steps; by then _listed is false and _graphics is empty, so they
  // find nothing left to undo.
  static void Destroyed(Behaviour& b) {
    auto& canvas = static_cast<Canvas&>(b);
    ++g_canvasesMadeOrDestroyed;
    Remove(&canvas);
    canvas.Release();
  }
};

const SystemHooks Canvas::Hooks::table{Enabled, Disabled, Destroyed};

Canvas::Canvas() {
  ++g_canvasesMadeOrDestroyed;
  SetSystemHooks(Hooks::table);
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  _rect = own != nullptr ? own : gameObject()->AddComponent<RectTransform>();
}

Canvas::~Canvas() {
  ++g_canvasesMadeOrDestroyed;
  Remove(this);
  Release();
}

void Canvas::Release() {
  // The graphics hold plain pointers back to this canvas, which must not outlive it. The rect is
  // let go only if this canvas is still the one driving it.
  for (Graphic* graphic : _graphics) graphic->_canvas = nullptr;
  _graphics.clear();
  if (RectTransform* own = _rect.get(); own != nullptr && own->_drivenBy == this) own->_drivenBy = nullptr;
}

// ---- the list of root canvases ----

void Canvas::Insert(Canvas* canvas) {
  if (canvas->_listed) return;
  CanvasLists* lists = ListsOf(*canvas, true);
  // Leaves _listed false, so a later Insert can try again.
  if (lists == nullptr) return;
  if (canvas->isRootCanvas()) {
    InsertRoot(lists->roots, canvas);
  } else {
    lists->nested.push_back(canvas);
  }
  canvas->_listed = true;
}

void Canvas::InsertRoot(std::vector<Canvas*>& list, Canvas* canvas) {
  // The list must already be sorted. upper_bound lands behind equal orders: a new 1 added to 0, 1,
  // 2 goes between the 1 and the 2, so ties keep the order of insertion.
  const auto at = std::upper_bound(list.begin(), list.end(), canvas->_sortingOrder,
                                   [](int order, const Canvas* c) { return order < c->_sortingOrder; });
  list.insert(at, canvas);
}

void Canvas::Remove(Canvas* canvas) {
  if (!canvas->_listed) return;
  if (CanvasLists* lists = ListsOf(*canvas, false)) {
    // Erased from both lists, since the canvas may have changed between root and nested after it
    // was last filed.
    std::erase(lists->roots, canvas);
    std::erase(lists->nested, canvas);
  }
  canvas->_listed = false;
}

void Canvas::SyncRoots(CanvasLists& lists) {
  if (lists.checkedHierarchy == Transform::hierarchyStamp() && lists.checkedCanvases == g_canvasesMadeOrDestroyed) {
    return;
  }
  lists.checkedHierarchy = Transform::hierarchyStamp();
  lists.checkedCanvases = g_canvasesMadeOrDestroyed;
  std::vector<Canvas*>& roots = lists.roots;
  std::vector<Canvas*>& nested = lists.nested;
  // Roots moved under another canvas first, so a canvas that became a root
  // is placed among the roots that remain.
  size_t firstNewlyNested = nested.size();
  std::erase_if(roots, [&nested](Canvas* canvas) {
    if (canvas->isRootCanvas()) return false;
    nested.push_back(canvas);
    return true;
  });
  // Stops before the entries just appended, which are known to be nested. After an erase the next
  // entry has moved into position i, so i stays and the bound shrinks instead.
  for (size_t i = 0; i < firstNewlyNested;) {
    Canvas* canvas = nested[i];
    if (!canvas->isRootCanvas()) {
      ++i;
      continue;
    }
    nested.erase(nested.begin() + static_cast<std::ptrdiff_t>(i));
    --firstNewlyNested;
    InsertRoot(roots, canvas);
    // As a root it now takes its size from the screen rather than from its own rect.
    canvas->Refresh();
  }
}

const std::vector<Canvas*>& Canvas::canvases() {
  static const std::vector<Canvas*> none;
  World* world = World::current();
  EventSystem* events = world != nullptr ? world->Find<EventSystem>() : nullptr;
  if (events == nullptr) return none;
  SyncRoots(events->canvasLists());
  // This is the live list, not a copy: enabling, disabling or reordering a canvas while looping
  // over it changes it underneath the loop.
  return events->canvasLists().roots;
}

void Canvas::sortingOrder(int value) {
  if (value == _sortingOrder) return;
  _sortingOrder = value;
  CanvasLists* lists = _listed ? ListsOf(*this, false) : nullptr;
  // Taken out before being placed again, because the new value could leave the list unsorted for
  // the search. A nested canvas is not in roots, so it just keeps the value until it becomes a
  // root.
  if (lists != nullptr && std::erase(lists->roots, this) > 0) InsertRoot(lists->roots, this);
}

// ---- hierarchy and size ----

bool Canvas::isRootCanvas() const {
  for (const GameObject* go = gameObject()->parentObject(); go != nullptr; go = go->parentObject()) {
    if (go->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // Overwritten at each canvas met on the way up, so the topmost one remains.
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
  // For a 1920x1080 screen and a reference height of 720 the scale is 1.5 and the size 1280x720.
  // The reference width plays no part.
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
  // Anchored at the corner with a central pivot and moved by half its size, the rect spans from 0
  // to canvasSize; at 1280x720 its pivot sits at (640, 360).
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
  // Local coordinates start at the central pivot and canvas points at the corner, hence the half
  // size: local (0, 0) becomes (640, 360) on a 1280x720 canvas. Depth is dropped.
  return Vector2(local.x, local.y) + root->size() * 0.5f;
}

Vector3 Canvas::CanvasToWorldPoint(const Vector2& canvasPoint) const {
  Canvas* root = rootCanvas();
  root->Refresh();
  const Vector2 local = canvasPoint - root->size() * 0.5f;
  // The exact reverse of the shift in WorldToCanvasPoint, with the point placed on the canvas
  // plane at z 0.
  return root->transform()->TransformPoint(Vector3(local, 0.0f));
}

// ---- graphics ----

void Canvas::AddGraphic(Graphic* graphic) {
  // Duplicates are refused because RemoveGraphic erases a single entry.
  if (std::find(_graphics.begin(), _graphics.end(), graphic) == _graphics.end()) _graphics.push_back(graphic);
}

void Canvas::RemoveGraphic(Graphic* graphic) {
  const auto found = std::find(_graphics.begin(), _graphics.end(), graphic);
  if (found != _graphics.end()) _graphics.erase(found);
}

void Canvas::CollectDrawList(std::vector<CanvasDrawItem>& out) const {
  out.clear();
  // Starts at full alpha on this canvas' own object, so groups on objects above it are not
  // counted.
  CollectFrom(gameObject(), 1.0f, out);
}

}  // namespace engine
