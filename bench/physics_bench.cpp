// The largest field of the game, stepped by our physics world inside the engine, by a bare
// reference world holding the same bodies, and by the floor loop (the same bodies in flat arrays,
// bench/FloorLoop.h); then how our world and the reference scale with rings and balls, and what
// adding balls to our world costs.
//
// Field: ring i at radius 3 + 1.5 i holding floor(radius × 2π / 1.5) blocks (30 rings: 3094),
// each block a kinematic circle of radius 0.6 (in the reference, a solid circle and a sensor),
// turning at 50 degrees per second by transform (alternate directions per ring); an arena edge
// loop of 101 points at world radius 48; balls of radius 0.1 with bounce 1 and friction 0 flying
// at 60 u/s.
//
// Both worlds are set up alike. Balls that ignore each other (the game's rule) form one group in
// both: a layer that ignores itself in ours, a negative filter group in the reference's. Red balls
// and rockets cross the blocks: in ours the blocks' circles are passable and those projectiles
// cross them, meeting them as triggers, as the game's do; the reference ignores each pair of such
// a projectile and a block's solid circle, leaving it the sensor. Neither world sweeps a ball
// against another ball: ours sweeps dynamic bodies against what follows transforms and resolves
// dynamic pairs after the sweep; the reference's balls are not bullets, so its continuous
// collision covers the kinematic blocks and the static arena only.
#include "FloorLoop.h"
#include "RingPlaces.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float DEG = 0.017453292f;
constexpr float STEP = 0.02f;
constexpr float FRAME = 1.0f / 60.0f;
constexpr float TURN_SPEED = 50.0f;
constexpr float BLOCK_RADIUS = 0.6f;
constexpr float BALL_RADIUS = 0.1f;
constexpr float BALL_SPEED = 60.0f;
constexpr float ARENA_SCALE = 32.0f;
// Steps run before timing, so that contacts and memory have settled; fewer on the scale curve,
// whose largest reference worlds take seconds per step.
constexpr int WARM_UP_STEPS = 60;
constexpr int SCALE_WARM_UP_STEPS = 10;

// The collision layer of balls that ignore each other in our world.
constexpr int BALLS_LAYER = 1;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The process's peak resident memory so far (VmHWM), in MB; 0 when it cannot be read.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// ---- the field, the same for both worlds -----------------------------------------------------

struct BlockPlan {
    float radius;
    float degree;
    // Degrees per second; the sign alternates per ring.
    float speed;
};

enum class BallKind { Plain, Red, Rocket };

struct BallPlan {
    float x;
    float y;
    float vx;
    float vy;
    BallKind kind;
};

struct Plan {
    std::vector<BlockPlan> blocks;
    std::vector<BallPlan> balls;
    // The game's projectiles ignore each other; without that they collide.
    bool ballsIgnoreEachOther = true;
    int warmUpSteps = WARM_UP_STEPS;
};

Plan MakePlan(int rings, int plainBalls, int redBalls, int rockets, bool ballsIgnoreEachOther)
{
    Plan plan;
    plan.ballsIgnoreEachOther = ballsIgnoreEachOther;
    for (int i = 0; i < rings; ++i) {
        const float radius = ringburst_bench::RingRadius(i);
        const int count = ringburst_bench::PlacesOnRing(radius);
        const float speed = i % 2 == 1 ? TURN_SPEED : -TURN_SPEED;
        for (int j = 0; j < count; ++j) {
            plan.blocks.push_back({radius, 360.0f * static_cast<float>(j) / static_cast<float>(count), speed});
        }
    }
    // Balls start anywhere inside the arena clear of every block, in random directions.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float reach = 1.5f * ARENA_SCALE - 1.0f;
    auto clear = [&plan](float x, float y) {
        for (const BlockPlan& b : plan.blocks) {
            const float bx = std::sin(b.degree * DEG) * b.radius;
            const float by = std::cos(b.degree * DEG) * b.radius;
            const float dx = x - bx;
            const float dy = y - by;
            if (dx * dx + dy * dy < (BLOCK_RADIUS + BALL_RADIUS + 0.05f) * (BLOCK_RADIUS + BALL_RADIUS + 0.05f)) {
                return false;
            }
        }
        return true;
    };
    const int total = plainBalls + redBalls + rockets;
    for (int i = 0; i < total; ++i) {
        float x = 0;
        float y = 0;
        do {
            const float r = reach * std::sqrt(unit(rng));
            const float a = unit(rng) * 6.2831853f;
            x = std::sin(a) * r;
            y = std::cos(a) * r;
        } while (!clear(x, y));
        const float heading = unit(rng) * 6.2831853f;
        const BallKind kind = i < rockets ? BallKind::Rocket : i < rockets + redBalls ? BallKind::Red : BallKind::Plain;
        plan.balls.push_back({x, y, std::sin(heading) * BALL_SPEED, std::cos(heading) * BALL_SPEED, kind});
    }
    return plan;
}

