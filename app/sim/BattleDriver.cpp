/*
 * Runs a scene frame by frame and waits for game events by comparing counts of how often the probe
 * saw them sent. The waits test their condition before each tick, so one already met costs no
 * frame, and they give up at a frame limit.
 */
#include "app/sim/BattleDriver.h"

#include "engine/core/Scene.h"

namespace OrvikSim {

namespace {

using Orvik::GameEventType;

}  // namespace

BattleDriver::BattleDriver(engine::Scene& scene) : _scene(scene) {}

void BattleDriver::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    _scene.Tick(frameSeconds);
    ++_frames;
  }
}

bool BattleDriver::TickUntilSent(GameEventType event, int count, int maxFrames) {
  for (int i = 0; i < maxFrames && _probe.Sent(event) < count; ++i) Tick();
  return _probe.Sent(event) >= count;
}

bool BattleDriver::FinishWarmUp(int maxFrames) {
  for (int i = 0; i < maxFrames && !warmUpFinished(); ++i) Tick();
  return warmUpFinished();
}

bool BattleDriver::PrepareBattle(int maxFrames) {
  // Counted before the send, so earlier releases are left out and one made during the send itself
  // still counts.
  const int released = _probe.Sent(GameEventType::DeactivateTapBlocker);
  Orvik::GameProbe::Send(GameEventType::PrepareForBattle);
  return TickUntilSent(GameEventType::DeactivateTapBlocker, released + 1, maxFrames);
}

void BattleDriver::CleanUpBattle() {
  Orvik::GameProbe::Send(GameEventType::CleanUpBattle);
  Tick();
}

}  // namespace OrvikSim
