/*
 * Holds delayed calls in a vector and runs those that are due. Finished or cancelled entries are
 * only marked done, and Compact erases them once no firing is in progress. Each owner's
 * _invokeCount tracks its pending entries, so the IsInvoking and Cancel checks can return early.
 */
#include "engine/core/InvokeQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Time.h"

namespace engine::detail {

void InvokeQueue::Add(Behaviour* owner, std::string name, std::function<void()> call, double fireTime) {
  ++owner->_invokeCount;
  _entries.push_back(Entry{owner, std::move(name), std::move(call), fireTime, false});
}

void InvokeQueue::FireDue(double now) {
  ++_firing;
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = _entries[i];
    if (entry.done || now + Time::epsilon < entry.fireTime) continue;
    // Marked and uncounted before the call runs, so a Cancel made inside it skips this entry and
    // cannot lower the count twice.
    entry.done = true;
    ++_doneCount;
    --entry.owner->_invokeCount;
    // Moved out first: the call may add entries and move the vector.
    std::function<void()> call = std::move(entry.call);
    if (!call) continue;
    // Taken before the call, which may destroy its owner.
    const Ref<Behaviour> owner(entry.owner);
    try {
      call();
    } catch (...) {
      const std::string name = i < _entries.size() ? _entries[i].name : std::string();
      ReportCallbackException("Invoke(" + name + ")", owner.get());
    }
  }
  --_firing;
  Compact();
}

bool InvokeQueue::IsInvoking(const Behaviour* owner, std::string_view name) const {
  if (owner->_invokeCount == 0) return false;
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return !e.done && e.owner == owner && e.name == name; });
}

bool InvokeQueue::IsInvoking(const Behaviour* owner) const { return owner->_invokeCount > 0; }

void InvokeQueue::Cancel(const Behaviour* owner, std::string_view name, bool all) {
  if (owner->_invokeCount == 0) return;
  for (Entry& entry : _entries) {
    if (entry.done || entry.owner != owner || (!all && entry.name != name)) continue;
    entry.done = true;
    ++_doneCount;
    --entry.owner->_invokeCount;
    // Releases whatever the call captured now, since the entry itself may stay until firing ends.
    entry.call = nullptr;
  }
  Compact();
}

void InvokeQueue::Clear() {
  // Only called once every owner is gone.
  _entries.clear();
  _doneCount = 0;
}

void InvokeQueue::Compact() {
  // Erasing during FireDue would shift the entries its index walks over; the counter also covers
  // nested firing.
  if (_firing > 0 || _doneCount == 0) return;
  std::erase_if(_entries, [](const Entry& e) { return e.done; });
  _doneCount = 0;
}

}  // namespace engine::detail
