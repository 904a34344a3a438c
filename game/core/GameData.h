#pragma once

#include <filesystem>
#include <memory>
#include <optional>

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
    static inline std::unique_ptr<GameData> _data;
  };
};

}  // namespace Orvik
