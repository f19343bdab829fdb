/*
 * Checks the items of a running field: rings turning, blocks and diamonds taking hits, taps
 * finding their place, balls meeting blocks and rockets choosing targets. Rows are stored first,
 * then StartPlaying() builds the field and runs the frame that starts play. From there the tests
 * set the arena scale by hand, because it decides which rings are in reach, and put blocks, balls
 * or rockets where a case needs them. Effects are then read after a known number of frames, or at
 * once where the method called needs none.
 */
#include "FieldFixture.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/BallRed.h"
#include "field/Block.h"
#include "field/Diamond.h"
#include "field/Finger.h"
#include "field/Ring.h"
#include "field/Rocket.h"
#include "progress/DataManager.h"
#include "ui/PopupSetting.h"

#include <functional>

namespace Brevane::testing {
namespace {

using Status = Game::Status;

// Starts tests in the middle of play and gives them a hold on the arena scale, which decides what
// can turn, be hit or be targeted.
class PlayingField : public FieldTest {
protected:
    // The arena level is written here, so a test sets the other rows before this call and passes
    // the arena as the argument. After it two frames have run and the arena is still near scale
    // 1.5, with no ring in reach.
    void StartPlaying(int arena = 1)
    {
        SetRowLevel("AREA-SIZE", arena);
        Boot();
        engine->Frame(FRAME);
        ASSERT_EQ(game().status(), Status::Playing);
    }
    // Reach is worked out from this scale, so a change counts at once. During play a scale below
    // the level's target goes on growing from the value set; a larger one stays.
    void SetArenaScale(float s) { game().areaLimit()->transform().SetLocalScale({s, s, s}); }
    // Returns the first block of the ring in field order, or null if the ring has no block left,
    // for example when diamonds took every place.
    Block* FirstBlockOfLine(int line)
    {
        for (Block* b : game().GetBlocks()) {
            if (b->numLine() == line) {
                return b;
            }
        }
        return nullptr;
    }
};

// The angles of a block before and after one second of turning at speed 20.
struct RotationCase {
    int line;
    float from;
    float to;
};

class RingRotation : public PlayingField, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RingRotation, OddRingsTurnClockwiseEvenOnesBackAndAnglesWrap)
{
    const RotationCase c = GetParam();
    StartPlaying(2);
    // Scale 10 brings both rings into reach; a ring out of reach would not turn at all.
    SetArenaScale(10);
    Block* b = FirstBlockOfLine(c.line);
    ASSERT_NE(b, nullptr);
    b->SetPosition(b->radius(), c.from, c.line);
    b->SetSpeed(20);
    // Three frames of a third of a second turn the block by 20 degrees in total. On ring 1 it goes
    // from 350 to 370 and wraps to 10; on ring 0 it goes from 10 to -10 and wraps to 350.
    engine->Frame(1.0f / 3.0f);
    engine->Frame(1.0f / 3.0f);
    engine->Frame(1.0f / 3.0f);
    EXPECT_NEAR(b->degree(), c.to, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Items, RingRotation,
                         ::testing::Values(RotationCase{1, 350, 10}, RotationCase{0, 10, 350}, RotationCase{0, 100, 80},
                                           RotationCase{1, 100, 120}));

TEST_F(PlayingField, AnAngleOfExactly360StaysUnwrapped)
{
    StartPlaying(2);
    SetArenaScale(10);
    Block* b = FirstBlockOfLine(1);
    b->SetPosition(b->radius(), 360, 1);
    // Without speed the frame changes nothing but a possible wrap, so this shows the limit:
    // wrapping begins above 360, not at it.
    b->SetSpeed(0);
    engine->Frame(FRAME);
    EXPECT_EQ(b->degree(), 360.0f);
}

TEST_F(PlayingField, ARingTurnsOnceTheArenaReachesItAndADiamondKeepsPaceWithItsRingMates)
{
    SetRowLevel("DIAMOND-NB", 2); // one diamond, in the place of a block of ring 0 or 1
    StartPlaying(2);
    Diamond* diamond = game().GetDiamonds().at(0);
    const int line = diamond->numLine();
    Block* mate = FirstBlockOfLine(line);
    Block* inner = FirstBlockOfLine(0);
    Block* outer = FirstBlockOfLine(1);
    ASSERT_NE(mate, nullptr);
    // How far the diamond is ahead of its ring mate, brought back to 0 to 360 because one of them
    // may wrap before the other: a diamond at 5 and a block at 350 give -345, which becomes 15.
    const auto offset = [&] {
        const float o = diamond->degree() - mate->degree();
        return o < 0 ? o + 360 : o;
    };
    const float apart = offset();
    // The scale is set again before every frame, since the arena would otherwise grow on from 2.2
    // and could reach ring 1.
    const auto run = [&](float arena, int frames) {
        for (int i = 0; i < frames; ++i) {
            SetArenaScale(arena);
            engine->Frame(FRAME);
            ASSERT_NEAR(offset(), apart, 1e-2f) << "frame " << i << " at arena " << arena;
        }
    };
    const float inner0 = inner->degree();
    const engine::Vector3 outerAt = outer->transform().position();
    // Ring 0 needs a scale above 1.75 and ring 1 one above 2.75, so 2.2 lies between them.
    run(2.2f, 30); // reaches ring 0 only
    EXPECT_NE(inner->degree(), inner0);
    EXPECT_EQ(outer->transform().position(), outerAt) << "ring 1 stays still until the arena reaches it";
    const float outer0 = outer->degree();
    run(10, 30);
    // 30 frames are half a second, so the angle must grow by half the block's speed.
    EXPECT_NEAR(outer->degree(), outer0 + 30 * FRAME * outer->speed(), 1e-3f) << "odd rings turn clockwise";
    // Angles count from the top of the ring: x is the sine and y the cosine, so 0 is straight up,
    // 90 is to the right, and a growing angle turns clockwise.
    const float a = outer->degree() * 0.017453292f;
    EXPECT_FLOAT_EQ(outer->transform().localPosition().x, std::sin(a) * outer->radius());
    EXPECT_FLOAT_EQ(outer->transform().localPosition().y, std::cos(a) * outer->radius());
}

TEST_F(PlayingField, ARingWhoseBlocksAreAllGoneLeavesTheField)
{
    StartPlaying(2);
    // Counts the field's child objects that carry a Ring, so a ring stops counting when its object
    // has left the field.
    const auto rings = [&] {
        int n = 0;
        for (const auto& child : game().gameObject().children()) {
            n += child->GetComponent<Ring>() != nullptr ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(rings(), 2);
    // Clears ring 0 and leaves the 18 blocks of ring 1, whose ring must survive.
    for (Block* b : game().GetBlocks()) {
        if (b->numLine() == 0) {
            b->Clear();
        }
    }
    engine->Frame(FRAME);
    engine->Frame(FRAME);
    EXPECT_EQ(rings(), 1) << "only the ring that still has blocks";
    EXPECT_EQ(game().GetNbBLocks(), 18);
}

TEST_F(PlayingField, RingsComeIntoReachWhenTheArenaScalePassesLinePlusOneAndThreeQuarters)
{
    StartPlaying(3);
    Block* ring0 = FirstBlockOfLine(0);
    Block* ring2 = FirstBlockOfLine(2);
    // The limit itself is still out of reach: ring 0 needs more than 0 + 1.75 and ring 2 more than
    // 2 + 1.75. No frame is run between the steps, because InArea() reads the current scale.
    SetArenaScale(1.75f);
    EXPECT_FALSE(ring0->InArea());
    SetArenaScale(1.7501f);
    EXPECT_TRUE(ring0->InArea());
    SetArenaScale(3.75f);
    EXPECT_FALSE(ring2->InArea());
    SetArenaScale(3.7501f);
    EXPECT_TRUE(ring2->InArea());
}

TEST_F(PlayingField, ABlockPaysItsDamageFlashesAndFadesToItsHealth)
{
    SetRowLevel("BLOCKS-HEALTH", 5);
    StartPlaying();
    SetArenaScale(3);
    Block* b = FirstBlockOfLine(0);
    // Runs the blocks' start before their health and colour are read.
    engine->Frame(FRAME); // blocks start
    ASSERT_EQ(b->health(), 5u);
    const auto* sprite = b->gameObject().GetComponent<engine::SpriteRenderer>();
    b->Touch(3);
    EXPECT_EQ(game().GetCoins(), 3u);
    EXPECT_EQ(b->health(), 2u);
    EXPECT_EQ(sprite->color, engine::Color::White()) << "the hit flash";
    RunSeconds(0.25f);
    // The opacity runs from 0.2 to 1 with the share of health left: 2 of 5 is 0.4, so 0.2 + 0.8 *
    // 0.4 = 0.52. The red of 0 below shows that the white flash is over.
    EXPECT_NEAR(sprite->color.a, 0.2f + 0.8f * 0.4f, 1e-5f);
    EXPECT_EQ(sprite->color.r, 0.0f);

    // The hit is worth 10 but 2 health are left, so it pays 2 and the total becomes 5.
    b->Touch(10);
    EXPECT_EQ(game().GetCoins(), 5u) << "at most the health left";
    // The reference turns false when the block is destroyed, which a plain pointer could not tell.
    engine::Ref<Block> ref(b);
    // After 0.1 s the broken block is still on the field, so this further hit reaches a block that
    // exists but has nothing left to pay. The 0.15 s after it pass the 0.2 s limit.
    RunSeconds(0.1f);
    b->Touch(1);
    EXPECT_EQ(game().GetCoins(), 5u) << "a broken block ignores further hits";
    RunSeconds(0.15f);
    EXPECT_FALSE(ref) << "removed 0.2 s after the killing hit";
}

TEST_F(PlayingField, BlocksOutsideTheArenaTakeNoDamage)
{
    StartPlaying(2);
    // Ring 1 needs a scale above 2.75, and the single frame below adds about 0.017 to this one.
    SetArenaScale(2);
    Block* outer = FirstBlockOfLine(1);
    engine->Frame(FRAME);
    outer->Touch(1);
    EXPECT_EQ(outer->health(), 1u);
    EXPECT_EQ(game().GetCoins(), 0u);
}

TEST_F(PlayingField, BreakingBlocksPlaysTheBreakSoundOncePerThrottleWindow)
{
    StartPlaying(2);
    SetArenaScale(10);
    engine->Frame(FRAME);
    // Drops the sounds recorded so far, so that the count covers these blocks alone.
    mixer->Clear();
    for (Block* b : game().GetBlocks()) {
        b->Touch(1);
    }
    // Blocks go 0.2 s after their killing hit, so 0.25 s covers all 30.
    RunSeconds(0.25f);
    int breaks = 0;
    for (const auto& e : mixer->Entries(platform::RecordingMixer::Kind::Event)) {
        breaks += e.name == "BlockBreak" ? 1 : 0;
    }
    EXPECT_EQ(breaks, 1) << "30 blocks died in the same frame";
}

// The mapping needs no scene. The camera's z of -4.8 and the rig's y of 0.48 are those of an arena
// at scale 3. Half the screen's width spans 4.8 field units, so 540 pixels to the right of the
// middle is x 4.8, and 960 pixels up is 8.533334 above the rig.
TEST(FingerMapping, ScreenPixelsLandOnTheFieldUnderTheFinger)
{
    struct Case {
        engine::Vector2 pixel;
        engine::Vector2 field;
    } cases[] = {{{540, 960}, {0, 0.48f}},
                 {{1080, 960}, {4.8f, 0.48f}},
                 {{0, 960}, {-4.8f, 0.48f}},
                 {{540, 1920}, {0, 0.48f + 8.533334f}}};
    for (const Case& c : cases) {
        const engine::Vector2 p = Finger::ScreenToField(c.pixel, 1080, 1920, -4.8f, 0.48f);
        EXPECT_NEAR(p.x, c.field.x, 1e-4f);
        EXPECT_NEAR(p.y, c.field.y, 1e-4f);
    }
}

TEST_F(PlayingField, ATapDamagesTheBlocksAndCollectsTheDiamondsUnderIt)
{
    SetRowLevel("DIAMOND-NB", 2);
    StartPlaying();
    RunSeconds(2); // arena at scale 3: camera at z -4.8, rig at y 0.48
    const Block* target = FirstBlockOfLine(0);
    const Diamond* diamond = game().GetDiamonds().at(0);
    // Map both field points to the screen and tap each.
    auto toScreen = [&](engine::Vector3 p) {
        const float z = game().cam()->cam->transform().position().z;
        const float rigY = game().cam()->transform().position().y;
        // The inverse of Finger::ScreenToField(). At z -4.8 this is -112.5 pixels per unit; z is
        // negative, hence the minus signs below: a point at x 1 lands on pixel 652.5.
        const float f = 1080.0f / (2 * z);
        return engine::Vector2{540 - p.x * f, 960 - (p.y - rigY) * f};
    };
    const std::uint64_t before = game().GetCoins();
    const engine::Vector2 onBlock = toScreen(target->transform().position());
    engine->inputQueue().TouchEvent(1, onBlock, engine::TouchPhase::Began);
    engine->Frame(FRAME);
    // The tap starts a frame later and reads the pointer, which follows the finger.
    engine->inputQueue().TouchEvent(1, onBlock, engine::TouchPhase::Ended);
    engine->Frame(FRAME);
    EXPECT_EQ(game().GetCoins(), before + 1);
    // Watches the diamond, which must be gone from the field once it has been collected.
    engine::Ref<const Diamond> d(diamond);
    engine->inputQueue().TouchEvent(2, toScreen(diamond->transform().position()), engine::TouchPhase::Began);
    // The first frame takes the touch and the second carries out the tap, so the coins are read
    // after both.
    engine->Frame(FRAME);
    engine->Frame(FRAME);
    EXPECT_EQ(game().GetCoins(), before + 1 + 100);
    EXPECT_FALSE(d);
}

// The tap starts a frame after its touch began: by then that finger may have moved, or another
// one begun, and the tap must still land where the touch began.
TEST_F(PlayingField, ATapLandsWhereItsTouchBeganWhateverTheNextFrameBrings)
{
    // The input that arrives between the frame that takes the touch and the frame that carries out
    // the tap.
    struct Case {
        const char* what;
        std::function<void(engine::InputQueue&, engine::Vector2 elsewhere)> nextFrame;
    };
    const Case cases[] = {
        {"a second finger",
         [](engine::InputQueue& q, engine::Vector2 p) { q.TouchEvent(2, p, engine::TouchPhase::Began); }},
        {"the same finger dragged",
         [](engine::InputQueue& q, engine::Vector2 p) { q.TouchEvent(1, p, engine::TouchPhase::Moved); }},
        {"the pointer moved", [](engine::InputQueue& q, engine::Vector2 p) { q.PointerMove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlaying();
        RunSeconds(2);
        const Block* target = FirstBlockOfLine(0);
        const float z = game().cam()->cam->transform().position().z;
        const float rigY = game().cam()->transform().position().y;
        const float f = 1080.0f / (2 * z);
        const engine::Vector3 p = target->transform().position();
        const engine::Vector2 onBlock{540 - p.x * f, 960 - (p.y - rigY) * f};
        // A corner of the screen, far outside every ring.
        const engine::Vector2 elsewhere{5, 1915};
        const std::uint64_t before = game().GetCoins();

        engine->inputQueue().TouchEvent(1, onBlock, engine::TouchPhase::Began);
        engine->Frame(FRAME);
        // The touch has been taken by now but the tap has not landed. If the tap read the pointer
        // at this point, it would go to the corner and miss the block.
        c.nextFrame(engine->inputQueue(), elsewhere);
        engine->Frame(FRAME);

        const auto fingers = game().gameObject().GetComponentsInChildren<Finger>(true);
        ASSERT_FALSE(fingers.empty());
        // Compared with the block's place before the touch, from which the touched pixel was
        // worked out.
        EXPECT_NEAR(fingers.front()->transform().position().x, p.x, 1e-3f);
        EXPECT_NEAR(fingers.front()->transform().position().y, p.y, 1e-3f);
        // A lower bound, which leaves room for another coin earned during these frames.
        EXPECT_GE(game().GetCoins(), before + 1) << "the block under the touch was hit";
        engine.reset();
    }
}

// A touch that begins on a popup belongs to the popup, even over a block of the field.
TEST_F(PlayingField, TapsOnAPopupOverTheFieldNeverReachIt)
{
    StartPlaying();
    RunSeconds(2);
    const Block* target = FirstBlockOfLine(0);
    const float z = game().cam()->cam->transform().position().z;
    const float rigY = game().cam()->transform().position().y;
    const float f = 1080.0f / (2 * z);
    const engine::Vector3 p = target->transform().position();
    const engine::Vector2 onBlock{540 - p.x * f, 960 - (p.y - rigY) * f};
    engine::GameObject* popupRoot = engine->scene().Find("PopupSetting");
    ASSERT_NE(popupRoot, nullptr);
    PopupSetting* popup = popupRoot->GetComponent<PopupSetting>();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    const std::uint64_t before = game().GetCoins();
    const int blocks = game().GetNbBLocks();

    // Runs a frame after the touch begins and another after it ends, the same two frames a tap on
    // the open field needs to pay.
    auto tap = [&](int finger) {
        engine->inputQueue().TouchEvent(finger, onBlock, engine::TouchPhase::Began);
        engine->Frame(FRAME);
        engine->inputQueue().TouchEvent(finger, onBlock, engine::TouchPhase::Ended);
        engine->Frame(FRAME);
    };
    for (int i = 0; i < 10; ++i) {
        tap(i);
    }
    EXPECT_EQ(game().GetCoins(), before) << "ten taps on the popup paid nothing";
    EXPECT_EQ(game().GetNbBLocks(), blocks);
    EXPECT_TRUE(popupRoot->activeSelf()) << "and did not close it";

    popup->Hide();
    // Repeats the tap on the same pixel with the popup hidden. Its coin shows that the earlier
    // taps were held back by the popup and did not simply miss.
    tap(20);
    EXPECT_EQ(game().GetCoins(), before + 1) << "once it is gone the field takes the tap";
}

TEST_F(PlayingField, SeveralFingersInOneFrameMakeOneTap)
{
    StartPlaying();
    // Two touches and a pointer press are queued before the same frame, so all three are handled
    // together.
    engine->inputQueue().TouchEvent(1, {100, 100}, engine::TouchPhase::Began);
    engine->inputQueue().TouchEvent(2, {900, 100}, engine::TouchPhase::Began);
    engine->inputQueue().PointerButton({500, 500}, true);
    engine->Frame(FRAME);
    EXPECT_EQ(game().gameObject().GetComponentsInChildren<Finger>(true).size(), 1u);
}

TEST_F(PlayingField, RedBallsAndRocketsBreakABlockInOneContact)
{
    SetRowLevel("BLOCKS-HEALTH", 300);
    StartPlaying();
    SetArenaScale(3);
    Block* b = FirstBlockOfLine(0);
    engine->Frame(FRAME);
    // A bare object with a tag and a collider: the block must recognise what hit it by the tag,
    // without a Rocket component. The contact is handed over directly, so no physics step is
    // involved.
    engine::GameObject probe("probe");
    probe.tag = "Rocket";
    auto* collider = probe.AddComponent<engine::CircleCollider2D>();
    b->OnTriggerEnter2D(*collider);
    EXPECT_EQ(b->health(), 0u);
    // The one contact takes all 300 health and pays it in full.
    EXPECT_EQ(game().GetCoins(), 300u);
}

TEST_F(PlayingField, ARedBallCrossesABlockAndBreaksItWhereABallBouncesOffIt)
{
    // One ball of each kind.
    SetRowLevel("BALLS-NB", 2);
    SetRowLevel("BALLSRED-NB", 2);
    SetRowLevel("BLOCKS-HEALTH", 300);
    StartPlaying(2);
    SetArenaScale(10);
    Ball* plain = nullptr;
    Ball* red = nullptr;
    // Sorts the two balls by type: the cast succeeds for the red one and gives null for the plain
    // one.
    for (Ball* ball : game().GetBalls()) {
        (dynamic_cast<BallRed*>(ball) != nullptr ? red : plain) = ball;
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(red, nullptr);
    // Both must be launched first, since the positions and velocities given below are meant for
    // balls already in flight.
    ASSERT_TRUE(
        RunUntil([&] { return plain->status == Ball::Status::Moving && red->status == Ball::Status::Moving; }, 10));
    // Just after the red ball's turn (it turns once a second), so that it flies straight on.
    const engine::Vector2 launched = red->rb->velocity();
    ASSERT_TRUE(RunUntil([&] { return red->rb->velocity() != launched; }, 1.5f));
    // Each ball starts between the rings, 0.3 from a still block of the outer ring at the top or
    // the bottom, and flies at it.
    std::vector<Block*> line;
    for (Block* b : game().GetBlocks()) {
        if (b->numLine() == 1) {
            line.push_back(b);
        }
    }
    ASSERT_GE(line.size(), 2u);
    struct Shot {
        Ball* ball;
        Block* block;
        float degree;
    };
    for (const Shot& shot : {Shot{plain, line[0], 0}, Shot{red, line[1], 180}}) {
        // Stops the block so that it is still at its angle when the ball arrives.
        shot.block->SetSpeed(0);
        shot.block->SetPosition(shot.block->radius(), shot.degree, 1);
        const float side = shot.degree == 0 ? 1.0f : -1.0f;
        // The ball starts one unit outside the ring's radius of 4.5, at 5.5 above or below the
        // centre, and flies inwards.
        shot.ball->transform().SetPosition({0, side * (shot.block->radius() + 1.0f), 0});
        shot.ball->rb->SetVelocity({0, -side * 20.0f});
    }
    const std::uint64_t full = line[0]->health();
    // Four frames at 20 units per second are 1.33 units, enough to cross the gap of 0.3 and go
    // well into the block's place.
    for (int i = 0; i < 4; ++i) {
        engine->Frame(FRAME);
    }

    EXPECT_EQ(line[0]->health(), full - plain->power()) << "the ball hit the block once";
    EXPECT_GT(plain->rb->velocity().y, 0.0f) << "and bounced back up";
    EXPECT_EQ(line[1]->health(), 0u) << "the red ball broke the block";
    // An unchanged speed shows that the contact did not push back at all.
    EXPECT_FLOAT_EQ(red->rb->velocity().y, 20.0f) << "and flew on through it";
    // The red ball came from -5.5. Contact begins at -5.2, so a higher position means it went on
    // past the point where a plain ball turns back.
    EXPECT_GT(red->transform().position().y, -line[1]->radius() - 0.7f);
}

TEST_F(PlayingField, ProjectilesNeverTouchEachOtherAndOnlyPlainBallsTouchBlocks)
{
    SetRowLevel("BALLS-NB", 4);
    SetRowLevel("BALLSRED-NB", 3);
    SetRowLevel("ROCKET-NB", 3);
    StartPlaying(2);
    const std::vector<Ball*> balls = game().GetBalls();
    // Each row gives one item fewer than its level: 3 balls, 2 red balls and 2 rockets.
    ASSERT_EQ(balls.size(), 3u + 2u + 2u);
    const std::vector<Block*> blocks = game().GetBlocks();
    ASSERT_FALSE(blocks.empty());
    for (Ball* ball : balls) {
        ASSERT_NE(ball->cCollider, nullptr);
        // One layer that ignores itself holds every projectile.
        EXPECT_EQ(ball->cCollider->layer(), Game::PROJECTILES_LAYER);
        const bool plain = dynamic_cast<BallRed*>(ball) == nullptr && dynamic_cast<Rocket*>(ball) == nullptr;
        // Red balls and rockets cross the blocks' circles, which are solid to plain balls.
        EXPECT_EQ(ball->cCollider->crossesPassable(), !plain);
        for (Block* block : blocks) {
            EXPECT_TRUE(block->circleCollider->isPassable());
            // Neither the pair nor the two layers are ignored, for red balls and rockets too.
            // Their crossing rests on the two flags checked above, and the contact itself still
            // counts.
            EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(*ball->cCollider, *block->circleCollider));
            EXPECT_FALSE(
                engine::Physics2D::GetIgnoreLayerCollision(ball->cCollider->layer(), block->circleCollider->layer()));
        }
    }
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Game::PROJECTILES_LAYER, Game::PROJECTILES_LAYER));
}

// Adds rockets at chosen places, so that the distances to the blocks are known.
class RocketTargets : public PlayingField {
protected:
    // The number of rockets so far serves as the new one's number, and the new rocket is taken
    // from the end of the list before it is moved.
    Rocket* AddRocketAt(engine::Vector3 position)
    {
        game().AddRocket(static_cast<int>(game().GetRockets().size()));
        Rocket* r = game().GetRockets().back();
        r->transform().SetPosition(position);
        return r;
    }
};

TEST_F(RocketTargets, EachRocketTakesTheNearestBlockNoOtherRocketHolds)
{
    StartPlaying(2);
    // Just above the 1.75 that ring 0 needs and below the 2.75 of ring 1. No frame follows in this
    // test, so the scale stays.
    SetArenaScale(1.8f); // ring 0 only
    const std::vector<Block*> blocks = game().GetBlocks();
    Block* early = blocks[3];
    Block* late = blocks[7];
    // Puts the later block exactly on the earlier one, so that field order alone can decide
    // between them.
    late->SetPosition(early->radius(), early->degree(), 0); // the very same distance
    Rocket* first = AddRocketAt(early->transform().position() * 0.5f);
    Rocket* second = AddRocketAt(early->transform().position() * 0.5f);

    // The call also makes the block this rocket's target, which is what turns the second rocket
    // away from it below.
    Block* a = first->GetCloserBlock();
    EXPECT_EQ(a, early) << "equal distances: the block earlier in the field wins";
    Block* b = second->GetCloserBlock();
    EXPECT_EQ(b, late) << "the other rocket leaves the held block alone";
    EXPECT_EQ(first->GetCloserBlock(), early) << "a rocket's own target does not block it";

    // No frame runs after the killing hit, so the broken block is still on the field.
    early->Touch(early->health());
    EXPECT_EQ(first->GetCloserBlock(), early) << "a broken block is still a candidate";
    for (Block* other : blocks) {
        if (other->numLine() == 1) {
            EXPECT_NE(first->GetCloserBlock(), other) << "the outer ring is out of reach";
        }
    }
}

TEST_F(RocketTargets, NearestIsMeasuredInTheWorldWhenTheFieldIsMovedTurnedAndStretched)
{
    StartPlaying(1);
    SetArenaScale(3);
    engine::Transform& field = game().transform();
    field.SetLocalPosition({5, -2, 0});
    field.SetLocalRotation(90);
    // The stretch makes a step along the field's x count ten times as much as one along its y.
    field.SetLocalScale({3, 0.3f, 1});
    const float r = FirstBlockOfLine(0)->radius();
    // A point at the corner of the square around ring 0. In the field's own measure the blocks at
    // 30 and 60 degrees are nearest, about 0.52 r away. In the world the one at 90 degrees wins
    // with 0.3 r, because it differs in the shrunken y alone.
    const engine::Vector3 here = field.TransformPoint({r, r, 0});
    Rocket* rocket = AddRocketAt(here);

    // The nearest block through each block's own transform chain, and the nearest in the field's
    // own coordinates, which the stretch makes a different one.
    Block* inWorld = nullptr;
    Block* inField = nullptr;
    float bestWorld = 0;
    float bestField = 0;
    for (Block* b : game().GetBlocks()) {
        const float world = engine::Vector3::Distance(here, b->transform().position());
        const float local = engine::Vector3::Distance({r, r, 0}, b->transform().localPosition());
        if (inWorld == nullptr || world < bestWorld) {
            inWorld = b;
            bestWorld = world;
        }
        if (inField == nullptr || local < bestField) {
            inField = b;
            bestField = local;
        }
    }
    // The two measures must pick different blocks, or the last check would pass with either of
    // them.
    ASSERT_NE(inWorld, inField);
    EXPECT_EQ(rocket->GetCloserBlock(), inWorld);
}

TEST_F(RocketTargets, ARocketFindsNothingWhileNoRingIsInReach)
{
    StartPlaying(1);
    // The scale a level starts with, below the 1.75 of the innermost ring, so no block is a
    // candidate and the result is null.
    SetArenaScale(1.5f);
    Rocket* r = AddRocketAt({0, 0, 0});
    EXPECT_EQ(r->GetCloserBlock(), nullptr);
}

TEST_F(RocketTargets, ARocketFacesItsTarget)
{
    StartPlaying(1);
    SetArenaScale(3);
    Block* above = FirstBlockOfLine(0);
    // Angle 0 is the top of the ring, so the block is straight above the centre at y 3 and the
    // rocket at y 1 is 2 away. The next block, at 30 degrees, is about 2.19 away.
    above->SetPosition(above->radius(), 0, 0);
    Rocket* r = AddRocketAt({0, 1, 0});
    // Set by hand, because this rocket has not gone through a launch.
    r->status = Ball::Status::Moving;
    r->UpdateChangeDirection();
    ASSERT_EQ(r->lastBlock(), above);
    EXPECT_NEAR(r->transform().rotation(), 0, 1e-4f) << "straight above: no turn";
    // From above, the same block is again the nearest, at distance 2, but now lies below. Rotation
    // 0 points up, so the rocket must make a half turn, given as -180.
    r->transform().SetPosition({0, 5, 0});
    r->UpdateChangeDirection();
    ASSERT_EQ(r->lastBlock(), above);
    EXPECT_NEAR(r->transform().rotation(), -180, 1e-4f) << "straight below";
    RunSeconds(0.2f);
    EXPECT_LT(r->transform().position().y, 5) << "flies down at it";
    // A small sideways drift is allowed, as the heading is a rounded angle.
    EXPECT_NEAR(r->transform().position().x, 0, 0.05f);
}

} // namespace
} // namespace Brevane::testing
