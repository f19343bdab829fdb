#include "GameApp.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Game.h"
#include "progress/SaveBackup.h"
#include "scene/MainScene.h"
#include "services/BVBehaviour.h"
#include "services/BVConfig.h"
#include "services/I18nAssets.h"
#include "ui/PauseController.h"
#include "ui/PopupSetting.h"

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
    RegisterConfiguration();
    Brevane::GameUtils::I18nAssets::RegisterFolder(AssetsFolder());
    Brevane::MainScene::RegisterResources();
    Brevane::MainScene::Build(_engine->scene());
    WireBackups();
}

void GameApp::TogglePause()
{
    engine::GameObject* root = _engine ? _engine->scene().Find("PauseLayer") : nullptr;
    if (auto* pause = root != nullptr ? root->GetComponent<Brevane::PauseController>() : nullptr) {
        pause->Toggle();
    }
}

void GameApp::WireBackups()
{
    if (_options.memoryStore) {
        return;
    }
    const std::filesystem::path folder =
        engine::DataFolder::Resolve(_options.dataDir, engine::DataFolder::Environment::OfProcess());
    engine::GameObject* root = _engine->scene().Find("PopupSetting");
    auto* setting = root != nullptr ? root->GetComponent<Brevane::PopupSetting>() : nullptr;
    if (folder.empty() || setting == nullptr) {
        return;
    }
    const std::filesystem::path file = folder / BACKUP_FILE;
    const auto report = [](const Brevane::SaveBackup::Result& result) {
        if (result.ok) {
            engine::Debug::Log("[App] " + result.message);
        } else {
            engine::Debug::LogWarning("[App] " + result.message);
        }
        return result.ok;
    };
    setting->onExportSave = [file, report] {
        return report(Brevane::SaveBackup::ExportToFile(engine::PlayerPrefs::store(), file));
    };
    setting->onImportSave = [file, report] {
        return report(Brevane::SaveBackup::ImportFromFile(engine::PlayerPrefs::store(), file));
    };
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
