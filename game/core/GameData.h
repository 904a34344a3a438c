#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/platform/analytics/GameAnalyticsClient.h"
#include "game/core/BattleResult.h"
#include "game/core/Currency.h"

namespace Orvik {

// The player's persistent progress: one record in the save file
// "GameData.dat" in the persistent data folder (see GameDataCodec for the
// bytes). Agent loads, creates and saves it.
class GameData {
 public:
  using Accounts = engine::OrderedMap<Currency, int>;

  // Currency balances in insertion order; empty (nullopt) when the stored
  // record holds no map at all.
  std::optional<Accounts> accounts;
  int gameLevel = 1;
  int playerStartLevel = 1;
  int purchaseCount = 0;
  int battleCount = 0;
  int arenaBattleCount = 0;

  // The most battles play can reach, and so the highest game level and the
  // largest count: at one battle a minute without a break they take nineteen
  // years. A stored value past it is damage, never progress.
  static constexpr int maxCount = 10'000'000;
  // The largest balance play can reach: the best earning (120 gold) for each
  // of those battles.
  static constexpr int maxBalance = 1'200'000'000;

  // A fresh record: an empty map (Finance adds the currencies), game level 1,
  // start level 1, counters 0.
  static GameData Create();

  // ---- progression rules (GameDataProgression.cpp) ----

  // Raises the start level by one, clears the card count, saves, plays the
  // upgrade sound when asked, refreshes the UI and reports the upgrade.
  void UpgradePlayer(bool playSFX);
  // Counts one card; true (unsaved) when it completes the set, else saves.
  bool PurchaseUpgradeHandler();
  // Books a finished battle and saves.
  void DidCompleteBattle(BattleResult battleResult);
  // "level", "playerStartLevel", "battleCount" and "initialVersion", in that
  // order, for the analytics events.
  engine::AnalyticsParams progressionParams() const;

  // Puts every value that play cannot reach (a level below 1, a negative
  // count or balance, anything past maxCount or maxBalance) back to its
  // first-run value and keeps the rest; one text per value mended, e.g.
  // "gameLevel 2147483646 is outside 1..10000000". Empty for a sound record.
  std::vector<std::string> MendUnreachableValues();

  // Loads, creates and saves the one record of the game.
  class Agent {
   public:
    // The loaded record, or null before Init/Load.
    static GameData* data();
    // persistentDataPath() / "GameData.dat".
    static std::filesystem::path savePath();
    static bool hasSavedData();

    // Returns data; when there is none yet, loads the file if it exists, else
    // creates a new record and saves it at once.
    static GameData* Init();
    // Reads the file into data. A file that cannot be read as a record is
    // kept beside it as "GameData.dat.corrupt-N" (the first free N), an error
    // line says why, and a new record is created and saved, as on a first run.
    // A record holding values play cannot reach is kept aside the same way,
    // and its sound values are saved with the others mended
    // (MendUnreachableValues).
    static void Load();
    // Writes data whole, atomically (the old file stays intact until the new
    // one is complete). Returns false, with an error line, when it could not.
    static bool Save();
    // Deletes the file if it exists.
    static void Delete();

    // Forgets data (tests only).
    static void ResetStatics();

   private:
    static void StartNewRecord();
    // Moves the damaged file aside and logs why; `outcome` ends the line.
    static void KeepAside(const std::string& fault, const std::string& outcome);
    static inline std::unique_ptr<GameData> _data;
  };
};

}  // namespace Orvik
