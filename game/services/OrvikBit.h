#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Orvik {

// Owns the player's identity and starts the two analytics services when the
// scene is created.
class OrvikBit : public engine::Behaviour {
 public:
  static inline OrvikBit* Instance = nullptr;

  // The player's identity: the preference "UserID", made on the first run.
  std::string userID;
  // Creation has finished.
  bool isInited = false;

  // Forgets the instance, for tests.
  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitUserID();
  void InitSocialService();
  static void SocialInitCompleted();
  static void ActivateSocialApp();
};

}  // namespace Orvik
