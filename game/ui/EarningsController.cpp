/*
 * Writes the gold balance to a label in short form. The text is set in Refresh alone, so a changed
 * balance needs that call.
 */
#include "game/ui/EarningsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/services/Utilities.h"

namespace Orvik {

void EarningsController::Start() {
  if (golds != nullptr) golds->SetActive(true);
}

void EarningsController::Refresh() {
  if (goldTxt != nullptr) goldTxt->text(Utilities::ShortenNumber(Finance::GetValue(Currency::Gold), 4, 2));
}

}  // namespace Orvik