std::vector<engine::Vector2> ArenaPoints()
{
    // The arena's 101 points, the last meeting the first, angles accumulated in single precision.
    std::vector<engine::Vector2> points;
    float angle = 0;
    for (int i = 0; i <= 100; ++i) {
        points.push_back({std::sin(angle * DEG) * 1.5f, std::cos(angle * DEG) * 1.5f});
        angle += 360.0f / 100.0f;
    }
    return points;
}

// ---- our world, inside the engine ------------------------------------------------------------

int g_collisions = 0;
int g_triggers = 0;

class TurningBlock final : public engine::Component {
public:
    TurningBlock(float radius, float degree, float speed) : _radius(radius), _degree(degree), _speed(speed) {}

    void Update() override
    {
        _degree += engine::Time::deltaTime() * _speed;
        if (_degree > 360.0f) {
            _degree -= 360.0f;
        }
        if (_degree < 0.0f) {
            _degree += 360.0f;
        }
        Place();
    }
    void Place()
    {
        const float a = _degree * DEG;
        transform().SetLocalPosition({std::sin(a) * _radius, std::cos(a) * _radius, 0});
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override
    {
        if (c.gameObject().tag == "Ball") {
            ++g_collisions;
        }
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override
    {
        if (other.gameObject().tag != "Ball") {
            ++g_triggers;
        }
    }

private:
    float _radius;
    float _degree;
    float _speed;
};

// Moving blocks give energy to what bounces off them (each hit reflects in the block's frame), so
// balls scattered among fast outer rings speed up without bound. The game relaunches its
// projectiles at their speed; the benchmark keeps every ball at its flight speed the same way, in
// both worlds, so that the load stays that of the game's field.
class KeepSpeed final : public engine::Component {
public:
    void Awake() override { _body = gameObject().GetComponent<engine::Rigidbody2D>(); }
    void FixedUpdate() override
    {
        const engine::Vector2 v = _body->velocity();
        const float speed = v.Length();
        if (speed > 0) {
            _body->SetVelocity(v * (BALL_SPEED / speed));
        }
    }

private:
    engine::Rigidbody2D* _body = nullptr;
};

// Timestamps around the physics system's two hooks: one system registered before it, one after.
struct PhysicsClock {
    Clock::time_point t0;
    Clock::time_point t2;
    // Pushing transforms in, and stepping with the contacts' dispatch.
    Clock::duration sync{};
    Clock::duration solve{};
    int steps = 0;
};
PhysicsClock g_physicsClock;

class ClockBefore final : public engine::EngineSystem {
public:
    void OnBeforeFixedStep() override { g_physicsClock.t0 = Clock::now(); }
    void OnFixedStep(float) override { g_physicsClock.t2 = Clock::now(); }
};

class ClockAfter final : public engine::EngineSystem {
public:
    void OnBeforeFixedStep() override { g_physicsClock.sync += Clock::now() - g_physicsClock.t0; }
    void OnFixedStep(float) override
    {
        g_physicsClock.solve += Clock::now() - g_physicsClock.t2;
        ++g_physicsClock.steps;
    }
};

class OurField {
public:
    explicit OurField(const Plan& plan)
    {
        using namespace engine;
        // The clock systems bracket the physics system, which the first collider creates.
        (void)_engine.System<ClockBefore>();
        GameObject* field = _engine.scene().CreateRoot("field");
        for (const BlockPlan& b : plan.blocks) {
            GameObject* block = field->CreateChild("block");
            block->tag = "Block";
            block->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.type = BodyType::Kinematic});
            block->AddComponent<CircleCollider2D>(BLOCK_RADIUS)->SetPassable(true);
            block->AddComponent<TurningBlock>(b.radius, b.degree, b.speed)->Place();
        }
        GameObject* arena = field->CreateChild("arena");
        arena->transform().SetLocalScale({ARENA_SCALE, ARENA_SCALE, ARENA_SCALE});
        arena->AddComponent<EdgeCollider2D>(ArenaPoints())->SetMaterial({.friction = 0, .bounciness = 1});

        for (const BallPlan& p : plan.balls) {
            GameObject* ball = field->CreateChild("ball");
            ball->tag = p.kind == BallKind::Plain ? "Ball" : p.kind == BallKind::Red ? "BallRed" : "Rocket";
            ball->transform().SetLocalPosition({p.x, p.y, 0});
            auto* collider = ball->AddComponent<CircleCollider2D>(BALL_RADIUS);
            collider->SetMaterial({.friction = 0, .bounciness = 1});
            ball->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {p.vx, p.vy}});
            ball->AddComponent<KeepSpeed>();
            collider->SetCrossesPassable(p.kind != BallKind::Plain);
            if (plan.ballsIgnoreEachOther) {
                collider->SetLayer(BALLS_LAYER);
            }
        }
        if (plan.ballsIgnoreEachOther) {
            Physics2D::IgnoreLayerCollision(BALLS_LAYER, BALLS_LAYER);
        }
        (void)_engine.System<ClockAfter>();
        _engine.Frames(plan.warmUpSteps, STEP);
    }

    void Frame() { _engine.Frame(FRAME); }

