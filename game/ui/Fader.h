#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/core/GameEventType.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Orvik {

// The full-screen fade that hides the scene while a battle is set up or torn
// down. Starting it (FadeWithEvents) activates its object, which runs one
// sequence: cover the screen in fadeDuration, send fadeInEvent, hold while
// the listener works behind it (Config::fadeActionCompleted false), uncover
// in fadeDuration, send fadeOutEvent and deactivate. The object is active
// only while a sequence runs; its alpha comes from a CanvasGroup on it.
class Fader : public engine::Behaviour {
 public:
  engine::GameObject* hideObject = nullptr;  // designer-set; nothing reads it
  GameEventType fadeInEvent = GameEventType::None;
  GameEventType fadeOutEvent = GameEventType::None;
  float fadeDuration = 0.5f;

  // FadeWithEvents(fadeIn, None).
  void FadeWithEvent(GameEventType fadeIn);
  // Stores both events, clears the alpha and activates the fader. While a
  // sequence runs this only replaces the events (and the alpha): the running
  // sequence sends the new ones at its remaining steps.
  void FadeWithEvents(GameEventType fadeIn, GameEventType fadeOut);

 protected:
  void OnEnable() override;

 private:
  engine::Routine FadeSequence();
  engine::Routine Fade(float from, float to, float duration);
  void Send(GameEventType eventType) const;
  void SetAlpha(float value);
  // Fetched from the fader's object on first use; an error line when missing.
  engine::CanvasGroup* TakeCanvasGroup();

  engine::RoutineHandle currentRoutine;
  engine::CanvasGroup* canvasGroup = nullptr;
  bool fadeCompleted = false;
  bool _reportedNoCanvasGroup = false;
};

}  // namespace Orvik
