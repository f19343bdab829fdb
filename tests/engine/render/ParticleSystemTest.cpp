/*
 * Steps particle systems frame by frame and checks emission, motion, ageing, fading and the end of
 * a system's life. Tests describe a system through Settings, attach it to an object in an engine's
 * scene, and advance time with Frame or Frames. A particle is emitted at age zero and starts
 * moving and ageing on the following frame, so expected counts and ages are one frame behind the
 * elapsed time. Time scale and the random state are set through static calls, not through an
 * engine object.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Binary-exact frame length, so cycle and lifetime boundaries fall exactly on frames.
constexpr float FRAME = 0.125f;

// One burst at time 0 of the cycle. Passing a single number as the lifetime gives all particles
// the same one, while a pair gives a range.
ParticleSystem::Settings BurstOf(int count, ParticleSystem::Range lifetime)
{
    ParticleSystem::Settings s;
    s.bursts = {{0, count}};
    s.startLifetime = lifetime;
    s.startSpeed = 2;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* Make(ParticleSystem::Settings settings, Vector3 at = {})
    {
        GameObject* object = engine.scene().CreateRoot("burst");
        object->transform().SetPosition(at);
        return object->AddComponent<ParticleSystem>(std::move(settings));
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, BurstLeavesTheObjectOnTheFirstFrameAtItsStartSpeed)
{
    ParticleSystem* ps = Make(BurstOf(12, 1), {3, -1, 0});
    EXPECT_TRUE(ps->isPlaying());
    // Adding the component emits nothing by itself; the burst waits for the first frame. That
    // leaves time to change settings or the transform after creation.
    EXPECT_EQ(ps->particleCount(), 0);

    engine.Frame(FRAME);
    ASSERT_EQ(ps->particleCount(), 12);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.position, Vector3(3, -1, 0));
        EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-5f);
    }

    engine.Frame(FRAME);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(Vector3::Distance(p.position, {3, -1, 0}), 2 * FRAME, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, BurstParticlesDieWhenTheirAgeReachesTheLifetime)
{
    ParticleSystem::Settings s = BurstOf(10, 0.5f);
    s.duration = 1;
    ParticleSystem* ps = Make(s);

    engine.Frames(4, FRAME); // emitted, then 0.375 s old
    EXPECT_EQ(ps->particleCount(), 10);
    // Reaching the lifetime exactly is enough to die, so a particle is last seen at 0.375 s.
    engine.Frame(FRAME); // 0.5 s old
    EXPECT_EQ(ps->particleCount(), 0);

    // A non-looping system plays until its cycle is over, even with no particle left.
    EXPECT_TRUE(ps->isPlaying());
    // Seven frames have now run, or 0.875 s of the 1 s cycle. The eighth completes it.
    engine.Frames(2, FRAME);
    EXPECT_TRUE(ps->isPlaying());
    engine.Frame(FRAME); // the cycle ends at 1 s
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, DestroyStopActionRemovesTheObjectOnceTheLastParticleDied)
{
    GameObject* field = engine.scene().CreateRoot("field");
    GameObject* burst = field->CreateChild("burst");
    ParticleSystem::Settings s = BurstOf(5, 0.5f);
    s.duration = 0.25f;
    s.stopAction = ParticleSystem::StopAction::Destroy;
    burst->AddComponent<ParticleSystem>(s);
    // A Ref tests false once its object is destroyed, where the raw pointer would dangle.
    const Ref<GameObject> ref(burst);

    // The cycle ends after 0.25 s, but particles live until 0.5 s after the first frame.
    engine.Frames(4, FRAME);
    EXPECT_TRUE(ref);
    // The fifth frame brings the particles to 0.5 s. The stop action must wait for them even
    // though the cycle ended three frames earlier.
    engine.Frame(FRAME);
    EXPECT_FALSE(ref);
    EXPECT_EQ(field->childCount(), 0u);
}

TEST_F(ParticleSystemTest, LoopingSystemStaysAndRepeatsItsBurstEveryCycle)
{
    ParticleSystem::Settings s = BurstOf(3, 10);
    s.duration = 0.5f;
    s.loop = true;
    // Set to show that it has no effect while the system loops: no cycle end may remove the
    // object.
    s.stopAction = ParticleSystem::StopAction::Destroy;
    ParticleSystem* ps = Make(s);
    const Ref<GameObject> ref(&ps->gameObject());

    engine.Frames(4, FRAME);
    EXPECT_EQ(ps->particleCount(), 3);
    engine.Frame(FRAME);
    EXPECT_EQ(ps->particleCount(), 6);
    // A cycle lasts four frames, so bursts come on frames 1, 5, 9 and 13. Four bursts of 3 make
    // 12, and the 10 s lifetime keeps them all alive.
    engine.Frames(8, FRAME);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ref);
}

TEST_F(ParticleSystemTest, EmissionRateSpreadsParticlesOverTime)
{
    ParticleSystem::Settings s;
    s.emissionRate = 10;
    s.loop = true;
    s.startLifetime = 100;
    ParticleSystem* ps = Make(s);

    // 10 per second over 0.125 s is 1.25 particles. One is emitted and the remaining quarter is
    // carried forward; dropping it each frame would give 16 after 2 s instead of 20.
    engine.Frame(FRAME);
    EXPECT_EQ(ps->particleCount(), 1);
    engine.Frames(15, FRAME);
    EXPECT_EQ(ps->particleCount(), 20);
}

// The way a burst template colours itself: a sibling component sets the start colour as the
// copy is created, before the burst's first frame.
class Tint final : public Component {
public:
    // Needs a ParticleSystem on the same object, which is why the template below adds that
    // component first.
    void Awake() override { gameObject().GetComponent<ParticleSystem>()->settings.startColor = {1, 0.5f, 0, 0.8f}; }
};

TEST_F(ParticleSystemTest, StartColourSetAtCreationColoursEveryParticleAndFadesOverItsLife)
{
    const Template burst{"Prefabs/Particles/Test", [] {
                             auto object = std::make_unique<GameObject>("burst");
                             object->AddComponent<ParticleSystem>(BurstOf(8, 1));
                             object->AddComponent<Tint>();
                             return object;
                         }};
    auto* ps = Instantiate(burst, nullptr)->GetComponent<ParticleSystem>();

    engine.Frame(FRAME);
    ASSERT_EQ(ps->particleCount(), 8);
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.startColor, (Color{1, 0.5f, 0, 0.8f}));
        EXPECT_EQ(p.color, p.startColor);
    }
    engine.Frames(4, FRAME); // half the lifetime
    for (const auto& p : ps->particles()) {
        // Alpha falls linearly with age, from 0.8 to 0.4 at half the lifetime, while red, green
        // and blue stay as they were.
        EXPECT_EQ(p.color, (Color{1, 0.5f, 0, 0.4f}));
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheLiveParticlesFinish)
{
    ParticleSystem::Settings s;
    // Exactly one particle per frame, since 8 * 0.125 = 1.
    s.emissionRate = 8;
    s.loop = true;
    s.startLifetime = 0.5f;
    ParticleSystem* ps = Make(s);
    engine.Frames(4, FRAME);
    const int live = ps->particleCount();
    ASSERT_GT(live, 0);

    // The system stops counting as playing at once, although live particles go on ageing. After
    // one more frame the oldest reaches 0.5 s and dies while the younger ones remain.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.Frame(FRAME);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), live);
    engine.Frames(4, FRAME);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    engine.Frame(FRAME);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingKeepsTheCycleGoing)
{
    ParticleSystem* ps = Make(BurstOf(4, 10));
    engine.Frame(FRAME);
    // If Play restarted a running cycle, the burst at time 0 would fire again and the count would
    // be 8.
    ps->Play();
    engine.Frames(3, FRAME);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ClearRemovesTheLiveParticlesAtOnce)
{
    ParticleSystem* ps = Make(BurstOf(4, 10));
    engine.Frame(FRAME);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Clearing must not rewind the cycle, so the burst that has already fired does not come back.
    engine.Frame(FRAME);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NothingMovesWhileGameTimeStandsStillOrTheObjectIsInactive)
{
    ParticleSystem* ps = Make(BurstOf(6, 1));
    engine.Frame(FRAME);
    // A copy, because the system's own list is what must be shown not to change.
    const std::vector<ParticleSystem::Particle> before = ps->particles();

    Time::SetTimeScale(0);
    engine.Frames(5, FRAME);
    // The scale is static, so it is put back to 1 here. The next five frames then test inactivity
    // alone.
    Time::SetTimeScale(1);
    ps->gameObject().SetActive(false);
    engine.Frames(5, FRAME);
    ASSERT_EQ(ps->particleCount(), 6);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }

    ps->gameObject().SetActive(true);
    engine.Frame(FRAME);
    // The particles were emitted at age 0, so one frame after reactivation they are exactly one
    // frame old; the idle time is not caught up.
    EXPECT_EQ(ps->particles()[0].age, FRAME);
}

TEST_F(ParticleSystemTest, ArcAimsParticlesAlongTheObjectsUpAxis)
{
    ParticleSystem::Settings s = BurstOf(3, 1);
    // An arc of 0 removes the random spread, leaving the object's up axis as the one direction.
    s.arc = 0;
    ParticleSystem* ps = Make(s);
    // Turned a quarter clockwise, the object's up axis points along +x.
    ps->transform().SetRotation(-90);
    engine.Frame(FRAME);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.x, 2, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 0, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    ParticleSystem::Settings s = BurstOf(50, 10);
    s.maxParticles = 20;
    ParticleSystem* ps = Make(s);
    engine.Frame(FRAME);
    EXPECT_EQ(ps->particleCount(), 20);
}

// Runs a system with random lifetime, speed, size and starting place. After four frames the
// particles are 0.375 s old, below the shortest lifetime of 0.5 s, so all 20 are still there. The
// list is returned by value because the local engine and its particles end with the function.
std::vector<ParticleSystem::Particle> RunSeeded(std::uint64_t seed)
{
    Engine engine;
    Random::InitState(seed);
    ParticleSystem::Settings s = BurstOf(20, {0.5f, 1.5f});
    s.startSpeed = {1, 3};
    s.startSize = {0.1f, 0.3f};
    s.radius = 0.5f;
    s.arc = 120;
    auto* ps = engine.scene().CreateRoot("burst")->AddComponent<ParticleSystem>(s);
    engine.Frames(4, FRAME);
    return ps->particles();
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticles)
{
    const auto first = RunSeeded(42);
    const auto second = RunSeeded(42);
    const auto other = RunSeeded(43);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), first.size());
    // A different count would already prove a difference. Otherwise a single unequal position is
    // enough, and the index check keeps the loop within the shorter list.
    bool differs = other.size() != first.size();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].size, second[i].size);
        EXPECT_EQ(first[i].lifetime, second[i].lifetime);
        if (i < other.size() && !(other[i].position == first[i].position)) {
            differs = true;
        }
    }
    EXPECT_TRUE(differs);
}

} // namespace
