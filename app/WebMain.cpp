// ringburst in a browser. The page (boot.js) has read the save, holds the game's lock for this
// browser and keeps the site's configuration patch for the game to take; the browser owns the
// main loop: one engine frame per animation frame, fewer while nothing on screen changes.
#include "GameApp.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "field/Block.h"
#include "field/Game.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebVibrator.h"
#include "progress/NumberFormats.h"
#include "progress/SaveBackup.h"
#include "services/hub/BVBehaviour.h"
#include "services/hub/BVManager.h"
#include "services/sound/VibrationManager.h"
#include "services/sound/VibratorHaptics.h"
#include "ui/PopupSetting.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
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
    // The page waits for a drawn frame: the next animation frame runs even while idle.
    bool frameWanted = false;
    /// Set by the page's benchmark: no block's health runs out, so the field stays full.
    bool holdField = false;
};

// Lives for the page's lifetime: the browser's loop outlives main().
WebGame* g_game = nullptr;

// The backup file the player keeps: downloaded by the export, chosen by the import.
constexpr const char* BACKUP_FILE = "ringburst-backup.json";

// The import waiting for the player's file.
std::function<void(const Brevane::SaveBackup::Result&)> g_importDone;

// clang-format off
EM_JS(void, ringburst_frame_done, (double milliseconds, int drawn), {
    if (Module.onFrameDone) {
        Module.onFrameDone(milliseconds, drawn !== 0);
    }
});
// The site's settings as the page read them (boot.js), copied to the heap: they may be far
// larger than the stack that a program argument is copied to.
EM_JS(char*, ringburst_site_settings, (), {
    return stringToNewUTF8(Module.ringburstSettings || "");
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
// Asks for a file; hands its bytes (copied to the heap, which ringburst_import_save frees) to
// ringburst_import_save, null when it could not be read or is larger than `maxBytes`, or nothing
// when none is chosen.
EM_JS(void, ringburst_pick_backup, (double maxBytes), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.onchange = async () => {
        const file = input.files && input.files[0];
        if (!file) {
            return;
        }
        // The file's bytes as they are, as the desktop reads them: a byte order mark, a NUL and
        // what follows it reach the import, which decides on them the same way.
        let bytes = null;
        if (file.size > maxBytes) {
            console.warn("[App] the backup file is " + file.size + " bytes, more than any save (" + maxBytes +
                         "): it is not read");
        } else {
            try {
                bytes = new Uint8Array(await file.arrayBuffer());
            } catch (e) {
                console.warn("[App] the backup file could not be read: " + e);
            }
        }
        if (bytes === null) {
            Module._ringburst_import_save(0, 0);
            return;
        }
        const at = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, at);
        Module._ringburst_import_save(at, bytes.length);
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
    setting->onImportSave = [](std::function<void(const Brevane::SaveBackup::Result&)> done) {
        g_importDone = std::move(done);
        ringburst_pick_backup(static_cast<double>(Brevane::SaveBackup::MAX_BYTES));
    };
}

// Health that no hit uses up, as the native benchmark of the full field gives its blocks.
constexpr std::uint64_t UNBREAKABLE = std::numeric_limits<std::uint64_t>::max() / 2;

// Between frames, outside the measured time: every block still standing is given a health no
// hit uses up (a block laid this frame gets its own health when it starts, and this one after).
void HoldField()
{
    const Brevane::Game* game = Brevane::BVBehaviour::GAME.get();
    if (game == nullptr) {
        return;
    }
    game->ForEachBlock([](Brevane::Block* block) {
        if (block->health() != 0) {
            block->SetHealth(UNBREAKABLE);
        }
    });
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
    // While nothing on screen changes, a frame every idle period is enough (timers still run and
    // show); an event waiting (a touch, a key) runs the frame at once.
    const platform::SdlFrontEnd& window = *g_game->window;
    if (window.idle() && !g_game->frameWanted &&
        start - g_game->lastFrameMs < platform::SdlFrontEnd::IDLE_FRAME_SECONDS * 1000 &&
        !platform::SdlFrontEnd::HasPendingEvents()) {
        return;
    }
    g_game->frameWanted = false;
    const double seconds = std::clamp((start - g_game->lastFrameMs) / 1000.0, 0.0, LONGEST_FRAME_SECONDS);
    g_game->lastFrameMs = start;
    g_game->window->RunFrame(static_cast<float>(seconds));
    ringburst_frame_done(emscripten_get_now() - start, g_game->window->lastFrameDrawn() ? 1 : 0);
    if (g_game->holdField) {
        HoldField();
    }
}

// Hidden is what a phone does to an app sent to the background: the app pauses (the session
// ends and is posted) and the pause commits the save's changes once, which hands them to the
// page's storage in one transaction; shown again, it resumes.
EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*user*/)
{
    g_game->window->SetPaused(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

/// Opens the sound; the page calls it from its first touch or click, since browsers start audio
/// only on a gesture. Whether the sound is on.
extern "C" EMSCRIPTEN_KEEPALIVE int ringburst_open_audio() { return g_game->window->OpenAudio() ? 1 : 0; }

/// The page wants the next frame's picture: that frame is drawn, and runs at once, even while
/// nothing on screen changes.
extern "C" EMSCRIPTEN_KEEPALIVE void ringburst_request_redraw()
{
    if (g_game != nullptr && g_game->window != nullptr) {
        g_game->window->RequestRedraw();
        g_game->frameWanted = true;
    }
}

/// The page's benchmark of the full field: with `hold` set, no block breaks from then on.
extern "C" EMSCRIPTEN_KEEPALIVE void ringburst_hold_field(int hold) { g_game->holdField = hold != 0; }

/// What the last frame held and drew, for the page's benchmark: blocks, balls, items drawn,
/// geometry calls, texts rendered, textures uploaded.
extern "C" EMSCRIPTEN_KEEPALIVE const int* ringburst_frame_counts()
{
    static int counts[6];
    const platform::DrawStats& stats = g_game->window->lastFrameStats();
    const Brevane::Game* game = Brevane::BVBehaviour::GAME.get();
    counts[0] = game != nullptr ? game->GetNbBLocks() : 0;
    counts[1] = game != nullptr ? static_cast<int>(game->GetBalls().size()) : 0;
    counts[2] = stats.itemsDrawn;
    counts[3] = stats.geometryCalls;
    counts[4] = stats.textRenders;
    counts[5] = stats.textureUploads;
    return counts;
}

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

/// The `size` bytes of the backup file the player chose, on the heap and freed here (null when it
/// could not be read): imported in one transaction, or refused with the save untouched.
extern "C" EMSCRIPTEN_KEEPALIVE void ringburst_import_save(char* text, std::size_t size)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    Brevane::SaveBackup::Result result;
    if (text != nullptr) {
        result = Brevane::SaveBackup::Import(engine::PlayerPrefs::store(), std::string_view(text, size));
    } else {
        result.message = "the backup file could not be read";
    }
    if (result.ok) {
        engine::Debug::Log("[App] " + result.message);
    } else {
        engine::Debug::LogWarning("[App] " + result.message);
    }
    if (std::function<void(const Brevane::SaveBackup::Result&)> done = std::exchange(g_importDone, nullptr)) {
        done(result);
    }
}

int main()
{
    g_game = new WebGame;
    GameApp::Options options;
    char* settings = ringburst_site_settings();
    options.configPatch = settings;
    std::free(settings);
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
