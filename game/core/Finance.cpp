#include "game/core/Finance.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"

namespace Orvik {
namespace {

constexpr Currency kCurrencies[] = {Currency::None, Currency::Gold};

void SendEarningsRefresh() {
  if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(UIRefreshType::Earnings);
}

// The balance entry of the currency, or null when the record has none.
int* FindBalance(Currency currency) {
  GameData* data = GameData::Agent::data();
  if (data == nullptr || !data->accounts) return nullptr;
  auto entry = data->accounts->find(currency);
  return entry == data->accounts->end() ? nullptr : &entry->second;
}

// Stores `value` (kept inside 0 ... GameData::maxBalance, with a warning when
// it is not: a record never holds a balance its next load would call
// damaged) when the currency has a balance, saves when asked, and refreshes
// the earnings in every case.
void ChangeBalance(Currency currency, int64_t value, bool shallSave) {
  if (int* balance = FindBalance(currency)) {
    constexpr int64_t low = 0;
    constexpr int64_t high = GameData::maxBalance;
    if (value < low || value > high) {
      engine::Log::Warning("Finance: the " + ToString(currency) + " balance " + std::to_string(value) +
                           " is outside 0.." + std::to_string(high) + "; kept at the limit");
      value = value < low ? low : high;
    }
    *balance = static_cast<int>(value);
    if (shallSave) GameData::Agent::Save();
  }
  SendEarningsRefresh();
}

}  // namespace

Finance::Finance() {
  GameData* data = GameData::Agent::data();
  if (data == nullptr) {
    engine::Log::Error("Finance: no game data loaded; balances are not available");
    return;
  }
  if (!data->accounts) data->accounts.emplace();
  const bool wasEmpty = data->accounts->empty();
  for (Currency currency : kCurrencies) {
    if (data->accounts->contains(currency)) continue;
    // A stored map that lacks a currency would keep it at 0 for ever: it gets
    // its entry too.
    if (!wasEmpty) engine::Log::Warning("Finance: the saved accounts have no " + ToString(currency) + "; adding 0");
    data->accounts->emplace(currency, 0);
  }
  GameData::Agent::Save();
}

int32_t Finance::GetValue(Currency currency) {
  const int* balance = FindBalance(currency);
  return balance != nullptr ? *balance : 0;
}

void Finance::SetValue(Currency currency, int32_t value, bool shallSave) { ChangeBalance(currency, value, shallSave); }

void Finance::AddValue(Currency currency, int32_t value, bool shallSave) {
  ChangeBalance(currency, static_cast<int64_t>(GetValue(currency)) + value, shallSave);
}

void Finance::RemoveValue(Currency currency, int32_t value, bool shallSave) {
  ChangeBalance(currency, static_cast<int64_t>(GetValue(currency)) - value, shallSave);
}

}  // namespace Orvik
