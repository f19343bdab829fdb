#include "Scheduler.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

using namespace engine;

namespace {

/// Logs its number when its named call runs, and does whatever `onRun` says.
class Ticker : public Component {
public:
    std::vector<int>* log = nullptr;
    int id = 0;
    std::function<void()> onRun;
    void Tick()
    {
        log->push_back(id);
        if (onRun) {
            onRun();
        }
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<int> log;

    Ticker* NewTicker(int id)
    {
        auto* ticker = engine.scene().CreateRoot("ticker")->AddComponent<Ticker>();
        ticker->log = &log;
        ticker->id = id;
        return ticker;
    }
};

/// A call as the plain model of the test below sees it.
struct ModelCall {
    double due;
    std::uint64_t seq;
    int id;
    float period;
    /// When not negative, the call schedules its method again, this long after it ran.
    float again;
};

TEST_F(SchedulerTest, ManyDelaysAndRepeatsRunInTheOrderOfAPlainSortByDueTimeThenScheduling)
{
    // More distinct delays than the queue keeps lanes for; repeating periods equal to some of the
    // one-shot delays; calls that schedule themselves again while they run, with the frame's time
    // as their start, so that a repeat pushed after them may fall before them. The model: every
    // frame, sort what is due by due time then scheduling order and run it.
    const float delays[] = {0.2f, 0.2f, 0.2f, 0.05f, 0.1f, 0.15f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.7f, 0};
    std::mt19937 random(7);
    std::vector<ModelCall> model;
    std::vector<int> expected;
    std::uint64_t seq = 0;
    int nextId = 0;
    for (int f = 0; f < 240; ++f) {
        // A few calls scheduled before the frame, counted from the previous frame's time.
        const double now = engine.clock().time;
        const int count = static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) {
            const int id = nextId++;
            Ticker* ticker = NewTicker(id);
            const float delay = delays[random() % std::size(delays)];
            const std::uint32_t kind = random() % 6;
            if (kind == 0) {
                const float period = delays[random() % 4] + 0.2f * static_cast<float>(random() % 2);
                ticker->InvokeRepeating(&Ticker::Tick, delay, period);
                model.push_back(ModelCall{now + delay, seq++, id, period, -1});
            } else {
                const float again = kind == 1 ? delays[random() % std::size(delays)] : -1;
                if (again >= 0) {
                    ticker->onRun = [ticker, again] { ticker->Invoke(&Ticker::Tick, again); };
                }
                ticker->Invoke(&Ticker::Tick, delay);
                model.push_back(ModelCall{now + delay, seq++, id, -1, again});
            }
        }
        engine.Frame(1.0f / 60);

        const double t = engine.clock().time;
        std::vector<ModelCall> due;
        const auto isDue = [t](const ModelCall& c) { return c.due <= t; };
        std::copy_if(model.begin(), model.end(), std::back_inserter(due), isDue);
        model.erase(std::remove_if(model.begin(), model.end(), isDue), model.end());
        std::sort(due.begin(), due.end(), [](const ModelCall& a, const ModelCall& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (const ModelCall& call : due) {
            expected.push_back(call.id);
            if (call.again >= 0) {
                model.push_back(ModelCall{t + call.again, seq++, call.id, -1, call.again});
            }
            if (call.period > 0) {
                model.push_back(ModelCall{call.due + call.period, seq++, call.id, call.period, -1});
            }
        }
        ASSERT_EQ(log, expected) << "frame " << f;
    }
    EXPECT_GT(log.size(), 1000u) << "the run must keep the queue busy";
}

TEST_F(SchedulerTest, ClearDuringARunDropsTheRestOfTheBatchAndEveryRepeatAndLaterCallsStillRun)
{
    // Five calls due in one frame, the third of which clears; from a named call and from a task.
    for (const bool fromTask : {false, true}) {
        SCOPED_TRACE(fromTask ? "cleared by a task" : "cleared by a named call");
        log.clear();
        std::vector<Ticker*> tickers;
        for (int i = 0; i < 5; ++i) {
            tickers.push_back(NewTicker(i));
        }
        tickers[0]->InvokeRepeating(&Ticker::Tick, 0.1f, 0.1f);
        tickers[1]->Invoke(&Ticker::Tick, 0.1f);
        if (fromTask) {
            tickers[2]->InvokeCallback(
                0.1f,
                [&] {
                    log.push_back(2);
                    engine.scheduler().Clear();
                },
                false);
        } else {
            tickers[2]->onRun = [&] { engine.scheduler().Clear(); };
            tickers[2]->Invoke(&Ticker::Tick, 0.1f);
        }
        tickers[3]->InvokeRepeating(&Ticker::Tick, 0.1f, 0.05f);
        tickers[4]->Invoke(&Ticker::Tick, 0.1f);
        tickers[4]->Invoke(&Ticker::Tick, 0.5f);
        engine.Frames(12, 0.01f);
        EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(engine.scheduler().pendingCount(), 0u);

        // The cleared slots are handed out again and their calls run.
        tickers[4]->Invoke(&Ticker::Tick, 0.05f);
        tickers[0]->InvokeRepeating(&Ticker::Tick, 0, 0.1f);
        engine.Frames(12, 0.01f);
        EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 0, 4, 0}));
        engine.scheduler().Clear();
    }
}

TEST_F(SchedulerTest, OwnersDestroyedByAnEarlierCallOfTheSameFrameLoseTheirCallsAndRepeatsStop)
{
    GameObject* kept = engine.scene().CreateRoot("kept");
    engine.scene().MarkPersistent(kept);
    auto* survivor = kept->AddComponent<Ticker>();
    survivor->log = &log;
    survivor->id = 9;
    Ticker* unloader = NewTicker(0);
    unloader->onRun = [&] { engine.scene().UnloadAll(); };
    Ticker* repeating = NewTicker(1);
    Ticker* later = NewTicker(2);
    repeating->InvokeRepeating(&Ticker::Tick, 0, 0.05f);
    unloader->Invoke(&Ticker::Tick, 0.2f);
    later->Invoke(&Ticker::Tick, 0.2f);
    later->InvokeCallback(
        0.2f, [&] { log.push_back(3); }, false);
    survivor->Invoke(&Ticker::Tick, 0.2f);
    survivor->InvokeRepeating(&Ticker::Tick, 0.3f, 0.1f);
    engine.Frames(55, 0.01f);
    // The repeating call ran at 0, 0.05, 0.1 and 0.15 (due before the unloader), then its owner
    // went with the scene; the survivor's calls go on (0.2, then 0.3 to 0.5), in slots the
    // destroyed ones left.
    EXPECT_EQ(log, (std::vector<int>{1, 1, 1, 1, 0, 9, 9, 9, 9}));
}

} // namespace
