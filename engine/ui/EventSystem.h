#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class Component;

// The active and enabled canvases of one World: the roots from the lowest
// sorting order up, and those inside another canvas in the order they were
// listed (they become roots when moved out). The stamps tell when the
// hierarchy last was checked.
struct CanvasLists {
  std::vector<Canvas*> roots;
  std::vector<Canvas*> nested;
  uint64_t checkedHierarchy = 0;
  uint64_t checkedCanvases = 0;
};
class FloatingJoystick;
class GameObject;
class Graphic;
class PointerHandler;

// Delivers pointer events to the interface. Events are queued (by the
// frontend from mouse and touch, by tests and the autopilot through the
// same calls) and handled in the input phase of the next frame, in order.
//
// A pointer going down hits the top-most tap target at its point: root
// canvases from the highest sorting order down, within a canvas later
// siblings before earlier ones and children before their parent. Only active
// and enabled graphics marked raycastTarget count, under no canvas group
// that stops blocking raycasts; an inactive object or a disabled canvas hides
// its whole subtree. The target's handler (see PointerHandler) gets the
// press, the drags and the release; a click follows the release when the
// pointer is lifted over the same handler. A tap on a target with no handler
// (a tap blocker) is swallowed. A handler that throws is logged with its
// object's name; the rest of the frame's input is still delivered, and no
// event is delivered twice.
//
// Screen points are pixels from the screen's lower-left corner, +y up (the
// frontend flips the window's y). Canvas points here are those of the
// standard 1080 x 1920 reference canvas at the current screen.
//
// One per World, with the World's root canvases and active joysticks. The
// static calls act on the current World's; with no current scene they are
// refused with an error line (queries read as empty).
class EventSystem : public SceneSystem {
 public:
  // One input event as the system handles it, whoever queued it: a pointer
  // going down, moving or up at a screen point, a pointer lifted where it
  // last was (`point` unused), or the steering keys' axes (in `point`).
  struct InputEvent {
    enum class Kind : uint8_t { Down, Move, Up, Lift, Keys };
    Kind kind = Kind::Down;
    Vector2 point{0.0f};
    int pointerId = 0;

    bool operator==(const InputEvent&) const = default;
  };
  using InputObserver = std::function<void(const InputEvent&)>;

  static constexpr World::Stage kStage = World::Stage::Input;
  static constexpr uint8_t kPhases = World::kProcessInput;

  explicit EventSystem(World& /*world*/) {}
  // The current World's (made if needed), or null with no current scene.
  static EventSystem* current();
  // The system of the component's scene (made if needed), or null outside
  // any scene; Existing does not make it.
  static EventSystem* Of(const Component& component);
  static EventSystem* Existing(const Component& component);

  static void PointerDownAtScreen(const Vector2& screenPoint, int pointerId = 0);
  static void PointerMoveAtScreen(const Vector2& screenPoint, int pointerId = 0);
  static void PointerUpAtScreen(const Vector2& screenPoint, int pointerId = 0);

  static void Press(const Vector2& canvasPoint, int pointerId = 0);
  static void Drag(const Vector2& canvasPoint, int pointerId = 0);
  static void Release(const Vector2& canvasPoint, int pointerId = 0);
  // Lifts the pointer where it last was.
  static void Release(int pointerId = 0);
  // A press and a release at one point, handled in the same frame.
  static void Tap(const Vector2& canvasPoint, int pointerId = 0);
  // The steering keys held now, as axes (-1..1 each; zero when none is
  // held), for every active joystick (see FloatingJoystick::SteerWithKeys).
  static void SteerWithKeys(const Vector2& axes);

  // What a pointer going down at the canvas point would hit now, or null.
  static Graphic* TopTargetAt(const Vector2& canvasPoint);
  // Every tap target at the point, top-most first (only the first would get
  // the tap). Fills `out` (cleared first).
  static void RaycastAll(const Vector2& canvasPoint, std::vector<Graphic*>& out);
  static std::vector<Graphic*> RaycastAll(const Vector2& canvasPoint);

  // The input tap: `observer` sees every event just before it is handled,
  // in the frame and order it takes effect in, from whichever entry point it
  // came, until the returned connection ends. Several may observe at once
  // (the replay recorder, a test), each called in the order it connected.
  [[nodiscard]] static Connection Observe(InputObserver observer);
  // Queues an event as an observer saw it, to be handled in the next frame's
  // input phase like any other.
  static void Inject(const InputEvent& event);

  // Down after the events handled so far.
  static bool IsPointerDown(int pointerId = 0);
  static size_t queuedEventCount();

  // The World's canvases (kept by Canvas) and its active joysticks, in the
  // order they were enabled.
  CanvasLists& canvasLists() { return _canvases; }
  std::vector<FloatingJoystick*>& joysticks() { return _joysticks; }

  void ProcessInput() override;

 private:
  using Kind = InputEvent::Kind;
  struct Pointer {
    int id = 0;
    bool down = false;
    Vector2 pressScreen{0.0f};
    Vector2 lastScreen{0.0f};
    Ref<Graphic> pressTarget;
    Ref<Component> handlerComponent;
    PointerHandler* handler = nullptr;
  };

  static void Queue(Kind kind, const Vector2& screenPoint, int pointerId);
  static Vector2 ReferenceToScreen(const Vector2& canvasPoint);

  void Handle(const InputEvent& event);
  Pointer& PointerFor(int id);
  // The handler of the pointer while its component is live, else null.
  PointerHandler* LiveHandler(const Pointer& pointer) const;
  void EndPress(Pointer& pointer, const Vector2& screenPoint, bool mayClick);
  // The top-most target at a screen point; with `all`, every target, in order.
  static Graphic* HitAt(const Vector2& screenPoint, std::vector<Graphic*>* all);
  static PointerHandler* FindHandler(GameObject* go, Component*& component);

  std::vector<InputEvent> _queue;
  std::vector<InputEvent> _handling;
  std::vector<Pointer> _pointers;
  CanvasLists _canvases;
  std::vector<FloatingJoystick*> _joysticks;
  Signal<const InputEvent&> _observers{"input observer"};
};

}  // namespace engine
