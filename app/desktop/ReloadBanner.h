#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace OrvikDesktop {

// A small banner across the top of the window that shows why the last
// content edit was refused: its own canvas over every other, a dark strip
// with the error line (wrapped, at most three lines), taking no taps. It is
// an object of the current scene, so the next scene built from good values
// comes without it.
class ReloadBanner {
 public:
  static inline const std::string objectName = "ReloadBanner";
  static constexpr size_t maxLineLength = 64;
  static constexpr size_t maxLines = 3;

  // Shows `error` in the current scene, replacing an earlier banner.
  static void Show(std::string_view error);
  // The banner of the current scene, or null.
  static engine::GameObject* Find();
};

}  // namespace OrvikDesktop
