#include "app/desktop/DesktopApp.h"

#include "app/cli/PngFile.h"
#include "app/desktop/BackgroundLoad.h"
#include "app/desktop/DesktopLog.h"
#include "app/desktop/QuitSignals.h"
#include "app/replay/RecordedClock.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <utility>

#include "content/scene/MainScene.h"
#include "content/scene/SceneLayers.h"
#include "content/scene/SettingsAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadOwner.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibrator.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/render/gles/FrameCapture.h"
#include "game/core/ProductIdentity.h"

namespace OrvikDesktop {

namespace {

constexpr double kCheckFrameSeconds = 1.0 / 60.0;
// A battle preparation takes well under a second of game time; a minute
// without a battle means the run is stuck.
constexpr int kMaxFramesBeforeBattle = 3600;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Debian's fonts-dejavu-core.
const std::filesystem::path kFontFolder = "/usr/share/fonts/truetype/dejavu";

int LayerBit(int layer) { return 1 << layer; }

void SleepUntil(double endSeconds) {
  const double left = endSeconds - WallSeconds();
  if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : _options(std::move(options)) {}

DesktopApp::~DesktopApp() {
  // The scene goes before the resource store's templates, both before the
  // window and its context.
  _pilot.reset();
  _bot.reset();
  // The scene's World holds the sound device: it closes here.
  _content.reset();
  _services = {};
  engine::Resources::Clear();
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopApp::Start() {
  engine::SetThreadName("main");
  SetUpDesktopLog();
  QuitSignals::Install();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "orvik: SDL did not start: " << SDL_GetError() << "\n";
    return false;
  }
  _sdlStarted = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Warning(std::string("No game controller support: ") + SDL_GetError());
  }
  // The identity first: a replay's version check reads it.
  engine::Platform::SetIdentity(Orvik::ProductIdentity());
  if (_options.replays() && !LoadReplay()) {
    _failed = true;
    return false;
  }
  // A replay's points land where they did at the recorded size.
  const int width = _options.replays() ? _playback.replay().header.screen.width : _options.windowWidth;
  const int height = _options.replays() ? _playback.replay().header.screen.height : _options.windowHeight;
  std::string error;
  if (!_window.Open("Orvik Arena", width, height, error)) {
    std::cerr << "orvik: " << error << "\n";
    return false;
  }
  // No display paces an offscreen window: its swaps return at once.
  const char* driver = SDL_GetCurrentVideoDriver();
  _offscreen = driver != nullptr && std::string(driver) == "offscreen";
  // Check runs pace themselves; a player's frames follow the display.
  _window.UseVsync(!_options.isCheckRun() && !_offscreen && engine::Time::vSyncCount() > 0);

  ApplySize();
  // The device services the game's World is handed.
  _services = engine::SdlServices();
  // A check run buzzes no motor: it is not someone playing.
  if (_options.isCheckRun()) _services.vibrator = std::make_shared<engine::NoVibrator>();
  // Without a sound device the game goes on silently (one warning line).
  // Check runs stay silent unless a sound driver is named (SDL_AUDIODRIVER,
  // such as "disk" to write the mix to a file).
  if (!_options.isCheckRun() || std::getenv("SDL_AUDIODRIVER") != nullptr) _services.audio = engine::OpenSdlAudio();
  const uint32_t seed = _options.seed.value_or(ClockSeed());
  engine::Random::InitState(seed);
  // Before the values are read: an edit made while the game loads counts.
  if (_options.watch) _watch.emplace(Orvik::SettingsAssets::ContentDir());
  // A replay's data folder, seed and wall clock are the recording's.
  if (_options.replays()) _playback.PrepareProcess();

  // The game loads and runs its first frame on a helper thread while this
  // one readies the GPU (the driver's context and shader builds take about
  // as long): the first picture comes that much sooner. The renderer
  // touches no game state and the game no GL, so they never meet: the
  // scene is handed over to this thread once loaded, and the renderers draw
  // only from the snapshot its first frame wrote.
  BackgroundLoad loading([this, seed] {
    engine::SetThreadName("loading");
    // Handed over however loading ends, a throw included: the main thread
    // reports the fault and then tears the scene down.
    // SDL keeps state for every thread that calls it (its error text); a
    // thread SDL did not start frees that itself when it ends.
    struct HandOver {
      DesktopApp& app;
      ~HandOver() {
        if (app._scene) app._scene->threadOwner().Release();
        SDL_TLSCleanup();
      }
    } handOver{*this};
    return LoadGame(seed);
  });

  using namespace Orvik::SceneLayers;
  _renderer.seaMask = LayerBit(Sea);
  const bool rendererReady = _renderer.Init();
  // Without the font the interface is still drawn, its labels left out.
  if (_canvas.Init(kFontFolder / "DejaVuSans.ttf")) _canvas.AddFont("Bold", kFontFolder / "DejaVuSans-Bold.ttf");
  std::string loadError;
  const bool gameReady = loading.Wait(loadError);
  // A session that never began leaves no recording.
  if (!gameReady) _recorder.Abandon();
  if (!loadError.empty()) {
    std::cerr << "orvik: the game could not be loaded: " << loadError << "\n";
    return false;
  }
  if (!rendererReady) {
    std::cerr << "orvik: the renderer could not start (see the log above)\n";
    return false;
  }
  if (!gameReady) {
    _failed = !_recordingRefused;
    return false;
  }
  // The frame report times a battle the bot plays.
  if (_options.autoplay || _options.reportsFrames()) {
    _bot.emplace(OrvikAutopilot::Autopilot::defaultSkill, _options.seed.value_or(ClockSeed()));
    _pilot.emplace(_progress, &*_bot);
  }
  if (_options.reportsFrames()) _stats.Reserve(_options.frameReportFrames);
  return true;
}

bool DesktopApp::LoadReplay() {
  std::string error;
  if (!_playback.Load(_options.replayFile, Orvik::SettingsAssets::ContentDir(), error)) {
    std::cerr << "orvik: " << error << "\n";
    return false;
  }
  for (const std::string& warning : _playback.warnings()) std::cerr << "orvik: " << warning << "\n";
  return true;
}

bool DesktopApp::BeginRecording(uint32_t seed) {
  std::string error;
  if (!_recorder.Begin(_options.recordFile, seed, OrvikReplay::SystemWallClockMilliseconds(),
                       Orvik::SettingsAssets::ContentDir(), engine::Platform::persistentDataPath(), error)) {
    std::cerr << "orvik: the recording could not begin: " << error << "\n";
    return false;
  }
  return true;
}

bool DesktopApp::FinishRecording() {
  nlohmann::ordered_json state;
  std::string error;
  if (!_recorder.Finish(state, error)) {
    std::cerr << "orvik: the recording could not be written: " << error << "\n";
    return false;
  }
  std::cerr << "orvik: recorded " << _recorder.frameCount() << " frames into " << _options.recordFile << "\n";
  return true;
}

bool DesktopApp::LoadGame(uint32_t seed) {
  _content = std::make_unique<LiveContent>(Orvik::SettingsAssets::ContentDir(), std::exchange(_services, {}));
  // The recording observes the scene's World, before the scene loads.
  const auto beginRecording = [this, seed] {
    if (!_options.records() || BeginRecording(seed)) return true;
    _recordingRefused = true;
    return false;
  };
  std::string error;
  if (!_content->Load(error, beginRecording)) {
    if (_recordingRefused) return false;
    // The settings reader or the content check has logged the error, naming the file.
    std::cerr << "orvik: the game content could not be loaded: " << error << "\n";
    return false;
  }
  _scene = _content->scene();
  _progress.Connect();
  if (_options.replays()) {
    // The recording's first frame is the replay's too: it runs in the loop.
    _playback.Start(OrvikReplay::ReplayPlayer::ScreenMode::KeepWindow);
    return true;
  }
  // The first frame's callbacks (every Start) are the heaviest of all.
  Tick(kCheckFrameSeconds);
  _recorder.EndFrame(kCheckFrameSeconds);
  return true;
}

void DesktopApp::ApplySize() {
  _window.DrawableSize(_pixelWidth, _pixelHeight);
  int windowWidth = 0;
  int windowHeight = 0;
  _window.WindowSize(windowWidth, windowHeight);
  _input.SetSizes(windowWidth, windowHeight, _pixelWidth, _pixelHeight);
  if (_pixelWidth > 0 && _pixelHeight > 0) engine::Screen::SetSize(_pixelWidth, _pixelHeight);
}

void DesktopApp::OnPauseChanged() {
  const bool paused = _pause.paused();
  // No press may stay held while the game is away, and no sound plays on.
  if (paused) _input.ReleaseAll();
  if (engine::AudioSystem* audio = engine::AudioSystem::current()) audio->SetPaused(paused);
  engine::Log::Info(paused ? "Paused: the window is in the background" : "Resumed");
}

bool DesktopApp::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ApplySize();
    // A check run measures game time, whatever the window's focus and the
    // pointer over it do.
    if (_options.isCheckRun()) continue;
    if (_pause.Handle(event)) OnPauseChanged();
    // Input waits while paused: the frame it was meant for never runs.
    if (!_pause.paused()) _input.Handle(event);
  }
  return true;
}

