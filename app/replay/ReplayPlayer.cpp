/*
 * Turns stored frames back into screen sizes, game events and injected input, in that order, one
 * frame for each BeginFrame call. The caller ticks the scene with the returned step before asking
 * for the next frame, as PlayToEnd does. A listener on the game's event channel tracks whether a
 * battle is prepared, which decides whether a recorded PrepareForBattle goes out.
 */
#include "app/replay/ReplayPlayer.h"

#include <string>

#include "app/replay/ReplayWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "game/core/EventManager.h"

namespace OrvikReplay {

ReplayPlayer::ReplayPlayer(const Replay& replay, ScreenMode mode)
    : _replay(replay), _mode(mode), _recordedScreen(replay.header.screen) {
  if (_mode == ScreenMode::Apply) engine::Screen::SetSize(_recordedScreen.width, _recordedScreen.height);
  _battleWatch = Orvik::EventManager::gameEvent.Connect([this](Orvik::GameEventType type) {
    if (type == Orvik::GameEventType::PrepareForBattle) _battlePrepared = true;
    if (type == Orvik::GameEventType::CleanUpBattle) _battlePrepared = false;
  });
}

engine::Vector2 ReplayPlayer::ToScreen(const engine::Vector2& recorded) const {
  if (_mode == ScreenMode::Apply || _recordedScreen.height == engine::Screen::height()) return recorded;
  // A recorded height of 720 in a window 1080 high gives the factor 1.5, so (100, 200) becomes
  // (150, 300).
  return recorded * (static_cast<float>(engine::Screen::height()) / static_cast<float>(_recordedScreen.height));
}

double ReplayPlayer::BeginFrame() {
  if (finished()) return 0.0;
  const ReplayFrame& frame = _replay.frames[_next++];
  if (frame.screen) {
    // Updated in KeepWindow too, because ToScreen scales this frame's points from the latest
    // recorded size.
    _recordedScreen = *frame.screen;
    if (_mode == ScreenMode::Apply) engine::Screen::SetSize(_recordedScreen.width, _recordedScreen.height);
  }
  for (Orvik::GameEventType type : frame.sentEvents) {
    if (type == Orvik::GameEventType::PrepareForBattle && _battlePrepared) {
      engine::Log::Error("Replay: frame " + std::to_string(_next - 1) +
                         " sends PrepareForBattle while a battle is prepared, which no tap can; not sent");
      ++_refusedSends;
      continue;
    }
    SendGameEventNow(type);
  }
  for (InputEvent event : frame.input) {
    // Keys hold axis values rather than a screen position, so they are not scaled.
    if (event.kind != InputEvent::Kind::Keys) event.point = ToScreen(event.point);
    engine::EventSystem::Inject(event);
  }
  return frame.deltaTime;
}

void ReplayPlayer::PlayToEnd(engine::Scene& scene) {
  while (!finished()) scene.Tick(BeginFrame());
}

}  // namespace OrvikReplay
