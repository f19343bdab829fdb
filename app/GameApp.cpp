#include "GameApp.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "field/Game.h"
#include "progress/SaveBackup.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPrefsStore.h"
#endif
#include "scene/MainScene.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/hub/BVBehaviour.h"
#include "services/i18n/I18nAssets.h"
#include "services/stores/BVConfig.h"
#include "ui/PauseController.h"
#include "ui/PopupSetting.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

GameApp::GameApp(engine::Platform& platform, Options options) : _platform(platform), _options(std::move(options)) {}

GameApp::~GameApp() { Stop(); }

bool GameApp::Start()
{
    if (_engine) {
        return true;
    }
    if (_options.memoryStore) {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
    } else {
#ifdef __EMSCRIPTEN__
        // The browser keeps the save; the store logs it when it cannot.
        engine::PlayerPrefs::Use(platform::WebPrefsStore::Open());
#else
        const std::filesystem::path file = engine::DataFolder::PrefsFile(_options.dataDir);
        if (!file.empty() && !LockSave(file.parent_path())) {
            return false;
        }
        if (file.empty()) {
            engine::Debug::LogError("[App] no place for the save: progress is kept in memory only");
            engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        } else {
            // A save that cannot be written now (a read-only folder, a full disk) is still read:
            // the store plays on from memory, keeps every stored answer and retries its writes.
            engine::PlayerPrefs::OpenFile(file);
        }
#endif
    }
    const std::uint64_t seed =
        _options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    Brevane::GameUtils::AnalyticsManager::SEND_REPORTS = _options.playerSessions;
    _engine = std::make_unique<engine::Engine>(&_platform);
    RegisterConfiguration();
    Brevane::GameUtils::I18nAssets::RegisterFolder(AssetsFolder());
    Brevane::MainScene::RegisterResources();
    Brevane::MainScene::Build(_engine->scene());
    WireBackups();
    return true;
}

bool GameApp::LockSave(const std::filesystem::path& folder)
{
#ifdef __EMSCRIPTEN__
    (void)folder;
#else
    // Held from the first run to the end of this app (a restart keeps it), so that no other game
    // or save command writes this save in between.
    if (_lock && _lock->state() == engine::DataFolderLock::State::Held) {
        return true;
    }
    _lock = std::make_unique<engine::DataFolderLock>(folder);
    switch (_lock->state()) {
    case engine::DataFolderLock::State::Held:
        break;
    case engine::DataFolderLock::State::InUse:
        engine::Debug::LogError("[App] the save in " + folder.string() +
                                " is in use by another game; close that one first");
        _lock.reset();
        return false;
    case engine::DataFolderLock::State::Unavailable:
        engine::Debug::LogWarning("[App] " + _lock->error() + ": other games are not kept off this save");
        break;
    }
#endif
    return true;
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
        if (result.outcome == Brevane::SaveBackup::Result::Outcome::Done) {
            engine::Debug::Log("[App] " + result.message);
        } else {
            engine::Debug::LogWarning("[App] " + result.message);
        }
        return result;
    };
    setting->exportedTo = file.string();
    setting->onExportSave = [file, report] {
        return report(Brevane::SaveBackup::ExportToFile(engine::PlayerPrefs::store(), file)).ok;
    };
    setting->onImportSave = [file, report](const std::function<void(const Brevane::SaveBackup::Result&)>& done) {
        done(report(Brevane::SaveBackup::ImportFromFile(engine::PlayerPrefs::store(), file)));
    };
}

std::filesystem::path GameApp::AssetsFolder()
{
#ifdef RINGBURST_ASSETS_DIR
    // A build whose content sits at a fixed place of its own file system: the browser build's
    // preloaded files.
    return RINGBURST_ASSETS_DIR;
#else
    if (const char* dir = std::getenv("RINGBURST_ASSETS"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path folder = error ? std::filesystem::path() : AssetsFolderFor(binary.parent_path());
    if (folder.empty()) {
        engine::Debug::LogError("[App] no assets folder beside " + binary.string() +
                                " (../share/ringburst) nor in a source tree above it; set RINGBURST_ASSETS");
    }
    return folder;
#endif
}

std::filesystem::path GameApp::AssetsFolderFor(const std::filesystem::path& binaryFolder)
{
    // A folder counts only if it holds the configuration: an unrelated "assets" folder above a
    // build is not taken for the game's.
    const auto holdsAssets = [](const std::filesystem::path& folder) {
        std::error_code error;
        return std::filesystem::is_regular_file(folder / "BVConfigData.json", error);
    };
    if (binaryFolder.empty()) {
        return {};
    }
    // Installed (a package, or the portable tarball unpacked anywhere): bin/ beside share/.
    if (const auto installed = (binaryFolder / ".." / "share" / "ringburst").lexically_normal();
        holdsAssets(installed)) {
        return installed;
    }
    // A development build: the build folder sits inside the source tree.
    for (std::filesystem::path folder = binaryFolder; !folder.empty(); folder = folder.parent_path()) {
        if (holdsAssets(folder / "assets")) {
            return folder / "assets";
        }
        if (folder == folder.root_path()) {
            break;
        }
    }
    return {};
}

std::optional<std::string> GameApp::ReadConfig(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // One byte more than allowed tells a file at the limit from a larger one (or an endless
    // device) without reading on.
    std::string text(MAX_CONFIG_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    if (text.size() > MAX_CONFIG_BYTES) {
        error = file.string() + " is larger than " + std::to_string(MAX_CONFIG_BYTES / 1024) +
                " KiB; a configuration is a few kilobytes";
        return std::nullopt;
    }
    return text;
}

void GameApp::RegisterConfiguration()
{
    const std::filesystem::path file =
        _options.configPath.empty() ? AssetsFolder() / "BVConfigData.json" : _options.configPath;
    std::string error;
    std::optional<std::string> read = ReadConfig(file, error);
    if (!read) {
        Brevane::GameUtils::BVConfig::LogWarning(" " + error + ": built-in defaults are used");
        if (_options.configPatch.empty()) {
            engine::Resources::Unregister("BVConfigData");
            return;
        }
    }
    std::string text = read.value_or("{}");
    if (!_options.configPatch.empty()) {
        // A file that does not parse stays as it is, so that the configuration reports it.
        nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
        nlohmann::json patch;
        try {
            patch = nlohmann::json::parse(_options.configPatch);
        } catch (const nlohmann::json::exception& e) {
            // The site's settings in a browser: said, never silently dropped.
            engine::Debug::LogError(std::string("[App] the settings patched over the configuration cannot be read (") +
                                    e.what() + "); the shipped settings are used");
            patch = nlohmann::json(nlohmann::json::value_t::discarded);
        }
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