private:
    engine::Engine _engine;
};

// ---- the reference world ---------------------------------------------------------------------

std::uint64_t PairKey(std::uintptr_t a, std::uintptr_t b)
{
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

class IgnoreFilter final : public b2ContactFilter {
public:
    std::unordered_set<std::uint64_t> ignored;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        if (ignored.count(PairKey(a->GetUserData().pointer, b->GetUserData().pointer)) != 0) {
            return false;
        }
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

class ReferenceField {
public:
    explicit ReferenceField(const Plan& plan) : _world(b2Vec2(0, 0)), _plan(plan.blocks)
    {
        _world.SetContactFilter(&_filter);
        std::uintptr_t nextId = 1;
        std::vector<std::uintptr_t> solids;
        for (const BlockPlan& b : plan.blocks) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position.Set(std::sin(b.degree * DEG) * b.radius, std::cos(b.degree * DEG) * b.radius);
            b2Body* body = _world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = BLOCK_RADIUS;
            b2FixtureDef solid;
            solid.shape = &circle;
            solid.userData.pointer = nextId;
            solids.push_back(nextId++);
            body->CreateFixture(&solid);
            b2FixtureDef sensor;
            sensor.shape = &circle;
            sensor.isSensor = true;
            sensor.userData.pointer = nextId++;
            body->CreateFixture(&sensor);
            _blocks.push_back(body);
        }
        {
            // Clockwise, as our points run: chain loops are one-sided and this side keeps balls in.
            std::vector<engine::Vector2> points = ArenaPoints();
            std::vector<b2Vec2> loop;
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                loop.emplace_back(points[i].x * ARENA_SCALE, points[i].y * ARENA_SCALE);
            }
            b2BodyDef def;
            b2Body* arena = _world.CreateBody(&def);
            b2ChainShape chain;
            chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.restitution = 1;
            fd.friction = 0;
            fd.userData.pointer = nextId++;
            arena->CreateFixture(&fd);
        }
        for (const BallPlan& p : plan.balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.x, p.y);
            def.linearVelocity.Set(p.vx, p.vy);
            b2Body* body = _world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = BALL_RADIUS;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.restitution = 1;
            fd.friction = 0;
            fd.userData.pointer = nextId++;
            if (plan.ballsIgnoreEachOther) {
                // Fixtures of one negative group never collide with each other.
                fd.filter.groupIndex = -1;
            }
            body->CreateFixture(&fd);
            _balls.push_back(body);
            if (p.kind != BallKind::Plain) {
                for (std::uintptr_t s : solids) {
                    _filter.ignored.insert(PairKey(fd.userData.pointer, s));
                }
            }
        }
        for (int i = 0; i < plan.warmUpSteps; ++i) {
            Step();
        }
    }

    // The blocks turn by `SetTransform`, then the world steps.
    void Step()
    {
        for (std::size_t i = 0; i < _blocks.size(); ++i) {
            BlockPlan& b = _plan[i];
            b.degree += b.speed * STEP;
            b.degree += b.degree > 360.0f ? -360.0f : b.degree < 0.0f ? 360.0f : 0.0f;
            _blocks[i]->SetTransform(b2Vec2(std::sin(b.degree * DEG) * b.radius, std::cos(b.degree * DEG) * b.radius),
                                     0);
        }
        for (b2Body* ball : _balls) {
            const b2Vec2 v = ball->GetLinearVelocity();
            const float speed = v.Length();
            if (speed > 0) {
                ball->SetLinearVelocity((BALL_SPEED / speed) * v);
            }
        }
        _world.Step(STEP, 8, 3);
    }

