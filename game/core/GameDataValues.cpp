// The ranges of the record's values: what play can reach from a first run.
#include <string>
#include <vector>

#include "game/core/GameData.h"

namespace Orvik {

namespace {

// The pointer to member lets one loop check and mend each count in place; the name serves only the
// message.
struct CountRange {
  const char* name;
  int GameData::*field;
  int least;  // the first-run value too
};

constexpr CountRange kCounts[] = {
    {"gameLevel", &GameData::gameLevel, 1},         {"playerStartLevel", &GameData::playerStartLevel, 1},
    {"purchaseCount", &GameData::purchaseCount, 0}, {"battleCount", &GameData::battleCount, 0},
    {"arenaBattleCount", &GameData::arenaBattleCount, 0},
};

std::string Outside(const std::string& what, int value, int least, int most) {
  return what + " " + std::to_string(value) + " is outside " + std::to_string(least) + ".." + std::to_string(most);
}

}  // namespace

// Changes the record in memory without saving it, and returns one message for each value changed,
// so an empty list means nothing was touched.
std::vector<std::string> GameData::MendUnreachableValues() {
  std::vector<std::string> mended;
  for (const CountRange& range : kCounts) {
    int& value = this->*range.field;
    if (value >= range.least && value <= maxCount) continue;
    mended.push_back(Outside(range.name, value, range.least, maxCount));
    // A value that is too high also drops to the least one instead of being capped at maxCount.
    // The message is built before this, while the old value is still there.
    value = range.least;
  }
  if (accounts) {
    for (auto& [currency, balance] : *accounts) {
      if (balance >= 0 && balance <= maxBalance) continue;
      mended.push_back(Outside(ToString(currency) + " balance", balance, 0, maxBalance));
      balance = 0;
    }
  }
  return mended;
}

}  // namespace Orvik