void DesktopApp::RunFrame(double deltaSeconds) {
  if (_options.replays()) {
    // The recording's input and time step; no live input is queued.
    _replayStep = _playback.BeginFrame();
    Tick(_replayStep);
    Draw();
    return;
  }
  if (!_options.isCheckRun()) _input.QueueSteering();
  if (_pilot) _pilot->Step(engine::Time::timeAsDouble());
  Tick(deltaSeconds);
  if (_recorder.isRecording()) _recorder.EndFrame(deltaSeconds);
  Draw();
}

void DesktopApp::Tick(double deltaSeconds) {
  // The World's snapshot stage, made on the first tick of each scene (a
  // reload brings a new one), writes the snapshot as the tick's last step.
  _frame = &_scene->world().Get<engine::FrameSnapshotStage>().snapshot();
  _scene->Tick(deltaSeconds);
}

void DesktopApp::Draw() {
  if (_frame == nullptr) return;
  _renderer.Draw(*_frame, _pixelWidth, _pixelHeight);
  _canvas.Draw(*_frame, _pixelWidth, _pixelHeight);
  const bool firstFrame = _stats.firstFrameMs < 0.0;
  // Check runs and the first frame wait for the GPU, so their times are
  // honest; so does every offscreen frame, whose swap waits for nothing:
  // without it frames only pile up in the driver's queue, and its memory.
  if (_options.isCheckRun() || _offscreen || firstFrame) glFinish();
  const double now = engine::Time::realtimeSinceStartup() * 1000.0;
  if (firstFrame) _stats.firstFrameMs = now;
  if (_stats.interactiveMs < 0.0 && _progress.warmUpFinished()) _stats.interactiveMs = now;
}

