#pragma once

namespace OrvikDesktop {

// SIGTERM and SIGINT ask the game to quit as closing its window does: the
// frame loop ends at its next turn and the program shuts down cleanly (a
// recording is written, the scene and the window are taken down). A second
// signal ends the process at once, for a game that does not get round to it.
class QuitSignals {
 public:
  // Replaces the default action of both signals; call before SDL starts, so
  // it keeps these handlers instead of installing its own.
  static void Install();
  static bool requested();
};

}  // namespace OrvikDesktop
