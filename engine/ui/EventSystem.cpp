/*
 * Turns queued input into calls on the interface's pointer handlers. The static entry points
 * append events to the current World's queue, converting reference canvas points to screen pixels
 * on the way. ProcessInput takes the whole queue as one batch and shows each event to the
 * observers before Handle acts on it. A press runs a hit test, walks up from the hit graphic to a
 * handler and stores both in the pointer's record. Later moves and the release go to that stored
 * handler wherever the pointer is by then, and a second hit test at the release decides whether a
 * click follows.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Walks a canvas' subtree top-most first. Returns the first hit unless
// `all` collects every one.
Graphic* Visit(const GameObject* go, const Vector3& worldPoint, bool blocked, std::vector<Graphic*>* all,
               void (*sync)(const RectTransform&)) {
  if (!go->activeInHierarchy()) return nullptr;
  const std::vector<Component*>& components = go->components();
  for (Component* c : components) {
    if (const auto* group = c->As<CanvasGroup>(); group != nullptr && group->isActiveAndEnabled()) {
      // `blocked` is passed by value, so a group affects its own object and what is below it, not
      // its siblings. For example, under a group with blocksRaycasts false `blocked` is true; a
      // child group with ignoreParentGroups and blocksRaycasts both true gives false || false, so
      // its graphics can be hit again.
      blocked = (group->ignoreParentGroups() ? false : blocked) || !group->blocksRaycasts();
    } else if (const auto* nested = c->As<Canvas>(); nested != nullptr && !nested->enabled()) {
      return nullptr;
    } else if (const auto* rect = c->As<RectTransform>()) {
      // Parents first, so the children's world matrices are current.
      sync(*rect);
    }
  }
  // Children come before the object's own graphics and the last sibling first, the reverse of the
  // draw order, so the first hit is the one drawn on top.
  for (int i = go->childObjectCount() - 1; i >= 0; --i) {
    Graphic* hit = Visit(go->childObject(i), worldPoint, blocked, all, sync);
    if (hit != nullptr && all == nullptr) return hit;
  }
  // Tested only after the children, because a group further down with ignoreParentGroups may have
  // lifted the block for its own subtree.
  if (blocked) return nullptr;
  for (size_t i = components.size(); i-- > 0;) {
    auto* graphic = components[i]->As<Graphic>();
    if (graphic == nullptr || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
    const RectTransform* rect = graphic->rectTransform();
    if (rect == nullptr || !rect->ContainsWorldPoint(worldPoint)) continue;
    if (all == nullptr) return graphic;
    all->push_back(graphic);
  }
  // Also reached when `all` is given: the hits are then in the vector and the return value is
  // null.
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return World::CurrentSystem<EventSystem>(); }

EventSystem* EventSystem::Of(const Component& component) { return World::SystemOf<EventSystem>(component); }

EventSystem* EventSystem::Existing(const Component& component) {
  return World::ExistingSystemOf<EventSystem>(component);
}

namespace {
// The current World's system, for a call that needs one: an error line
// naming the call when there is no current scene.
EventSystem* Required(const char* call) {
  EventSystem* system = EventSystem::current();
  if (system == nullptr) Log::Error(std::string("EventSystem::") + call + ": no current scene; ignored");
  return system;
}
}  // namespace

// ---- the queue ----

void EventSystem::Queue(Kind kind, const Vector2& screenPoint, int pointerId) {
  if (EventSystem* system = Required("input")) system->_queue.push_back(InputEvent{kind, screenPoint, pointerId});
}

Vector2 EventSystem::ReferenceToScreen(const Vector2& canvasPoint) {
  // On a screen 960 pixels high the factor is 960 / 1920 = 0.5, so canvas point (400, 1000)
  // becomes pixel (200, 500).
  return canvasPoint * Canvas::ReferenceScaleFactor();
}

void EventSystem::PointerDownAtScreen(const Vector2& screenPoint, int pointerId) {
  Queue(Kind::Down, screenPoint, pointerId);
}
void EventSystem::PointerMoveAtScreen(const Vector2& screenPoint, int pointerId) {
  Queue(Kind::Move, screenPoint, pointerId);
}
void EventSystem::PointerUpAtScreen(const Vector2& screenPoint, int pointerId) {
  Queue(Kind::Up, screenPoint, pointerId);
}

void EventSystem::Press(const Vector2& canvasPoint, int pointerId) {
  Queue(Kind::Down, ReferenceToScreen(canvasPoint), pointerId);
}
void EventSystem::Drag(const Vector2& canvasPoint, int pointerId) {
  Queue(Kind::Move, ReferenceToScreen(canvasPoint), pointerId);
}
void EventSystem::Release(const Vector2& canvasPoint, int pointerId) {
  Queue(Kind::Up, ReferenceToScreen(canvasPoint), pointerId);
}
// The zero point is only a filler. Handle puts in the pointer's last position when the event's
// turn comes, so moves queued before the lift still count.
void EventSystem::Release(int pointerId) { Queue(Kind::Lift, Vector2(0.0f), pointerId); }

void EventSystem::Tap(const Vector2& canvasPoint, int pointerId) {
  Press(canvasPoint, pointerId);
  Release(canvasPoint, pointerId);
}

// The axes travel in the event's point field and are not scaled as a position; Handle returns
// before it looks at the pointer id.
void EventSystem::SteerWithKeys(const Vector2& axes) { Queue(Kind::Keys, axes, 0); }

void EventSystem::Inject(const InputEvent& event) {
  if (EventSystem* system = Required("Inject")) system->_queue.push_back(event);
}

Connection EventSystem::Observe(InputObserver observer) {
  EventSystem* system = Required("Observe");
  if (system == nullptr) return {};
  return system->_observers.Connect(std::move(observer));
}

size_t EventSystem::queuedEventCount() {
  const EventSystem* system = current();
  return system != nullptr ? system->_queue.size() : 0;
}

bool EventSystem::IsPointerDown(int pointerId) {
  const EventSystem* system = current();
  if (system == nullptr) return false;
  for (const Pointer& pointer : system->_pointers) {
    // Reads handled state only: a press still in the queue does not show, and an id that has had
    // no event reads as up.
    if (pointer.id == pointerId) return pointer.down;
  }
  return false;
}

// ---- hit tests ----

Graphic* EventSystem::HitAt(const Vector2& screenPoint, std::vector<Graphic*>* all) {
  const std::vector<Canvas*>& canvases = Canvas::canvases();
  // The list runs from the lowest sorting order up, so it is walked from the back to try the top
  // canvas first.
  for (size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i];
    canvas->Refresh();
    // Worked out anew for each canvas, since scale and placement can differ between them, and
    // after Refresh so that a changed screen size is already taken up.
    const Vector3 worldPoint = canvas->CanvasToWorldPoint(canvas->ScreenToCanvasPoint(screenPoint));
    if (const RectTransform* own = canvas->rectTransform()) own->SyncLayout();
    Graphic* hit = Visit(canvas->gameObject(), worldPoint, false, all, [](const RectTransform& rect) { rect.Sync(); });
    if (hit != nullptr && all == nullptr) return hit;
  }
  return nullptr;
}

Graphic* EventSystem::TopTargetAt(const Vector2& canvasPoint) { return HitAt(ReferenceToScreen(canvasPoint), nullptr); }

void EventSystem::RaycastAll(const Vector2& canvasPoint, std::vector<Graphic*>& out) {
  out.clear();
  HitAt(ReferenceToScreen(canvasPoint), &out);
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& canvasPoint) {
  std::vector<Graphic*> out;
  RaycastAll(canvasPoint, out);
  return out;
}

// The nearest handler wins, starting at `go` itself. A handler that is switched off is passed over
// and the climb goes on, so a parent's handler can take the press instead. `component` is the same
// object as the returned handler, in the form a Ref can hold.
PointerHandler* EventSystem::FindHandler(GameObject* go, Component*& component) {
  for (; go != nullptr; go = go->parentObject()) {
    for (Component* c : go->components()) {
      auto* handler = c->As<PointerHandler>();
      if (handler == nullptr) continue;
      const auto* behaviour = c->As<Behaviour>();
      if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
      component = c;
      return handler;
    }
  }
  component = nullptr;
  return nullptr;
}

// ---- delivery ----

void EventSystem::ProcessInput() {
  // The layout follows a resized screen before anything is hit.
  for (Canvas* canvas : Canvas::canvases()) canvas->Refresh();
  // Comes after the refresh, so canvases follow a resized screen even in a frame without input.
  if (_queue.empty()) return;
  // Events a handler queues wait for the next frame. Each event of the batch
  // is delivered once, in order, whatever a handler does: a failing handler
  // or observer is logged where it is called and the next event goes on,
  // and the batch is emptied however its handling ends.
  _handling.swap(_queue);
  // The next swap hands this vector back as the queue. Events left in it would be delivered a
  // second time, so it is cleared in a destructor, which also runs when an exception leaves the
  // loop.
  struct BatchEnd {
    std::vector<InputEvent>& batch;
    ~BatchEnd() { batch.clear(); }
  } const batchEnd{_handling};
  for (const InputEvent& event : _handling) {
    _observers.Invoke(event);
    Handle(event);
  }
}

// Records stay after the release, so lastScreen carries over to the pointer's next event. The
// returned reference holds only until another id is added, because push_back may move the vector's
// storage.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& pointer : _pointers) {
    if (pointer.id == id) return pointer;
  }
  _pointers.push_back(Pointer{});
  _pointers.back().id = id;
  return _pointers.back();
}

// The raw handler pointer cannot tell whether its object still exists, so the Ref stored beside it
// is asked first. A handler that is not a Behaviour has no enabled state and counts as live while
// it exists.
PointerHandler* EventSystem::LiveHandler(const Pointer& pointer) const {
  const Component* component = pointer.handlerComponent.get();
  if (component == nullptr) return nullptr;
  const auto* behaviour = component->As<Behaviour>();
  return behaviour == nullptr || behaviour->isActiveAndEnabled() ? pointer.handler : nullptr;
}

namespace {

PointerEventData MakeData(int pointerId, Graphic* target, const Vector2& screenPoint, const Vector2& pressScreen,
                          const Vector2& screenDelta) {
  const Canvas* canvas = target != nullptr ? target->canvas() : nullptr;
  // Dividing by the scale turns pixels into canvas units: at 0.5, a drag of 30 pixels is reported
  // as 60 units. Without a target, or with one outside any canvas, the reference canvas' scale is
  // used.
  const float scale = canvas != nullptr ? canvas->scaleFactor() : Canvas::ReferenceScaleFactor();
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = screenPoint / scale;
  data.pressPosition = pressScreen / scale;
  data.delta = screenDelta / scale;
  data.pressTarget = target;
  return data;
}

}  // namespace

void EventSystem::Handle(const InputEvent& event) {
  if (event.kind == Kind::Keys) {
    // A joystick's listener may switch joysticks on or off: walk by index.
    for (size_t i = 0; i < _joysticks.size(); ++i) {
      FloatingJoystick* joystick = _joysticks[i];
      detail::Guarded("SteerWithKeys", joystick, [joystick, &event] { joystick->SteerWithKeys(event.point); });
    }
    return;
  }
  Pointer& pointer = PointerFor(event.pointerId);
  // For a lift this equals lastScreen, so the release reports a zero delta.
  const Vector2 screenPoint = event.kind == Kind::Lift ? pointer.lastScreen : event.point;
  switch (event.kind) {
    case Kind::Down: {
      // A press whose release never came ends first, without a click.
      if (pointer.down) EndPress(pointer, pointer.lastScreen, false);
      pointer.down = true;
      pointer.pressScreen = screenPoint;
      pointer.lastScreen = screenPoint;
      Graphic* target = HitAt(screenPoint, nullptr);
      Component* component = nullptr;
      // With a target but no handler the pointer still counts as down, and its drags and release
      // reach nobody; that is how a tap blocker swallows a tap.
      pointer.handler = target != nullptr ? FindHandler(target->gameObject(), component) : nullptr;
      pointer.handlerComponent = component;
      pointer.pressTarget = target;
      if (PointerHandler* handler = pointer.handler) {
        const PointerEventData data = MakeData(pointer.id, target, screenPoint, screenPoint, Vector2(0.0f));
        detail::Guarded("OnPointerDown", component, [handler, &data] { handler->OnPointerDown(data); });
      }
      break;
    }
    case Kind::Move: {
      // Taken before lastScreen is overwritten: from (100, 200) to (130, 190) the delta is (30,
      // -10).
      const Vector2 delta = screenPoint - pointer.lastScreen;
      pointer.lastScreen = screenPoint;
      // A move without a press still updates lastScreen, which a later lift or delta starts from.
      if (!pointer.down) break;
      if (PointerHandler* handler = LiveHandler(pointer)) {
        const PointerEventData data =
            MakeData(pointer.id, pointer.pressTarget.get(), screenPoint, pointer.pressScreen, delta);
        detail::Guarded("OnDrag", pointer.handlerComponent.get(), [handler, &data] { handler->OnDrag(data); });
      }
      break;
    }
    case Kind::Keys:
      break;
    case Kind::Up:
    case Kind::Lift:
      // lastScreen is updated after this call because EndPress subtracts it to get the final
      // delta. A release without a press delivers nothing.
      if (pointer.down) EndPress(pointer, screenPoint, true);
      pointer.lastScreen = screenPoint;
      break;
  }
}

void EventSystem::EndPress(Pointer& pointer, const Vector2& screenPoint, bool mayClick) {
  // Cleared first: a handler may press again from inside its callback.
  const Ref<Graphic> target = pointer.pressTarget;
  const Ref<Component> component = pointer.handlerComponent;
  PointerHandler* handler = LiveHandler(pointer);
  const Vector2 pressScreen = pointer.pressScreen;
  const Vector2 delta = screenPoint - pointer.lastScreen;
  const int id = pointer.id;
  pointer.down = false;
  pointer.pressTarget = nullptr;
  pointer.handlerComponent = nullptr;
  pointer.handler = nullptr;
  // A handler destroyed or switched off since the press gets neither the release nor a click.
  if (handler == nullptr) return;
  const PointerEventData data = MakeData(id, target.get(), screenPoint, pressScreen, delta);
  detail::Guarded("OnPointerUp", component.get(), [handler, &data] { handler->OnPointerUp(data); });
  if (!mayClick) return;
  // Runs after OnPointerUp, so whatever that callback moved, hid or disabled is taken into
  // account.
  Graphic* releaseTarget = HitAt(screenPoint, nullptr);
  Component* releaseComponent = nullptr;
  if (releaseTarget != nullptr) FindHandler(releaseTarget->gameObject(), releaseComponent);
  // Compares handler components, not graphics: pressing a button's label and releasing over its
  // background still clicks. The null test comes first so that two missing components do not count
  // as a match.
  if (releaseComponent == nullptr || releaseComponent != component.get()) return;
  // Still live after its OnPointerUp?
  const auto* behaviour = releaseComponent->As<Behaviour>();
  if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
    detail::Guarded("OnPointerClick", releaseComponent, [handler, &data] { handler->OnPointerClick(data); });
  }
}

}  // namespace engine