void DesktopApp::Pace(double frameStartSeconds) const {
  const int target = engine::Time::targetFrameRate();
  if (target <= 0) return;
  SleepUntil(frameStartSeconds + 1.0 / target);
}

bool DesktopApp::SaveScreenshot() {
  engine::gles::FrameCapture capture;
  if (!capture.Read(_pixelWidth, _pixelHeight)) return false;
  // Opaque pixels: the window shows no alpha, an image viewer would.
  for (size_t i = 3; i < capture.rgba.size(); i += 4) capture.rgba[i] = 255;
  std::string error;
  if (!OrvikCli::WritePngFile(_options.screenshotFile, capture.width, capture.height, 4, capture.rgba.data(), error)) {
    std::cerr << "orvik: could not write the screenshot " << _options.screenshotFile << ": " << error << "\n";
    return false;
  }
  std::cerr << "orvik: wrote " << _options.screenshotFile << " (" << capture.width << "x" << capture.height
            << " after " << engine::Time::timeAsDouble() << " s of game time)\n";
  return true;
}

void DesktopApp::ReloadWhenChanged() {
  if (_watch->Changed(WallSeconds())) _reloadWaiting = true;
  if (!_reloadWaiting || !_progress.onMenu()) return;
  _reloadWaiting = false;
  std::string error;
  const engine::Scene* before = _scene;
  const LiveContent::Reload reload = _content->ReloadValues(error);
  // The reader has logged a refused edit's error line; the banner shows it.
  std::cerr << (reload == LiveContent::Reload::Applied ? "orvik: content reloaded\n"
                                                        : "orvik: the edit is refused; the game keeps its last good values\n");
  _scene = _content->scene();
  if (_scene == before) return;
  // A new scene: its events counted afresh, the pilot back at the menu.
  _progress.Connect();
  if (_pilot) _pilot.emplace(_progress, _bot ? &*_bot : nullptr);
  Tick(kCheckFrameSeconds);
}

