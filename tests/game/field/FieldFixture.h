#pragma once

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/Camera.h"
#include "field/AreaLimit.h"
#include "field/Cam.h"
#include "field/Game.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingMixer.h"
#include "scene/MainScene.h"
#include "services/hub/BVBehaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Brevane::testing {

/// A fresh save, a headless platform and the real main scene, stepped frame by frame.
class FieldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::Random::InitState(1234);
        engine::Screen::SetSize(1080, 1920);
        platform.SetToday({2026, 12, 22});
    }

    void TearDown() override
    {
        engine.reset();
        engine::PlayerPrefs::Use(nullptr);
    }

    /// Builds the scene on the current save and runs its first frame (creation and start).
    void Boot()
    {
        engine = std::make_unique<engine::Engine>(&platform);
        mixer = &platform::RecordingMixer::Install();
        MainScene::RegisterResources();
        MainScene::Build(engine->scene());
        engine->Frame(FRAME);
    }

    /// A stored level of a catalogue row, as the shop would have raised it.
    static void SetRowLevel(const std::string& storedKey, int level)
    {
        engine::PlayerPrefs::SetInt(storedKey + "1", level);
    }

    Game& game() { return *BVBehaviour::GAME; }
    float arenaScale() { return game().areaLimit()->transform().localScale().x; }

    void RunSeconds(float seconds, float frame = FRAME)
    {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine->Frame(frame);
        }
    }

    /// Runs frames until `done` holds or `maxSeconds` of game time passed; returns whether it held.
    template <class F>
    bool RunUntil(F done, float maxSeconds, float frame = FRAME)
    {
        for (float t = 0; t < maxSeconds; t += frame) {
            if (done()) {
                return true;
            }
            engine->Frame(frame);
        }
        return done();
    }

    platform::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    platform::RecordingMixer* mixer = nullptr;
};

} // namespace Brevane::testing