private:
    IgnoreFilter _filter;
    b2World _world;
    std::vector<BlockPlan> _plan;
    std::vector<b2Body*> _blocks;
    std::vector<b2Body*> _balls;
};

// ---- the benchmarks --------------------------------------------------------------------------

struct Figures {
    double frameMean = 0;
    double frameP99 = 0;
    double stepMean = 0;
    double referenceStep = 0;
    double floorFrame = 0;
};
std::map<std::string, Figures> g_figures;

std::string Label(int rings, int balls)
{
    return std::to_string(rings) + " rings, " + std::to_string(balls) + " balls";
}

void RunOurs(benchmark::State& state, const Plan& plan, const std::string& label)
{
    OurField field(plan);
    g_physicsClock = {};
    std::vector<double> frames;
    frames.reserve(4096);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        field.Frame();
        frames.push_back(Micros(Clock::now() - start));
    }
    std::sort(frames.begin(), frames.end());
    Figures& f = g_figures[label];
    double sum = 0;
    for (double d : frames) {
        sum += d;
    }
    f.frameMean = sum / static_cast<double>(frames.size());
    f.frameP99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    const double steps = std::max(1, g_physicsClock.steps);
    f.stepMean = (Micros(g_physicsClock.sync) + Micros(g_physicsClock.solve)) / steps;
    state.counters["frame_mean_us"] = f.frameMean;
    state.counters["frame_p99_us"] = f.frameP99;
    state.counters["physics_step_us"] = f.stepMean;
    state.counters["physics_sync_us"] = Micros(g_physicsClock.sync) / steps;
    state.counters["blocks"] = static_cast<double>(plan.blocks.size());
    state.counters["balls"] = static_cast<double>(plan.balls.size());
    state.counters["collisions"] = g_collisions;
    state.counters["triggers"] = g_triggers;
    // The process's peak so far: an upper bound of this world's, as the curves grow.
    state.counters["process_peak_MB"] = PeakMegabytes();
    g_collisions = 0;
    g_triggers = 0;
}

void RunReference(benchmark::State& state, const Plan& plan, const std::string& label)
{
    ReferenceField field(plan);
    double total = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        field.Step();
        total += Micros(Clock::now() - start);
        ++steps;
    }
    g_figures[label].referenceStep = total / static_cast<double>(steps);
    state.counters["step_us"] = g_figures[label].referenceStep;
}

// The game's largest field: 100 plain balls, 10 red balls and 3 rockets, all ignoring each
// other, red balls and rockets ignoring the blocks' solid circles.
const Plan& LargestField()
{
    static const Plan plan = MakePlan(30, 100, 10, 3, true);
    return plan;
}

void BM_FloorFrame(benchmark::State& state)
{
    const Plan& plan = LargestField();
    const auto passThrough = static_cast<int>(std::count_if(
        plan.balls.begin(), plan.balls.end(), [](const BallPlan& b) { return b.kind != BallKind::Plain; }));
    ringburst_bench::FloorLoop floor(30, static_cast<int>(plan.balls.size()) - passThrough, passThrough, TURN_SPEED,
                                     BALL_SPEED, FRAME);
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        floor.Frame(FRAME);
    }
    double total = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        floor.Frame(FRAME);
        total += Micros(Clock::now() - start);
        ++frames;
    }
    g_figures["largest field"].floorFrame = total / static_cast<double>(frames);
    state.counters["frame_us"] = g_figures["largest field"].floorFrame;
    state.counters["blocks"] = static_cast<double>(floor.blocks());
    state.counters["balls"] = static_cast<double>(floor.balls());
    state.counters["hits"] = static_cast<double>(floor.hits);
    state.counters["touches"] = static_cast<double>(floor.touches);
}
void BM_OurFrame_LargestField(benchmark::State& state) { RunOurs(state, LargestField(), "largest field"); }
void BM_ReferenceStep_LargestField(benchmark::State& state) { RunReference(state, LargestField(), "largest field"); }
BENCHMARK(BM_FloorFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurFrame_LargestField)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceStep_LargestField)->Iterations(100)->Unit(benchmark::kMillisecond);

