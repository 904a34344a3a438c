#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;

namespace detail {

// The collider pairs touching after one step, compared with the previous
// step's. A pair that starts touching sends OnCollisionEnter (or, when
// either side is a trigger, OnTriggerEnter); a trigger pair that stops
// sends OnTriggerExit. Each side's callback goes to the behaviours of the
// collider's object and, when its rigidbody sits on another object, to
// those of the rigidbody's object, with the other collider. The callbacks
// of a step go out in the order of the pairs' instance ids, so a replay
// sends them in the same order.
class ContactTracker {
 public:
  ContactTracker();

  void BeginStep() { _current.clear(); }
  // A pair touching in this step, with each collider's instance id and
  // trigger flag; repeats and either order are fine.
  void Touching(Collider* a, int idA, bool triggerA, Collider* b, int idB, bool triggerB);
  // Compares this step's pairs with the last step's and queues the callbacks.
  void EndStep();
  // Sends the queued callbacks. One that throws is logged and the rest go on.
  void Deliver();

  // Drops every pair and queued callback of the collider, with no callback:
  // it was disabled, deactivated, destroyed or made a trigger (or not).
  void Forget(const Collider* collider);
  void Clear();

  size_t pairCount() const { return _previous.size(); }
  bool empty() const { return _previous.empty() && _events.empty(); }

 private:
  struct Pair {
    uint64_t key = 0;
    Collider* low = nullptr;   // the lower instance id
    Collider* high = nullptr;
    bool trigger = false;
  };
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Collider* low;
    Collider* high;
    bool dropped;
  };

  void Queue(Kind kind, const Pair& pair);
  // Sends one side of an event; false once the event was dropped meanwhile.
  bool Send(const Event& event, Collider* self, Collider* other);
  bool SendToObject(const Event& event, GameObject* object, Collider* other);

  std::vector<Pair> _previous;  // sorted by key
  std::vector<Pair> _current;
  // Last step's pairs in the order they were reported: the physics library
  // reports a settled world in the same order each step, so an equal list
  // means nothing began or ended and needs no sort.
  std::vector<Pair> _reported;
  std::vector<Event> _events;
  bool _delivering = false;
};

}  // namespace detail
}  // namespace engine
