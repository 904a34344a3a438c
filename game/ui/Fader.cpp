#include "game/ui/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"

namespace Orvik {

void Fader::FadeWithEvent(GameEventType fadeIn) { FadeWithEvents(fadeIn, GameEventType::None); }

void Fader::FadeWithEvents(GameEventType fadeIn, GameEventType fadeOut) {
  fadeInEvent = fadeIn;
  fadeOutEvent = fadeOut;
  TakeCanvasGroup();
  SetAlpha(0.0f);
  // A sequence starts only when the object becomes active, so a call during
  // a running fade starts no second one.
  gameObject()->SetActive(true);
}

void Fader::OnEnable() {
  if (currentRoutine) StopRoutine(currentRoutine);
  currentRoutine = StartRoutine(FadeSequence());
}

engine::Routine Fader::FadeSequence() {
  Config::fadeActionCompleted = true;
  fadeCompleted = false;
  co_await Fade(0.0f, 1.0f, fadeDuration);
  co_await engine::Until([this] { return fadeCompleted; });

  // The listener may clear fadeActionCompleted inside the send and set it
  // again once its work behind the covered screen is done.
  if (fadeInEvent != GameEventType::None) Send(fadeInEvent);
  if (Config::fadeActionCompleted) {
    co_await engine::Seconds(0.2f);
  } else {
    co_await engine::Until([] { return Config::fadeActionCompleted; });
  }

  fadeCompleted = false;
  co_await Fade(1.0f, 0.0f, fadeDuration);
  co_await engine::Until([this] { return fadeCompleted; });

  if (fadeOutEvent != GameEventType::None) Send(fadeOutEvent);
  currentRoutine = {};
  gameObject()->SetActive(false);
}

engine::Routine Fader::Fade(float from, float to, float duration) {
  float t = 0.0f;
  SetAlpha(from);
  while (true) {
    if (t >= duration) {
      fadeCompleted = true;
      SetAlpha(to);
      co_return;
    }
    t += engine::Time::deltaTime();
    SetAlpha(from + engine::Mathf::Clamp01(t / duration) * (to - from));
    co_await engine::NextFrame{};
  }
}

void Fader::Send(GameEventType eventType) const {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    // The channels are static; the instance is only the usual entry point.
    EventManager::gameEvent.Invoke(eventType);
  }
}

void Fader::SetAlpha(float value) {
  if (engine::CanvasGroup* group = TakeCanvasGroup()) group->alpha(value);
}

engine::CanvasGroup* Fader::TakeCanvasGroup() {
  if (canvasGroup == nullptr) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr && !_reportedNoCanvasGroup) {
    _reportedNoCanvasGroup = true;
    engine::Log::Error("Fader: '" + gameObject()->name() + "' has no CanvasGroup; the fade runs without covering the screen");
  }
  return canvasGroup;
}

}  // namespace Orvik
