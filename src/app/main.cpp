// Entry point of the game: the start-up scene, which hands over to the
// player's level, in a window when there is a display, else headless for a
// number of frames, optionally writing the last frame to a PNG. --demo shows
// the demonstration board of every piece instead. --record plays one level
// from a seed and writes its input to a file; --replay plays such a file
// headless and prints the game's end digest. --clock starts the game's
// clock at another moment, so a developer sees a timed event out of season.
// --editor opens the level editor on its desktop canvas instead of the
// start-up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AppSetUp.h"
#include "app/DemoScene.h"
#include "app/FirstLoadScene.h"
#include "app/GameDigest.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/InputReplay.h"
#include "app/LevelBot.h"
#include "ui/SceneLobby.h"
#include "ui/SceneMapTool.h"
#include "app/SceneLevelTestToolStart.h"
#include "data/DateTimeText.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SdlAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/Time.h"
#include "engine/WindowBackend.h"
#include "foundation/GlobalSetting.h"
#include "platform/LocalAdNetworkSdk.h"
#include "ui/PopupManager.h"
#include "ui/PopupType.h"
#include "ui/SceneControlManager.h"
#include "platform/SocialSdk.h"

namespace {

constexpr const char* kAppEventLog = "app_events.jsonl";

void Usage() {
  std::puts("usage: game [--headless] [--window WxH] [--frames N] [--png PATH] [--moves N] [--demo] [--draw-fps N] [--clock T]\n"
            "       game --editor [--headless] [--frames N] [--png PATH]\n"
            "       game --record FILE --level N [--seed S] [--moves N] [--headless] [--frames N]\n"
            "       game --replay FILE [--png PATH]\n"
            "  --headless   run without a window (also when there is no display)\n"
            "  --window WxH headless: stand for a window of W by H pixels (default 720x1280)\n"
            "  --frames N   stop after N frames (headless default 50)\n"
            "  --png PATH   headless: write the last frame to PATH as a PNG\n"
            "  --moves N    a bot plays the first legal move, N times\n"
            "  --demo       show the demonstration board of every piece\n"
            "  --editor     open the level editor (it loads the levels from the game server)\n"
            "  --draw-fps N window: draw at most N frames a second (the game still runs in real time)\n"
            "  --record F   play level N from seed S (default 1), writing its input to F\n"
            "               (with --moves the bot drags like a person)\n"
            "  --replay F   play a recorded file headless, in the window size it was recorded in;\n"
            "               prints the end digest, or says why\n"
            "               a file of another build or other tables cannot be played and fails\n"
            "  --clock T    start the clock at the UTC moment T (e.g. 2026-10-25T12:00:00Z); it runs on\n"
            "  --popup KIND a developer's look at a popup kind (PopupPeriodEventChristmasPack): it opens\n"
            "               once the lobby is up and shows no other popup");
}

// Opens the popup kind once the lobby is up with nothing over it, then goes.
class OpenPopupInLobby : public engine::Component {
 public:
  PopupType kind = PopupType::PopupNone;
  void Update() override {
    if (SceneControlManager::CurrentSceneType != SceneType::Lobby || SceneControlManager::IsLoadingScene ||
        PopupManager::AnyOpen())
      return;
    PopupManager::Instance()->Open(kind);
    engine::GameObject::Destroy(gameObject());
  }
};

std::optional<PopupType> PopupKindNamed(const std::string& name) {
  for (int k = -1; k < 200; ++k)
    if (PopupTypeName(static_cast<PopupType>(k)) == name) return static_cast<PopupType>(k);
  return std::nullopt;
}

// The clock runs from `moment` (UTC, a trailing "Z" allowed) on.
bool ShiftClockTo(std::string moment) {
  if (!moment.empty() && (moment.back() == 'Z' || moment.back() == 'z')) moment.pop_back();
  const std::optional<engine::DateTime> at = DateTimeText::Parse(moment, engine::DateTimeKind::Utc);
  if (!at) {
    std::fprintf(stderr, "--clock: %s is no moment of the form 2026-10-25T12:00:00Z\n", moment.c_str());
    return false;
  }
  engine::Clock::SetShift(at->SecondsSince(engine::Clock::UtcNow()));
  std::printf("clock shifted: the game stands at %sZ\n", DateTimeText::Format(engine::Clock::UtcNow()).c_str());
  return true;
}

bool WritePng(engine::HeadlessBackend& backend, const std::string& png) {
  if (backend.RenderToPng(png, engine::Screen::Width(), engine::Screen::Height())) return true;
  std::fprintf(stderr, "could not write %s\n", png.c_str());
  return false;
}

// A level played from its seed starts as on a fresh install, in a data
// folder of the run's own, offline, from the packed tables: nothing of the
// player's profile changes the game.
std::filesystem::path PrepareLevelRun() {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("game-level-run-" + std::to_string(stamp));
  std::filesystem::create_directories(data);
  engine::DataFolder::SetPath(data.string());
  GameWiring::InstallOffline();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  return data;
}

int RunReplay(const std::string& file, const std::string& png) {
  InputReplay replay;
  std::string error;
  if (!InputReplay::Load(file, replay, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path data = PrepareLevelRun();
  // Headless, in the window the recording was made in (its picture too).
  if (replay.windowWidth > 0) engine::Screen::SetSize(replay.windowWidth, replay.windowHeight);
  engine::HeadlessBackend backend;
  uint64_t digest = 0;
  const bool played = replay.Play(digest, error);
  const bool drawn = !played || png.empty() || WritePng(backend, png);
  std::filesystem::remove_all(data);
  if (!played) {
    std::fprintf(stderr, "%s cannot be replayed: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::printf("digest %s after %lld frames\n", GameDigest::Hex(digest).c_str(), static_cast<long long>(replay.frames));
  return drawn ? 0 : 1;
}

int RunHeadless(int frames, const std::string& png) {
  engine::HeadlessBackend backend;
  backend.StepFrames(frames);
  if (!png.empty()) {
    if (!WritePng(backend, png)) return 1;
    std::printf("%s\n", png.c_str());
    return 0;
  }
  std::printf("Ran %lld headless frames (%.2f s).\n", static_cast<long long>(engine::Time::FrameCount()),
              engine::Time::UnscaledTime());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppSetUp::SetUpProcess();
  int frames = -1;
  int windowWidth = 0, windowHeight = 0;
  bool headless = false;
  bool demo = false;
  bool editor = false;
  int moves = 0;
  int drawFps = 0;
  std::string png, record, replay;
  std::optional<PopupType> popupKind;
  int level = 0;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--window" && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &windowWidth, &windowHeight) == 2 && windowWidth > 0 &&
               windowHeight > 0) {
      ++i;
    } else if (arg == "--moves" && i + 1 < argc) {
      moves = std::atoi(argv[++i]);
    } else if (arg == "--record" && i + 1 < argc) {
      record = argv[++i];
    } else if (arg == "--replay" && i + 1 < argc) {
      replay = argv[++i];
    } else if (arg == "--level" && i + 1 < argc) {
      level = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--draw-fps" && i + 1 < argc) {
      drawFps = std::atoi(argv[++i]);
    } else if (arg == "--clock" && i + 1 < argc) {
      if (!ShiftClockTo(argv[++i])) return 2;
    } else if (arg == "--popup" && i + 1 < argc) {
      popupKind = PopupKindNamed(argv[++i]);
      if (!popupKind) {
        std::fprintf(stderr, "--popup: no popup kind %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--demo") {
      demo = true;
    } else if (arg == "--editor") {
      editor = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
      Usage();
      return 2;
    }
  }
  engine::Time::SetTargetFrameRate(60);
  DemoScene::Register();
  GameWiring::Install();
  FirstLoadScene::Register();
  GameScene::Register();
  SceneLobby::Register();
  SceneLevelTestToolStart::Register();
  SceneMapTool::Register();
  if (!replay.empty()) return RunReplay(replay, png);
  // The game sees the reference canvas whatever the window; this only moves
  // where it is drawn and where the pointer's pixels fall on it.
  if (windowWidth > 0) engine::Screen::SetSize(windowWidth, windowHeight);
  if (!record.empty() && level <= 0) {
    std::fprintf(stderr, "--record needs --level N\n");
    return 2;
  }
  std::filesystem::path recordData;
  if (!record.empty()) recordData = PrepareLevelRun();
  // What analytics would send, one JSON line an event, for a developer to read.
  platform::SocialSdk::SetLogFile(engine::DataFolder::Path() / kAppEventLog);
  if (!record.empty()) {
    engine::Input::StartRecording();
    InputReplay::StartLevel(level, seed);
  } else if (editor) {
    // The editor build's first scene: the lasting managers, then the editor
    // on its desktop canvas, which the window opens in the shape of.
    AppSetUp::MakeLasting();
    engine::Screen::SetCanvasSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    if (windowWidth == 0) engine::Screen::SetSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    engine::SceneManager::Load(SceneMapTool::kName);
  } else {
    engine::SceneManager::Load(demo ? DemoScene::kName : FirstLoadScene::kName);
  }
  if (popupKind)
    engine::GameObject::CreateIn("OpenPopupInLobby", engine::SceneManager::Persistent())
        ->AddComponent<OpenPopupInLobby>()
        ->kind = *popupKind;
  LevelBot* player = nullptr;
  if (moves > 0) {
    engine::GameObject* bot = engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent());
    player = bot->AddComponent<LevelBot>();
    player->maxMoves = moves;
    if (!record.empty()) {
      // Its moves go through the input, so that the recording has them.
      player->byPointer = true;
      player->SeedTieBreaks(seed);
    }
  }
  // Writes the recording once the run ends.
  const auto finish = [&](int status) {
    if (record.empty()) return status;
    const InputReplay made =
        InputReplay::Made(level, seed, engine::Time::FrameCount(), engine::Input::StopRecording());
    std::filesystem::remove_all(recordData);
    if (!made.Save(record)) {
      std::fprintf(stderr, "could not write %s\n", record.c_str());
      return 1;
    }
    std::printf("recorded %zu events in %lld frames to %s, digest %s\n", made.events.size(),
                static_cast<long long>(made.frames), record.c_str(), GameDigest::Hex(GameDigest::State()).c_str());
    return status;
  };

  if (!png.empty()) headless = true;
  engine::WindowBackend window;
  const bool windowed =
      !headless && engine::WindowBackend::DisplayAvailable() && window.Open(GlobalSetting::kProductName);
  // A recording's layouts keep the shape of the window it starts in, which its file names.
  if (!record.empty()) engine::Screen::HoldLayoutSize(engine::Screen::Width(), engine::Screen::Height());
  if (player != nullptr && windowed && record.empty()) {
    // In a window the bot plays as a person would, level after level.
    player->byPointer = true;
    player->playOn = true;
  }
  // A person in the window watches the stand-in adverts; the bot would only
  // be stopped by them, and headless runs have them answer at once.
  if (windowed && player == nullptr) platform::LocalAdNetworkSdk::ShowPanels(true);
  if (!windowed) {
    engine::Time::SetTargetFrameRate(50);
    return finish(RunHeadless(frames >= 0 ? frames : 50, png));
  }
  // A window has a listener: the clips sound through the mixer (silent on
  // its dummy driver when the machine has no audio device).
  engine::SoundManager::SetBackend(std::make_unique<engine::SdlAudioBackend>());
  // The game steps at its fixed rate, whatever the display's, so a play is
  // the same as headless: game time follows the wall clock in fixed ticks
  // (input, play), drawn once per turn; ticks that fell behind a slow
  // drawing run undrawn, and past the catch-up cap game time slips.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto wall = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // Escape is the back key: the game's to answer, not a way out.
  const auto over = [&window] { return window.CloseRequested() || engine::Engine::QuitRequested(); };
  engine::FrameLoop loop(engine::Time::FixedStep(), 0,
                         {.maxCatchUpTicks = 25, .drawInterval = drawFps > 0 ? 1.0 / drawFps : 0, .stop = over});
  while (frames < 0 || loop.Ticks() < frames) {
    loop.RunDue(wall(), frames < 0 ? std::numeric_limits<int64_t>::max() : frames - loop.Ticks());
    if (over()) break;
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(loop.NextDue())));
  }
  std::printf("%.2f s of game time in %.2f s, %lld frames drawn (%lld rendered, renderer %s), %lld ticks dropped\n",
              static_cast<double>(loop.Ticks()) * engine::Time::FixedStep(), wall(),
              static_cast<long long>(loop.Draws()), static_cast<long long>(window.Renders()),
              window.RendererName().c_str(), static_cast<long long>(loop.Slipped()));
  engine::Engine::SendApplicationQuit();  // once, whichever way the run ended
  engine::SoundManager::SetBackend(nullptr);  // the mixer closes before the window
  window.Close();
  return finish(0);
}
