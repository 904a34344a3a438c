#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/BattleResult.h"
#include "game/ui/PopUp.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Orvik {

class BattlResultRank;

namespace UI {

// The end screen, opened after every battle: the outcome headline, the final
// ranking (or the player's place when eliminated) and the gold earned. Its
// no-thanks button books the result, starts the coins towards the gold label
// and advances the tutorial; the controller closes it on CleanUpBattle.
class BattleEnd : public PopUp {
 public:
  engine::Text* headerTxt = nullptr;                        // designer-set
  engine::Text* earningTxt = nullptr;                       // designer-set
  engine::Button* noThanksBtn = nullptr;                    // designer-set; "NoThanksBtn"
  engine::Transform* earningCollectionStartPoint = nullptr; // designer-set
  engine::Animation* earninxTxtAnim = nullptr;              // designer-set; not driven here
  std::vector<engine::Color> resultColors;                  // designer-set; 0 win or survival, 1 failure
  std::vector<engine::GameObject*> resultSections;          // designer-set; 0 ranking, 1 failure
  engine::GameObject* ranksContainer = nullptr;             // designer-set
  std::vector<BattlResultRank*> resultRanks;                // designer-set; top to bottom
  engine::Text* failInfoTxt = nullptr;                      // designer-set
  engine::GameObject* earnings = nullptr;                   // designer-set; not driven here

  int32_t earning() const { return _earning; }
  void earning(int32_t value) { _earning = value; }
  BattleResult battleResult = BattleResult::None;

  static constexpr float noThanksDelay = 0.25f;
  static constexpr float survivedContentHeight = 1500.0f;
  static constexpr float failedContentHeight = 1280.0f;

  // "Your rank was 6th\nTry again & beat everyone!"
  static std::string FailInfoText(int rank);

  void ButtonHandler(engine::Button* sender) override;
  engine::Routine ShowNoThanksButton();

 protected:
  void OnEnable() override;

 private:
  void ShowRanks();
  void CollectEarning();

  int32_t _earning = 0;
  // One collection per opening, however the button is reached.
  bool _didCollect = false;
};

}  // namespace UI
}  // namespace Orvik
