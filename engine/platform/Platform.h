#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// Who the running program is. The engine knows no product: the program
// gives its identity (Platform::SetIdentity) before it first uses the data
// folder. The organisation and product name the user data folder; the
// product name and version are what the program reports of itself; the
// environment variable, when named, overrides the data folder.
struct AppIdentity {
  std::string organisation;
  std::string product;
  std::string version;
  std::string dataFolderVariable;
};

// The device services, reached from anywhere on the main thread.
//
// A program chooses its services in one place and hands them to the World it
// makes (WorldServices: the desktop program the SDL ones, SdlServices; the
// simulator the headless ones, HeadlessServices): while that World's scene
// is current, each service it was handed is the one these calls return. A
// service no World was handed (and every call made before any scene exists)
// is the process's own, set here (UseHeadless installs the headless ones).
// Each is made on first use with the implementation that needs no device
// library: preferences
// in a file in the data folder, the POSIX network and UDP services, no
// browser (addresses are refused with a warning) and no vibration motor.
// Tests call ResetStatics() first: it installs the recording implementations,
// so no test opens a browser, vibrates, or touches the player's real data
// folder.
class Platform {
 public:
  static void SetIdentity(AppIdentity identity);
  static const AppIdentity& identity();
  static const std::string& appVersion();
  static void SetAppVersion(std::string version);
  static const std::string& productName();

  // Key-value preferences. Default: a FilePreferenceStore at
  // persistentDataPath() / "preferences.json".
  static PreferenceStore& preferences();
  static void SetPreferences(std::unique_ptr<PreferenceStore> store);

  // The app's folder for saved data, created owner-only (0700) if missing:
  // the identity's data folder variable when set (when that cannot be used,
  // say it names a file, an error line and that path all the same, so every
  // save there fails with its own error line and nothing is written
  // elsewhere), else the user data folder that the data folder rule gives
  // for the identity; when none can be made, an error line and the current
  // folder. Resolved once, on first use.
  static const std::filesystem::path& persistentDataPath();
  // Uses `path` from now on (created if missing); an empty path makes the
  // next call resolve the folder again. Does not move the preferences: set
  // them again if they were already in use.
  static void SetPersistentDataPath(std::filesystem::path path);

  // Where the user data folder of an identity is; an empty path when there is
  // none. The default is UserDataFolder below; a backend may set its own
  // (null puts the default back).
  using DataFolderRule = std::function<std::filesystem::path(const AppIdentity& identity)>;
  static void SetDataFolderRule(DataFolderRule rule);
  // The freedesktop rule: $XDG_DATA_HOME (when set to an absolute path), else
  // $HOME/.local/share, then the organisation (when not empty) and the
  // product. Empty when neither variable is usable or the product is empty.
  static std::filesystem::path UserDataFolder(const AppIdentity& identity);

  // The running platform's numeric identifier (RuntimePlatform values).
  static int platformId();
  static void SetPlatformId(int id);

  static UrlOpener& urlOpener();  // default WebUrlOpener without a launcher
  static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

  static NetworkMonitor& network();  // default PosixNetworkMonitor
  static void SetNetwork(std::unique_ptr<NetworkMonitor> monitor);

  static UdpClient& udp();  // default PosixUdpClient
  static void SetUdp(std::unique_ptr<UdpClient> client);

  static Vibrator& vibrator();  // default NoVibrator
  static void SetVibrator(std::unique_ptr<Vibrator> vibrator);

  // The services of a program without a device, such as the headless
  // simulator: a RecordingUrlOpener, a RecordingNetworkMonitor
  // (NotReachable), a RecordingUdpClient (no reply), a RecordingVibrator
  // (which keeps only its recent calls), and `dataFolder` as the data folder with the preferences in a file there. The
  // folder must exist: otherwise an error line, false, and nothing changes.
  static bool UseHeadless(const std::filesystem::path& dataFolder);

  // Back to a fresh start, for tests: a MemoryPreferenceStore, a
  // RecordingUrlOpener, a RecordingNetworkMonitor (NotReachable), a
  // RecordingUdpClient (no reply), a RecordingVibrator, a fresh empty
  // temporary data folder (removed at the next reset and at exit), no
  // identity, the default data folder rule and the Linux platform id. Reach
  // the recorders with dynamic_cast, e.g.
  // `dynamic_cast<RecordingVibrator&>(Platform::vibrator()).calls`.
  static void ResetStatics();
};

}  // namespace engine
