#pragma once

#include <cstdint>
#include <string>

namespace Orvik {

// What parts of the UI should refresh; a set of bit flags travelling on
// EventManager::uiRefreshEvent. Note that None is a bit of its own (1), not 0.
enum class UIRefreshType : int32_t {
  None = 1,
  Earnings = 2,
  DidUpgradeCharacter = 4,
  RefreshBattleBars = 8,
  All = 15,
};

constexpr UIRefreshType operator|(UIRefreshType a, UIRefreshType b) {
  return static_cast<UIRefreshType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UIRefreshType operator&(UIRefreshType a, UIRefreshType b) {
  return static_cast<UIRefreshType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr UIRefreshType operator^(UIRefreshType a, UIRefreshType b) {
  return static_cast<UIRefreshType>(static_cast<int32_t>(a) ^ static_cast<int32_t>(b));
}
constexpr UIRefreshType operator~(UIRefreshType a) {
  return static_cast<UIRefreshType>(~static_cast<int32_t>(a));
}
constexpr UIRefreshType& operator|=(UIRefreshType& a, UIRefreshType b) { return a = a | b; }
constexpr UIRefreshType& operator&=(UIRefreshType& a, UIRefreshType b) { return a = a & b; }
constexpr UIRefreshType& operator^=(UIRefreshType& a, UIRefreshType b) { return a = a ^ b; }

// True when every bit of `flag` is set in `value`.
constexpr bool HasFlag(UIRefreshType value, UIRefreshType flag) {
  return (value & flag) == flag;
}

// The enumerator's name for a named value ("Earnings", "All"); a combination
// lists its flags joined by '|' ("Earnings|DidUpgradeCharacter"); anything
// else gives its number.
std::string ToString(UIRefreshType value);

}  // namespace Orvik
