/*
 * Checks which audio clips give up their samples when unused assets are unloaded. Three clips are
 * registered: one the test also holds, one that just the registry holds, and one built from
 * samples without a loader. Counting loader runs shows whether samples were kept or made again.
 */
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::AudioClip;
using engine::Resources;

// The loader keeps a reference to the counter, so the counter must outlive the clip.
std::shared_ptr<AudioClip> CountingClip(const std::string& name, int& loads)
{
    return std::make_shared<AudioClip>(name, [&loads]() -> std::optional<AudioClip::Data> {
        ++loads;
        return AudioClip::Data{1, 10, std::vector<float>(10, 0.25f)};
    });
}

TEST(ResourcesUnload, FreesOnlyTheSamplesNothingElseHoldsAndTheyComeBackOnTheNextLoad)
{
    int heldLoads = 0;
    int orphanLoads = 0;
    std::shared_ptr<AudioClip> held = CountingClip("held", heldLoads);
    Resources::Register("UnloadTest/held", held);
    Resources::Register("UnloadTest/orphan", CountingClip("orphan", orphanLoads));
    // Built with its samples: nothing could make them again.
    Resources::Register("UnloadTest/fixed",
                        std::make_shared<AudioClip>("fixed", AudioClip::Data{1, 10, std::vector<float>(10, 0.5f)}));
    held->LoadAudioData();
    // The pointer returned by Load is gone after this statement, which leaves the registry as the
    // sole holder of the orphan.
    Resources::Load<AudioClip>("UnloadTest/orphan")->LoadAudioData();

    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);

    EXPECT_EQ(held->loadState(), AudioClip::LoadState::Loaded);
    EXPECT_EQ(Resources::Load<AudioClip>("UnloadTest/fixed")->loadState(), AudioClip::LoadState::Loaded);
    const auto orphan = Resources::Load<AudioClip>("UnloadTest/orphan");
    EXPECT_EQ(orphan->loadState(), AudioClip::LoadState::Unloaded);
    // The clip object itself stays registered; just its samples are gone, so it reports no frames
    // until loaded again.
    EXPECT_EQ(orphan->frameCount(), 0);
    EXPECT_TRUE(orphan->LoadAudioData());
    EXPECT_EQ(orphan->frameCount(), 10);
    EXPECT_EQ(orphanLoads, 2);
    EXPECT_EQ(heldLoads, 1);
    // Nothing is left to free: what was freed is held again, the rest was never unloadable.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u);

    // The registry is shared beyond this test, and the loaders refer to local counters, so the
    // clips must not stay registered.
    for (const char* path : {"UnloadTest/held", "UnloadTest/orphan", "UnloadTest/fixed"}) {
        Resources::Unregister(path);
    }
}

} // namespace
