/*
 * Turns refresh flags into text: a named value gives its name, a mix of known bits a joined list,
 * and the rest a number.
 */
#include "game/core/UIRefreshType.h"

namespace Orvik {

namespace {

const char* NameOf(UIRefreshType value) {
  switch (value) {
    case UIRefreshType::None: return "None";
    case UIRefreshType::Earnings: return "Earnings";
    case UIRefreshType::DidUpgradeCharacter: return "DidUpgradeCharacter";
    case UIRefreshType::RefreshBattleBars: return "RefreshBattleBars";
    case UIRefreshType::All: return "All";
  }
  return nullptr;
}

}  // namespace

std::string ToString(UIRefreshType value) {
  if (const char* name = NameOf(value)) return name;
  const int32_t bits = static_cast<int32_t>(value);
  constexpr int32_t knownBits = static_cast<int32_t>(UIRefreshType::All);
  if (bits <= 0 || (bits & ~knownBits) != 0) return std::to_string(bits);
  std::string text;
  // Goes from the lowest bit up, so 10 gives "Earnings|RefreshBattleBars". Each bit up to 8 has a
  // name, so NameOf returns no null here.
  for (int32_t bit = 1; bit <= knownBits; bit <<= 1) {
    if ((bits & bit) == 0) continue;
    if (!text.empty()) text += '|';
    text += NameOf(static_cast<UIRefreshType>(bit));
  }
  return text;
}

}  // namespace Orvik
