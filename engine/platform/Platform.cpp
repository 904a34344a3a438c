/*
 * Holds the process-wide device services, the program's identity and the folder for saved data in
 * one State built on first use. Each service getter asks the current World first, then the State,
 * where a missing service is made with its default. The data folder is worked out on the first
 * call that needs it and then kept, so the identity and the folder rule have to be set before
 * that. UseHeadless and ResetStatics swap the whole set of services at once.
 */
#include "engine/platform/Platform.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Chosen at compile time. __APPLE__ is defined on macOS too, so an Apple build of either kind
// gives 8; whatever is neither Android nor Apple gives 13.
int DevicePlatformId() {
#if defined(__ANDROID__)
  return static_cast<int>(RuntimePlatform::Android);
#elif defined(__APPLE__)
  return static_cast<int>(RuntimePlatform::IPhonePlayer);
#else
  return static_cast<int>(RuntimePlatform::LinuxPlayer);
#endif
}

// Errors end up in ec and are dropped: ~State calls this, and an exception leaving a destructor
// would end the program.
void RemoveQuietly(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// A null service pointer means "not made yet"; the matching getter fills it in.
struct State {
  std::unique_ptr<PreferenceStore> preferences;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<NetworkMonitor> network;
  std::unique_ptr<UdpClient> udp;
  std::unique_ptr<Vibrator> vibrator;
  std::filesystem::path dataPath;  // empty until resolved or set
  std::filesystem::path testFolder;  // made by ResetStatics, removed with it
  AppIdentity identity;
  Platform::DataFolderRule dataFolderRule;  // null: Platform::UserDataFolder
  int platformId = DevicePlatformId();

  ~State() { RemoveQuietly(testFolder); }
};

// A function-local static is built on the first call, so it does not depend on the order in which
// globals elsewhere are set up.
State& state() {
  static State instance;
  return instance;
}

// Makes the folder and any missing parents owner-only (0700), whatever the
// umask: saved data is the player's alone. Existing folders are left as
// they are.
bool MakeFolder(const std::filesystem::path& folder, std::string* reason) {
  std::error_code ec;
  std::vector<std::filesystem::path> missing;
  // Walks from the folder up to the first part that exists, so the list is deepest first and is
  // made in reverse. For "/a/b/c" with only "/a" there, it holds "/a/b/c" and "/a/b", and "/a/b"
  // is made first.
  for (std::filesystem::path part = folder.lexically_normal(); !part.empty(); part = part.parent_path()) {
    // symlink_status does not follow links, so a dangling link counts as existing and ends the
    // walk; mkdir or the is_directory check below then fails on it.
    if (std::filesystem::symlink_status(part, ec).type() != std::filesystem::file_type::not_found) break;
    missing.push_back(part);
    // The root is its own parent, so without this the walk would not end.
    if (part == part.parent_path()) break;
  }
  for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
    // mkdir takes the umask's bits out of the mode, and the chmod after it puts them back: a umask
    // of 0277 would otherwise leave 0500.
    if (::mkdir(part->c_str(), 0700) != 0) {
      // A trailing slash also leads here: for a missing "a/b/" the list holds "a/b" and "a/b/",
      // and making the first makes the second.
      if (errno == EEXIST) continue;  // made meanwhile
      *reason = std::strerror(errno);
      return false;
    }
    ::chmod(part->c_str(), 0700);
  }
  // Catches a path that exists as a plain file, for which the loop above had nothing to make.
  if (!std::filesystem::is_directory(folder, ec)) {
    *reason = "not a folder";
    return false;
  }
  return true;
}

// "/data/save/" has an empty filename, so its parent "/data/save" is taken; "/" has one too but is
// the root path and stays.
std::filesystem::path WithoutTrailingSlash(std::filesystem::path path) {
  path = path.lexically_normal();
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}

std::filesystem::path CurrentFolder() {
  std::error_code ec;
  // This can fail, for instance when the working folder has been deleted; "." then stands in for
  // it.
  auto here = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : here;
}

