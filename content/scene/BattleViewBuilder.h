#pragma once

namespace Orvik {

class Player;

// The battle's view of the player: the main camera behind and above the
// player, following it at that offset, and the boundary ring around the
// battle area with the guide line back to the centre. Call after the main
// camera and the player are built.
void BuildBattleView(Player& player);

}  // namespace Orvik
