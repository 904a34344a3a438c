#pragma once

namespace Orvik {

// The game's analytics reports. For now only the call the battle preparation
// makes; the clients join it later.
class Analytics {
 public:
  // Sends the user attribute once per run (not yet connected).
  static void SetCustomUserDataAttributes();
};

}  // namespace Orvik