// A variable set to nothing counts as unset. The pointer leads into the environment, so it is good
// only until the variable is changed.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Tries the identity's variable, then the data folder rule, then the current folder. It gives a
// path even after a failure, since persistentDataPath takes an empty one to mean "not resolved
// yet".
std::filesystem::path ResolveDataPath() {
  std::string reason;
  const State& s = state();
  const std::string& variable = s.identity.dataFolderVariable;
  if (const char* override = variable.empty() ? nullptr : NonEmptyEnv(variable.c_str())) {
    // Only the folder given is used: when it cannot be, nothing is saved
    // (each write fails with its own error line) rather than data landing
    // in a folder nobody named.
    std::filesystem::path folder = WithoutTrailingSlash(override);
    if (MakeFolder(folder, &reason)) return folder;
    Log::Error(variable + " folder " + folder.string() + " cannot be used (" + reason + "); nothing will be saved");
    return folder;
  }

  if (s.identity.product.empty()) {
    reason = "no product name was given (Platform::SetIdentity)";
  } else {
    // A rule that was set replaces UserDataFolder altogether; an empty answer from it does not
    // fall back to the default rule.
    std::filesystem::path folder = s.dataFolderRule ? s.dataFolderRule(s.identity) : Platform::UserDataFolder(s.identity);
    if (folder.empty()) {
      reason = "neither XDG_DATA_HOME nor HOME is usable";
    } else {
      folder = WithoutTrailingSlash(std::move(folder));
      if (MakeFolder(folder, &reason)) return folder;
      reason = folder.string() + ": " + reason;
    }
  }

  auto here = CurrentFolder();
  Log::Error("No folder for saved data could be made (" + reason + "); saving in the current folder " + here.string());
  return here;
}

std::filesystem::path MakeTestFolder() {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp writes the name it picked over the six X's in place, so the string returned below is
  // the real folder name.
  std::string pattern = (base / "orvik-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    Log::Error("Could not make a temporary data folder for tests under " + base.string());
    return {};
  }
  return pattern;
}

// The services the program handed to the current scene's World, if any.
WorldServices* Handed() {
  // Read afresh on each call, so a change of scene takes effect at once; the result is not meant
  // to be kept.
  World* world = World::current();
  return world != nullptr ? &world->services() : nullptr;
}

}  // namespace

void Platform::SetIdentity(AppIdentity identity) { state().identity = std::move(identity); }
const AppIdentity& Platform::identity() { return state().identity; }
const std::string& Platform::appVersion() { return state().identity.version; }
void Platform::SetAppVersion(std::string version) { state().identity.version = std::move(version); }
const std::string& Platform::productName() { return state().identity.product; }

// Making the default store can resolve the data folder as a side effect, so a call before
// SetIdentity may settle that folder without a product name.
PreferenceStore& Platform::preferences() {
  if (WorldServices* handed = Handed(); handed != nullptr && handed->preferences) return *handed->preferences;
  auto& s = state();
  if (!s.preferences) s.preferences = std::make_unique<FilePreferenceStore>(persistentDataPath() / "preferences.json");
  return *s.preferences;
}

// The old store is destroyed here, and references taken from it end with it. A null store makes
// the next preferences() call build the default again; the other service setters work alike.
void Platform::SetPreferences(std::unique_ptr<PreferenceStore> store) { state().preferences = std::move(store); }

// A handed folder is returned as it is and leaves the State's own path unresolved.
const std::filesystem::path& Platform::persistentDataPath() {
  if (WorldServices* handed = Handed(); handed != nullptr && !handed->dataFolder.empty()) return handed->dataFolder;
  auto& s = state();
  if (s.dataPath.empty()) s.dataPath = ResolveDataPath();
  return s.dataPath;
}

void Platform::SetPersistentDataPath(std::filesystem::path path) {
  auto& s = state();
  if (path.empty()) {
    s.dataPath.clear();  // resolve again on next use
    return;
  }
  std::string reason;
  // The path is taken even when the folder cannot be made, so later saves aim there and not at
  // some other folder.
  if (!MakeFolder(path, &reason)) Log::Error("Data folder " + path.string() + " cannot be made (" + reason + ")");
  s.dataPath = WithoutTrailingSlash(std::move(path));
}

void Platform::SetDataFolderRule(DataFolderRule rule) { state().dataFolderRule = std::move(rule); }

