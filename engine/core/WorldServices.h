#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class AudioBackend;
class NetworkMonitor;
class PreferenceStore;
class UdpClient;
class UrlOpener;
class Vibrator;

// The device services a program hands to the World it makes, so that it
// chooses its backends in one place: the desktop program the SDL ones
// (engine/platform/sdl: SdlServices), the simulator and the replay tool the
// headless ones (HeadlessServices), tests the recording ones
// (RecordingServices). A service left null gets the World's default, the one
// that needs no device: a HeadlessAudioBackend, preferences in a file in the
// data folder, the POSIX network and UDP clients, no browser and no vibration
// motor. An empty data folder is resolved from the program's identity on
// first use (see Platform::persistentDataPath).
struct WorldServices {
  std::shared_ptr<AudioBackend> audio;
  std::shared_ptr<Vibrator> vibrator;
  std::shared_ptr<PreferenceStore> preferences;
  std::filesystem::path dataFolder;
  std::shared_ptr<NetworkMonitor> network;
  std::shared_ptr<UdpClient> udp;
  std::shared_ptr<UrlOpener> urlOpener;
};

}  // namespace engine
