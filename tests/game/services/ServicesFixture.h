#pragma once

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/analytics/ABTestingManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RequestManager.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace services_test {

using namespace Brevane::GameUtils;

/// Builds a hub as a scene would hold it, under the current engine: the hub on a root object,
/// each manager on a child. The hub wakes up, and its managers after it, as the root joins.
inline BVManager* BuildHub(const BVConfig& config)
{
    auto root = std::make_unique<engine::GameObject>("BVManager");
    auto* hub = root->AddComponent<BVManager>();
    hub->bvConfig = std::make_shared<const BVConfig>(config);
    root->CreateChild("Data")->AddComponent<BVDataManager>();
    root->CreateChild("ABTesting")->AddComponent<ABTestingManager>();
    root->CreateChild("Analytics")->AddComponent<AnalyticsManager>();
    root->CreateChild("Requests")->AddComponent<RequestManager>();
    engine::Engine::Current().scene().AddRoot(std::move(root));
    return hub;
}

/// A headless engine over an empty in-memory preference store, with the log kept off the
/// terminal (tests read it through `engine::LogCapture`).
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest()
    {
        engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPrefsStore>());
        engine::Debug::SetStderr(false);
    }
    ~ServicesTest() override { engine::Debug::SetStderr(true); }

    /// Runs 1/60 s frames, a millisecond of real time apart, until `done` holds or `limit` of
    /// real time has passed; returns whether `done` held.
    template <class Done>
    bool FramesUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    platform::HeadlessPlatform platform;
    engine::Engine engine{&platform};
};

} // namespace services_test
