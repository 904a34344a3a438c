#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UdpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

namespace engine {

// Numeric platform identifiers (what `Platform::platformId()` returns).
enum class RuntimePlatform : std::int32_t {
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
};

// The device services, reached from anywhere on the main thread. Each service
// is created on first use with its real implementation (SDL / POSIX) unless a
// replacement was set. Tests call ResetStatics() first: it installs the
// recording implementations, so no test opens a browser, vibrates, or touches
// the player's real data folder.
class Platform {
 public:
  // Key-value preferences. Default: a FilePreferenceStore at
  // persistentDataPath() / "preferences.json".
  static PreferenceStore& preferences();
  static void SetPreferences(std::unique_ptr<PreferenceStore> store);

  // The app's folder for saved data, created if missing: ORVIK_DATA_DIR when
  // set, else SDL's pref path for ("Orvik", "Orvik Arena"), else
  // $HOME/.local/share/Orvik/Orvik Arena; when none can be made, an error line
  // and the current folder. Resolved once, on first use.
  static const std::filesystem::path& persistentDataPath();
  // Uses `path` from now on (created if missing); an empty path makes the
  // next call resolve the folder again. Does not move the preferences: set
  // them again if they were already in use.
  static void SetPersistentDataPath(std::filesystem::path path);

  static const std::string& appVersion();  // "1.2.0"
  static void SetAppVersion(std::string version);
  static const std::string& productName();  // "Orvik Arena"

  // The running platform's numeric identifier (RuntimePlatform values).
  static int platformId();
  static void SetPlatformId(int id);

  static UrlOpener& urlOpener();  // default SdlUrlOpener
  static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

  static NetworkMonitor& network();  // default PosixNetworkMonitor
  static void SetNetwork(std::unique_ptr<NetworkMonitor> monitor);

  static UdpClient& udp();  // default PosixUdpClient
  static void SetUdp(std::unique_ptr<UdpClient> client);

  static Vibrator& vibrator();  // default SdlVibrator
  static void SetVibrator(std::unique_ptr<Vibrator> vibrator);

  // Test set-up: a MemoryPreferenceStore, a RecordingUrlOpener, a
  // RecordingNetworkMonitor (NotReachable), a RecordingUdpClient (no reply), a
  // RecordingVibrator, a fresh empty temporary data folder (removed at the
  // next reset and at exit), version "1.2.0" and the Linux platform id. Reach the recorders with dynamic_cast, e.g.
  // `dynamic_cast<RecordingVibrator&>(Platform::vibrator()).calls`.
  static void ResetStatics();
};

}  // namespace engine
