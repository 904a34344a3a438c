#pragma once

namespace Orvik::SceneLayers {

// The physics layers of the scene. Default and UI keep the engine's names;
// NameLayers names the others.
constexpr int Default = 0;  // rocks and other obstacles
constexpr int UI = 5;
constexpr int Island = 6;
constexpr int Collectible = 7;  // animals, made at run time
constexpr int Sea = 8;
constexpr int Character = 9;  // character models (their capsules)
constexpr int CharacterPiece = 10;
constexpr int Trigger = 11;  // the characters' nearby volumes

// Which of these layers touch. Characters pass over the island ground and
// the sea (their sea check casts rays instead); pieces land on both; the
// nearby volumes notice only animals and pieces; animals pass through each
// other and through the ground they stand on. Other layers keep the
// engine's default (they touch everything).
void ApplyCollisionMatrix();

// Names the game's layers in the engine's table ("Island", "Collectible",
// "Sea", "Character", "CharacterPiece", "Trigger"), which the game's
// components look up by name. Idempotent; done before the scene is made.
void NameLayers();

}  // namespace Orvik::SceneLayers