bool DesktopApp::CheckRunDone(double workMs) {
  if (_options.replays()) {
    if (!_playback.finished()) return false;
    _replayCode = _playback.Finish(std::cout, std::cerr, "orvik");
    return true;
  }
  if (_options.reportsFrames()) {
    if (!_pilot->inBattle()) {
      if (engine::Time::frameCount() > kMaxFramesBeforeBattle && _stats.frameCount() == 0) {
        std::cerr << "orvik: no battle started within " << kMaxFramesBeforeBattle << " frames\n";
        _failed = true;
        return true;
      }
      return false;
    }
    _stats.AddFrame(workMs);
    if (_stats.frameCount() < _options.frameReportFrames) return false;
    if (_options.takesScreenshot() && !SaveScreenshot()) _failed = true;
    std::cout << _stats.ToJson(_pixelWidth, _pixelHeight) << std::endl;
    return true;
  }
  if (engine::Time::timeAsDouble() + engine::Time::epsilon < _options.afterSeconds) return false;
  if (_options.takesScreenshot() && !SaveScreenshot()) _failed = true;
  if (_recorder.isRecording() && !FinishRecording()) _failed = true;
  return true;
}

int DesktopApp::Run() {
  if (!Start()) return _failed ? 2 : 1;
  const bool check = _options.isCheckRun();
  // The frame the loading thread ran, drawn (a replay runs its first in the loop).
  if (!_options.replays()) {
    Draw();
    _window.Present();
  }
  // A replay someone watches keeps the recording's rhythm; offscreen it runs flat out.
  const bool watchedReplay = _options.replays() && !_offscreen;
  // The display's refresh paces a player's frames when it is on and not
  // faster than the game's target (a 120 Hz screen would double the rate);
  // an unknown rate is taken to be the usual 60 Hz.
  const int target = engine::Time::targetFrameRate();
  const int refresh = _window.refreshRate();
  const bool displayPaces = _window.vsyncOn() && (target <= 0 || refresh <= 0 || refresh <= target + 5);
  double last = WallSeconds();
  // A quit signal ends the loop as closing the window does.
  while (!QuitSignals::requested() && PumpEvents()) {
    if (_pause.paused()) {
      // Time stops: no frame runs and the gap is not fed to the clock.
      SDL_WaitEventTimeout(nullptr, 100);
      last = WallSeconds();
      continue;
    }
    const double frameStart = WallSeconds();
    const double delta = check ? kCheckFrameSeconds : frameStart - last;
    last = frameStart;
    RunFrame(delta);
    if (_watch) ReloadWhenChanged();
    if (check) {
      const double workMs = (WallSeconds() - frameStart) * 1000.0;
      if (CheckRunDone(workMs)) break;
    }
    _window.Present();
    // The frame report keeps the game's real rhythm; screenshots need none.
    if ((!check && !displayPaces) || _options.reportsFrames()) Pace(frameStart);
    if (watchedReplay) SleepUntil(frameStart + _replayStep);
  }
  // The window closed while recording: what was played is kept.
  if (_recorder.isRecording() && !FinishRecording()) _failed = true;
  if (_options.replays()) {
    if (!_playback.finished()) {
      std::cerr << "orvik: the replay was stopped after " << _playback.frame() << " of "
                << _playback.replay().frames.size() << " frames\n";
      return 1;
    }
    return _failed ? 1 : _replayCode;
  }
  return _failed ? 1 : 0;
}

}  // namespace OrvikDesktop
