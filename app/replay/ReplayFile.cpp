/*
 * Translates between the words of the replay format and the game's enums by scanning two small
 * constant tables, and fixes which start files and game events a replay may carry. Lookups from
 * text give nullopt for an unknown word, so the refusal and its message are left to the caller.
 */
#include "app/replay/ReplayFile.h"

#include <array>

namespace OrvikReplay {

namespace {

using Kind = InputEvent::Kind;
using Orvik::GameEventType;

constexpr std::array<std::pair<Kind, const char*>, 5> kindNames{{
    {Kind::Down, "down"},
    {Kind::Move, "move"},
    {Kind::Up, "up"},
    {Kind::Lift, "lift"},
    {Kind::Keys, "keys"},
}};

// Holds no names: GameEventFromName compares the text with ToString of each entry, so an event
// type absent from this list cannot be read from a replay.
constexpr std::array gameEvents{
    GameEventType::None,
    GameEventType::PrepareForBattle,
    GameEventType::ShallStartBattle,
    GameEventType::CleanUpBattle,
    GameEventType::BattleComplete,
    GameEventType::BattleTimeout,
    GameEventType::ShowMergeManager,
    GameEventType::DidSkipTutorial,
    GameEventType::TutorialComplete,
    GameEventType::ShowGameMenu,
    GameEventType::HideGameMenu,
    GameEventType::ActivateTapBlocker,
    GameEventType::DeactivateTapBlocker,
    GameEventType::ShowProcessIndicator,
    GameEventType::HideProcessIndicator,
    GameEventType::ShowMainBackground,
    GameEventType::HideMainBackground,
    GameEventType::ShowBattleObjects,
    GameEventType::HideBattleObjects,
    GameEventType::ShowDeveloperLog,
    GameEventType::RemoteConfigReady,
    GameEventType::PlayerDidUpgrade,
};

}  // namespace

const std::vector<std::string>& ReplayFormat::startFileNames() {
  static const std::vector<std::string> names{"GameData.dat", "preferences.json"};
  return names;
}

const char* ReplayFormat::KindName(Kind kind) {
  for (const auto& [k, name] : kindNames) {
    if (k == kind) return name;
  }
  return "down";
}

std::optional<Kind> ReplayFormat::KindFromName(const std::string& name) {
  for (const auto& [kind, text] : kindNames) {
    if (name == text) return kind;
  }
  return std::nullopt;
}

std::optional<GameEventType> ReplayFormat::GameEventFromName(const std::string& name) {
  for (GameEventType type : gameEvents) {
    // None is passed over although the table holds it, so its name reads as unknown.
    if (type != GameEventType::None && Orvik::ToString(type) == name) return type;
  }
  return std::nullopt;
}

// Stricter than GameEventFromName: ShowGameMenu is in the table, yet gives false here.
bool ReplayFormat::IsPlayerSend(GameEventType type) { return type == GameEventType::PrepareForBattle; }

}  // namespace OrvikReplay
