#pragma once

#include <cstdint>

#include "game/core/Currency.h"

namespace Orvik {

// The currency balances kept in the loaded GameData record. Creating it (done
// once by Gamification on creation) makes sure every currency has a balance and
// saves the record; the balance operations are static.
class Finance {
 public:
  Finance();

  // The balance; 0 when the currency has no entry.
  static int32_t GetValue(Currency currency);

  // Each does nothing to a currency without an entry; otherwise it changes the
  // balance and saves when shallSave is true. In every case it sends one
  // UIRefreshType::Earnings refresh. Callers check affordability first; a
  // balance that would go below 0 or past GameData::maxBalance stops at the
  // limit with a warning line.
  static void SetValue(Currency currency, int32_t value, bool shallSave);
  static void AddValue(Currency currency, int32_t value, bool shallSave);
  static void RemoveValue(Currency currency, int32_t value, bool shallSave);
};

}  // namespace Orvik
