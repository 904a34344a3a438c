#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/Collectible.h"
#include "game/core/BattleResult.h"
#include "game/services/GameSfx.h"
#include "game/services/UISfx.h"

namespace engine {
class RectTransform;
}

namespace Orvik {

// List, vector, colour and UI-rect helpers and the small mappings between the
// game's enumerations.
class Extensions {
 public:
  static inline const std::vector<std::string> ordinalSuffixes = {"st", "nd", "rd", "th", "th"};

  // Swaps each position, from the first, with one drawn over the whole list.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      const int j = engine::Random::Range(0, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // A drawn element; the empty value for an empty list.
  template <class T>
  static T PickRandom(const std::vector<T>& list) {
    if (list.empty()) {
      return T{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // Takes element 0 and removes the first element equal to it. An empty
  // list gives the empty value and an error line.
  template <class T>
  static T RemoveFirst(std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("Extensions.RemoveFirst: the list is empty");
      return T{};
    }
    T item = list.front();
    RemoveFirstEqual(list, item);
    return item;
  }

  // Takes the last element and removes the first element equal to it. An
  // empty list gives the empty value and an error line.
  template <class T>
  static T RemoveLast(std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("Extensions.RemoveLast: the list is empty");
      return T{};
    }
    T item = list.back();
    RemoveFirstEqual(list, item);
    return item;
  }

  // The elements' texts joined with "-".
  template <class T>
  static std::string Print(const std::vector<T>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) {
        text += "-";
      }
      text += ToText(list[i]);
    }
    return text;
  }

  // One of the four horizontal unit axes, drawn; `value` is ignored.
  static engine::Vector3 Rand(engine::Vector3 value);
  static engine::Vector3 Horizontal(engine::Vector3 value);

  static engine::Color Alpha(engine::Color color, float alpha);
  // Six uppercase hexadecimal digits: red, green, blue.
  static std::string Hex(engine::Color color);

  // "" zeroes both coordinates of the anchored position, "x" or "y" one.
  static void Reset(engine::RectTransform* rect, const std::string& value = "");
  // A width or height of 0 or less keeps the current one.
  static void SetSize(engine::RectTransform* rect, float width, float height);
  static void SetWidth(engine::RectTransform* rect, float value);
  static void SetHeight(engine::RectTransform* rect, float value);

  static bool IsEven(int value) { return value % 2 == 0; }

  template <class T>
  static T MinLimit(T value, T minValue) {
    return std::max(value, minValue);
  }
  template <class T>
  static T MaxLimit(T value, T maxValue) {
    return std::min(value, maxValue);
  }

  static int Index(Character::Side value) { return static_cast<int>(value); }
  static int Index(UISfx::Type value) { return static_cast<int>(value); }
  static int Index(GameSfx::Type value) { return static_cast<int>(value); }
  static int Index(Collectible::Type value) { return static_cast<int>(value); }

  static bool BattleComplete(Character::State state) {
    return state == Character::State::Die || state == Character::State::Survive;
  }
  static bool Complete(BattleResult result) {
    return result == BattleResult::Win || result == BattleResult::Survive;
  }
  static Character::Side Opposite(Character::Side side) {
    return side == Character::Side::Player ? Character::Side::Opponent : Character::Side::Player;
  }
  static int ToCharacterLevel(int value) { return value % 100; }

  // "st", "nd", "rd", "th" for a place from 1 on. A place below 1 gives "th"
  // and an error line.
  static std::string Suffix(int value);

 private:
  template <class T>
  static void RemoveFirstEqual(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
      list.erase(it);
    }
  }

  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
      std::ostringstream stream;
      stream << value;
      return stream.str();
    }
  }
};

}  // namespace Orvik