// The ball curve: plain balls that ignore each other, as the game's do, for 1, 10 and 30 rings.
const Plan& ScalePlan(int rings, int balls)
{
    static std::map<std::pair<int, int>, Plan> plans;
    auto it = plans.find({rings, balls});
    if (it == plans.end()) {
        it = plans.emplace(std::pair{rings, balls}, MakePlan(rings, balls, 0, 0, true)).first;
        it->second.warmUpSteps = SCALE_WARM_UP_STEPS;
    }
    return it->second;
}

void BM_OurFrame_Scale(benchmark::State& state)
{
    const auto rings = static_cast<int>(state.range(0));
    const auto balls = static_cast<int>(state.range(1));
    RunOurs(state, ScalePlan(rings, balls), Label(rings, balls));
}
void BM_ReferenceStep_Scale(benchmark::State& state)
{
    const auto rings = static_cast<int>(state.range(0));
    const auto balls = static_cast<int>(state.range(1));
    RunReference(state, ScalePlan(rings, balls), Label(rings, balls));
}
BENCHMARK(BM_OurFrame_Scale)
    ->ArgsProduct({{1, 10, 30}, {100, 1000, 10000}})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
// The reference world with 10,000 balls among the 3,094 blocks of 30 rings takes minutes per step;
// that point is left out.
BENCHMARK(BM_ReferenceStep_Scale)
    ->Args({1, 100})
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({10, 100})
    ->Args({10, 1000})
    ->Args({10, 10000})
    ->Args({30, 100})
    ->Args({30, 1000})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Adding balls that ignore each other to our world holding the largest field's blocks: creating
// the balls' objects, their bodies and colliders on the group's layer, and registering them with
// the world (the sync that builds their shapes).
void BM_AddBallsIgnoringEachOther(benchmark::State& state)
{
    using namespace engine;
    const auto count = static_cast<int>(state.range(0));
    const Plan plan = MakePlan(30, count, 0, 0, true);
    Plan blocksOnly = plan;
    blocksOnly.balls.clear();
    blocksOnly.warmUpSteps = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<OurField>(blocksOnly);
        GameObject* root = Engine::Current().scene().CreateRoot("balls");
        state.ResumeTiming();
        for (const BallPlan& p : plan.balls) {
            GameObject* ball = root->CreateChild("ball");
            ball->transform().SetLocalPosition({p.x, p.y, 0});
            auto* collider = ball->AddComponent<CircleCollider2D>(BALL_RADIUS);
            collider->SetMaterial({.friction = 0, .bounciness = 1});
            collider->SetLayer(BALLS_LAYER);
            ball->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {p.vx, p.vy}});
        }
        Physics2D::IgnoreLayerCollision(BALLS_LAYER, BALLS_LAYER);
        // An overlap query brings the world up to date with everything created.
        benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({0, 0}, 0.0f));
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    state.counters["balls"] = count;
}
BENCHMARK(BM_AddBallsIgnoringEachOther)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void PrintSummary()
{
    std::printf("\n%-24s %12s %12s %12s %14s %10s %12s %10s\n", "field", "frame mean", "frame p99", "our step",
                "reference step", "ref/step", "floor frame", "us/floor");
    for (const auto& [label, f] : g_figures) {
        const double perStep = f.stepMean > 0 ? f.referenceStep / f.stepMean : 0;
        const double overFloor = f.floorFrame > 0 ? f.frameMean / f.floorFrame : 0;
        std::printf("%-24s %9.1f us %9.1f us %9.1f us %11.1f us %9.1fx %9.1f us %9.1fx\n", label.c_str(), f.frameMean,
                    f.frameP99, f.stepMean, f.referenceStep, perStep, f.floorFrame, overFloor);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
