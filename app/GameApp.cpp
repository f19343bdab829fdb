#include "GameApp.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Game.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPrefsStore.h"
#endif
#include "scene/MainScene.h"
#include "services/BVBehaviour.h"
#include "services/BVConfig.h"
#include "services/I18nAssets.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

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
#ifdef __EMSCRIPTEN__
        // The browser keeps the save; the store logs it when it cannot.
        engine::PlayerPrefs::Use(platform::WebPrefsStore::Open());
#else
        const std::filesystem::path file = engine::DataFolder::PrefsFile(_options.dataDir);
        if (file.empty() || !engine::PlayerPrefs::OpenFile(file)) {
            engine::Debug::LogError("[App] no place for the save: progress is kept in memory only");
            engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        }
#endif
    }
    const std::uint64_t seed =
        _options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    _engine = std::make_unique<engine::Engine>(&_platform);
    RegisterConfiguration();
    Brevane::GameUtils::I18nAssets::RegisterFolder(AssetsFolder());
    Brevane::MainScene::RegisterResources();
    Brevane::MainScene::Build(_engine->scene());
}

std::filesystem::path GameApp::AssetsFolder()
{
    if (const char* dir = std::getenv("RINGBURST_ASSETS")) {
        return dir;
    }
    return RINGBURST_ASSETS_DIR;
}

void GameApp::RegisterConfiguration()
{
    const std::filesystem::path file =
        _options.configPath.empty() ? AssetsFolder() / "BVConfigData.json" : _options.configPath;
    std::ifstream in(file, std::ios::binary);
    if (!in && _options.configPatch.empty()) {
        Brevane::GameUtils::BVConfig::LogWarning(" cannot read " + file.string() + ": built-in defaults are used");
        engine::Resources::Unregister("BVConfigData");
        return;
    }
    std::string text = "{}";
    if (in) {
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    } else {
        Brevane::GameUtils::BVConfig::LogWarning(" cannot read " + file.string() + ": built-in defaults are used");
    }
    if (!_options.configPatch.empty()) {
        // A file that does not parse stays as it is, so that the configuration reports it.
        nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
        const nlohmann::json patch = nlohmann::json::parse(_options.configPatch, nullptr, false);
        assert(!patch.is_discarded() && "the configuration patch must be JSON");
        if (!config.is_discarded() && !patch.is_discarded()) {
            config.merge_patch(patch);
            text = config.dump();
        }
    }
    engine::Resources::Register(
        "BVConfigData", std::make_shared<engine::TextAsset>(engine::TextAsset{"BVConfigData", std::move(text)}));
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
