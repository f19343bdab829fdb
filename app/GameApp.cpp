#include "GameApp.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Game.h"
#include "scene/MainScene.h"
#include "services/BVBehaviour.h"

#include <chrono>

GameApp::GameApp(engine::Platform& platform, Options options) : _platform(platform), _options(std::move(options)) {}

GameApp::~GameApp() { Stop(); }

void GameApp::Start()
{
    if (_engine) {
        return;
    }
    if (_options.memoryStore) {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    } else {
        const std::filesystem::path file = engine::DataFolder::PrefsFile(_options.dataDir);
        if (file.empty() || !engine::PlayerPrefs::OpenFile(file)) {
            engine::Debug::LogError("[App] no place for the save: progress is kept in memory only");
            engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        }
    }
    const std::uint64_t seed =
        _options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    _engine = std::make_unique<engine::Engine>(&_platform);
    Brevane::MainScene::RegisterResources();
    Brevane::MainScene::Build(_engine->scene());
}

void GameApp::Stop()
{
    if (!_engine) {
        return;
    }
    _engine->ApplicationQuit();
    _engine.reset();
    engine::PlayerPrefs::Save();
}

void GameApp::Restart()
{
    Stop();
    Start();
}

Brevane::Game* GameApp::game() const { return _engine ? Brevane::BVBehaviour::GAME.get() : nullptr; }
