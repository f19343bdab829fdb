// ringburst in a browser. The page (boot.js) has read the save, holds the game's lock for this
// browser and passes the site's configuration patch as the first argument; the browser owns the
// main loop: one engine frame per animation frame.
#include "GameApp.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebVibrator.h"
#include "progress/NumberFormats.h"
#include "progress/SaveBackup.h"
#include "services/hub/BVManager.h"
#include "services/sound/VibrationManager.h"
#include "services/sound/VibratorHaptics.h"
#include "ui/PopupSetting.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr const char* CANVAS = "#canvas";
// A frame after the page was hidden, or a long stall, counts as this long at most, so the field
// does not leap forward.
constexpr double LONGEST_FRAME_SECONDS = 0.1;

struct WebGame {
    platform::WebPlatform platform{GameApp::AssetsFolder()};
    std::unique_ptr<GameApp> app;
    std::unique_ptr<platform::SdlFrontEnd> window;
    double lastFrameMs = 0;
};

// Lives for the page's lifetime: the browser's loop outlives main().
WebGame* g_game = nullptr;

// The backup file the player keeps: downloaded by the export, chosen by the import.
constexpr const char* BACKUP_FILE = "ringburst-backup.json";
// A save is kilobytes; a larger file is not one, and is refused before it is read.
constexpr int MAX_BACKUP_BYTES = 16 * 1024 * 1024;

// The import waiting for the player's file.
std::function<void(bool)> g_importDone;

// clang-format off
EM_JS(void, ringburst_frame_done, (double milliseconds), {
    if (Module.onFrameDone) {
        Module.onFrameDone(milliseconds);
    }
});
EM_JS(int, ringburst_download, (const char* name, const char* text), {
    try {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], { type: "application/json" }));
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        return 1;
    } catch (e) {
        console.warn("[App] the backup could not be downloaded: " + e);
        return 0;
    }
});
// Asks for a file; hands its text to ringburst_import_save, or nothing when none is chosen.
EM_JS(void, ringburst_pick_backup, (int maxBytes), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.onchange = async () => {
        const file = input.files && input.files[0];
        if (!file) {
            return;
        }
        let text = "";
        if (file.size <= maxBytes) {
            try {
                text = await file.text();
            } catch (e) {
                console.warn("[App] the backup file could not be read: " + e);
            }
        }
        Module.ccall("ringburst_import_save", null, ["string"], [text]);
    };
    input.click();
});
// clang-format on

// The settings' backup buttons: a download and a file picker instead of a file beside the save.
void WireBackups(engine::Engine& engine)
{
    engine::GameObject* root = engine.scene().Find("PopupSetting");
    auto* setting = root != nullptr ? root->GetComponent<Brevane::PopupSetting>() : nullptr;
    if (setting == nullptr) {
        return;
    }
    setting->exportedMessage = "The save was downloaded.";
    setting->onExportSave = [] {
        const std::string text = Brevane::SaveBackup::Export(engine::PlayerPrefs::store());
        return ringburst_download(BACKUP_FILE, text.c_str()) != 0;
    };
    setting->onImportSave = [](std::function<void(bool)> done) {
        g_importDone = std::move(done);
        ringburst_pick_backup(MAX_BACKUP_BYTES);
    };
}

// The services' haptics play through the browser's vibration, under the vibration setting and
// its throttle; a browser without one feels nothing.
void WireHaptics()
{
    Brevane::GameUtils::BVManager* hub = Brevane::GameUtils::BVManager::instance.get();
    if (hub != nullptr && hub->vibrationManager() != nullptr) {
        hub->vibrationManager()->haptics =
            std::make_unique<Brevane::GameUtils::VibratorHaptics>(&platform::WebVibrator::Vibrate);
    }
}

void RunFrame()
{
    const double start = emscripten_get_now();
    const double seconds = std::clamp((start - g_game->lastFrameMs) / 1000.0, 0.0, LONGEST_FRAME_SECONDS);
    g_game->lastFrameMs = start;
    g_game->window->RunFrame(static_cast<float>(seconds));
    ringburst_frame_done(emscripten_get_now() - start);
}

// Hidden is what a phone does to an app sent to the background: the app pauses (the session
// ends and is posted) and the save is made durable; shown again, it resumes.
EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*user*/)
{
    g_game->window->SetPaused(event->hidden != 0);
    if (event->hidden != 0) {
        engine::PlayerPrefs::Save();
    }
    return EM_FALSE;
}

} // namespace

/// Opens the sound; the page calls it from its first touch or click, since browsers start audio
/// only on a gesture. Whether the sound is on.
extern "C" EMSCRIPTEN_KEEPALIVE int ringburst_open_audio() { return g_game->window->OpenAudio() ? 1 : 0; }

/// A number as the game writes it in `locale` (a POSIX or BCP 47 name); for the page's checks of
/// the number formats. The browser's locale is used again afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ringburst_format_number(const char* locale, double number,
                                                                    const char* format)
{
    static std::string text;
    Brevane::NumberFormats::SetLocale(locale);
    text = Brevane::NumberFormats::Format(number, format);
    Brevane::NumberFormats::SetLocale("");
    return text.c_str();
}

/// The text of the backup file the player chose (empty when it could not be read): imported in
/// one transaction, or refused with the save untouched.
extern "C" EMSCRIPTEN_KEEPALIVE void ringburst_import_save(const char* text)
{
    const Brevane::SaveBackup::Result result = Brevane::SaveBackup::Import(engine::PlayerPrefs::store(), text);
    if (result.ok) {
        engine::Debug::Log("[App] " + result.message);
    } else {
        engine::Debug::LogWarning("[App] " + result.message);
    }
    if (std::function<void(bool)> done = std::exchange(g_importDone, nullptr)) {
        done(result.ok);
    }
}

int main(int argc, char** argv)
{
    g_game = new WebGame;
    GameApp::Options options;
    options.configPatch = argc > 1 ? argv[1] : "";
    g_game->app = std::make_unique<GameApp>(g_game->platform, options);

    // The page sizes the canvas (the whole viewport, or a portrait box in landscape); the window
    // takes that size and SDL draws it at the device's pixel ratio.
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    engine::Screen::SetSize(static_cast<int>(std::lround(cssWidth * ratio)),
                            static_cast<int>(std::lround(cssHeight * ratio)));
    g_game->app->Start();
    WireBackups(g_game->app->engine());
    WireHaptics();

    g_game->window = std::make_unique<platform::SdlFrontEnd>(g_game->app->engine());
    platform::SdlFrontEnd::Options windowOptions;
    windowOptions.width = std::max(1, static_cast<int>(cssWidth));
    windowOptions.height = std::max(1, static_cast<int>(cssHeight));
    windowOptions.videoDriver = "emscripten";
    // The animation frame is the display's refresh already.
    windowOptions.vsync = false;
    windowOptions.audio = false;
    windowOptions.pauseOnFocusLoss = false;
    if (!g_game->window->Open(windowOptions)) {
        engine::Debug::LogError("[App] the game could not draw in this browser");
        return 1;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    g_game->lastFrameMs = emscripten_get_now();
    emscripten_set_main_loop(RunFrame, 0, 1);
    return 0;
}