// With XDG_DATA_HOME unset, HOME "/home/u", organisation "Org" and product "Game", the result is
// "/home/u/.local/share/Org/Game". Nothing is created here.
std::filesystem::path Platform::UserDataFolder(const AppIdentity& identity) {
  if (identity.product.empty()) return {};
  std::filesystem::path base;
  // The freedesktop rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = NonEmptyEnv("HOME")) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  if (!identity.organisation.empty()) base /= identity.organisation;
  return base / identity.product;
}

int Platform::platformId() { return state().platformId; }
void Platform::SetPlatformId(int id) { state().platformId = id; }

UrlOpener& Platform::urlOpener() {
  if (WorldServices* handed = Handed(); handed != nullptr && handed->urlOpener) return *handed->urlOpener;
  auto& s = state();
  if (!s.urlOpener) s.urlOpener = std::make_unique<WebUrlOpener>();
  return *s.urlOpener;
}
void Platform::SetUrlOpener(std::unique_ptr<UrlOpener> opener) { state().urlOpener = std::move(opener); }

NetworkMonitor& Platform::network() {
  if (WorldServices* handed = Handed(); handed != nullptr && handed->network) return *handed->network;
  auto& s = state();
  if (!s.network) s.network = std::make_unique<PosixNetworkMonitor>();
  return *s.network;
}
void Platform::SetNetwork(std::unique_ptr<NetworkMonitor> monitor) { state().network = std::move(monitor); }

UdpClient& Platform::udp() {
  if (WorldServices* handed = Handed(); handed != nullptr && handed->udp) return *handed->udp;
  auto& s = state();
  if (!s.udp) s.udp = std::make_unique<PosixUdpClient>();
  return *s.udp;
}
void Platform::SetUdp(std::unique_ptr<UdpClient> client) { state().udp = std::move(client); }

Vibrator& Platform::vibrator() {
  if (WorldServices* handed = Handed(); handed != nullptr && handed->vibrator) return *handed->vibrator;
  auto& s = state();
  if (!s.vibrator) s.vibrator = std::make_unique<NoVibrator>();
  return *s.vibrator;
}
void Platform::SetVibrator(std::unique_ptr<Vibrator> vibrator) { state().vibrator = std::move(vibrator); }

// The check comes before the first change, so a false result leaves the State as it was. The
// identity, the folder rule and the platform id are kept, unlike in ResetStatics.
bool Platform::UseHeadless(const std::filesystem::path& dataFolder) {
  std::error_code ec;
  if (dataFolder.empty() || !std::filesystem::is_directory(dataFolder, ec)) {
    Log::Error("The data folder " + dataFolder.string() + " is not an existing folder");
    return false;
  }
  auto& s = state();
  // Set first, as the preferences file is placed under it.
  s.dataPath = WithoutTrailingSlash(dataFolder);
  s.preferences = std::make_unique<FilePreferenceStore>(s.dataPath / "preferences.json");
  s.urlOpener = std::make_unique<RecordingUrlOpener>();
  s.network = std::make_unique<RecordingNetworkMonitor>();
  s.udp = std::make_unique<RecordingUdpClient>();
  s.vibrator = std::make_unique<RecordingVibrator>();
  return true;
}

// The State's preferences are replaced before the old test folder is deleted, so its store is not
// left pointing into a removed folder.
void Platform::ResetStatics() {
  auto& s = state();
  s.preferences = std::make_unique<MemoryPreferenceStore>();
  s.urlOpener = std::make_unique<RecordingUrlOpener>();
  s.network = std::make_unique<RecordingNetworkMonitor>();
  s.udp = std::make_unique<RecordingUdpClient>();
  s.vibrator = std::make_unique<RecordingVibrator>();
  RemoveQuietly(s.testFolder);
  s.testFolder = MakeTestFolder();
  // Setting the path directly means ResolveDataPath, which reads the environment, is not run until
  // the path is cleared.
  s.dataPath = s.testFolder.empty() ? CurrentFolder() : s.testFolder;
  s.identity = {};
  s.dataFolderRule = nullptr;
  // Fixed rather than taken from DevicePlatformId, so tests see 13 on whichever platform they run.
  s.platformId = static_cast<int>(RuntimePlatform::LinuxPlayer);
}

}  // namespace engine
