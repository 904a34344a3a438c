#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

namespace detail {

// Pending Behaviour::Invoke calls of one scene, fired in the order made.
class InvokeQueue {
 public:
  void Add(Behaviour* owner, std::string name, std::function<void()> call, double fireTime);
  // Fires every call due at `now` (calls added while firing wait for the next frame).
  void FireDue(double now);
  bool IsInvoking(const Behaviour* owner, std::string_view name) const;
  bool IsInvoking(const Behaviour* owner) const;
  // Drops the owner's calls with that name; an empty name with all=true drops all.
  void Cancel(const Behaviour* owner, std::string_view name, bool all);
  void Clear();

 private:
  struct Entry {
    Behaviour* owner = nullptr;
    std::string name;
    std::function<void()> call;
    double fireTime = 0.0;
    bool done = false;
  };
  void Compact();

  std::vector<Entry> _entries;
  size_t _doneCount = 0;
  int _firing = 0;
};

}  // namespace detail
}  // namespace engine
