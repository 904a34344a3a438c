#pragma once

namespace OrvikDesktop {

// Sets up the log of the game window before the devices start. A player
// sees warnings and errors only; ORVIK_LOG=debug, info, warning or error
// sets the lowest level printed. The sound library's own complaints (ALSA
// writes several lines to standard error when a machine has no sound card,
// before the game's one clear warning about it) become debug lines of the
// same log.
void SetUpDesktopLog();

}  // namespace OrvikDesktop
