#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace OrvikReplay {

// The state a run has reached, as a replay file stores it at its end and as
// `orvik-sim --replay` prints it:
//   {"frames": 1260, "gameTime": 21.0,
//    "characters": [{"index": 0, "side": "Player", "state": "Run", "points": 14,
//                    "rank": 1, "battleLevel": 2, "position": [3.512, -8.04]}, ...],
//    "animalsLeft": 31,
//    "result": "Win" | "Survive" | "Fail" | null,
//    "progress": {"gameLevel": 1, "playerStartLevel": 1, "battleCount": 0,
//                 "arenaBattleCount": 0, "purchaseCount": 0, "gold": 0} | null}
// Characters are the player and the opponents still in the battle, by index;
// points are the battle's collected points; positions are on the ground
// plane (x, z), to the millimetre, so a run that went elsewhere shows even
// when the points agree. The result is there once the
// battle has ended for the player (eliminated, or given its final state).
nlohmann::ordered_json CaptureReplayState(int frames);

// Empty when `state` has exactly that shape; else the first fault, naming
// its field ("characters[2].rank: expected a whole number").
std::string CheckReplayState(const nlohmann::json& state);

// Empty when the two states are equal; else the first field that differs,
// with both values: "characters[1].points: recorded 12, reached 9".
std::string FirstDifference(const nlohmann::json& recorded, const nlohmann::json& reached);

}  // namespace OrvikReplay
