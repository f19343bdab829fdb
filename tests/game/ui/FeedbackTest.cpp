/*
 * Boots the game scene, acts as a player would and checks what is then seen and heard: pay
 * numbers, knocks, coin flights, the ticking counter, confetti and short messages. Sounds are read
 * back from a recording mixer, the rest from the scene's own widgets. Time moves on through
 * engine->Frame and RunSeconds, so a test notes its starting values, acts, steps through part of
 * an animation and compares. Settings and balances the scene starts from are stored before
 * BootScene.
 */
#include "UiFixture.h"

#include "bonus/PopupDay.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/Block.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "scene/FieldSprites.h"
#include "services/i18n/I18nAssets.h"
#include "ui/Celebration.h"
#include "ui/CoinFlights.h"
#include "ui/Confetti.h"
#include "ui/FieldOverlay.h"
#include "ui/FloatingNumbers.h"
#include "ui/PopupConfirmation.h"
#include "ui/ResultsCard.h"
#include "ui/RewardedVideo.h"
#include "ui/ShopItem.h"
#include "ui/ShopItemReset.h"
#include "ui/SoundManager.h"
#include "ui/Toast.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevane::testing {
namespace {

using Kind = platform::RecordingMixer::Kind;

// The accessors look their component up in the current scene and dereference it at once, so
// BootScene has to come first, and a reference kept from one scene must not be used after
// engine.reset().
class FeedbackTest : public UiTest {
protected:
    FloatingNumbers& numbers() { return *Root("FloatingNumbers").GetComponent<FloatingNumbers>(); }
    CoinFlights& flights() { return *Root("CoinFlights").GetComponent<CoinFlights>(); }

    /// A level in play with its first ring inside the arena; its first block, `health` strong.
    Block& PlayWithBlock(std::uint64_t health)
    {
        BootScene(false);
        EXPECT_TRUE(menu().bPlay->Click());
        RunSeconds(2); // the arena covers the first ring
        // front() needs a level that has blocks. Setting the health here makes the pay of a hit a
        // known number.
        Block& block = *game().GetBlocks().front();
        block.SetHealth(health);
        // Cleared last, so that the sounds of the boot and the button do not count in HitClips or
        // Fired.
        mixer->Clear();
        return block;
    }
    // Clips stay in the order they were played, as the pitch test compares each knock with the one
    // before.
    std::vector<std::string> HitClips()
    {
        std::vector<std::string> clips;
        for (const auto& e : mixer->Entries(Kind::Event)) {
            if (e.name == "BlockHit") {
                clips.push_back(e.clip);
            }
        }
        return clips;
    }
    Confetti& confetti() { return *Root("Confetti").GetComponent<Confetti>(); }
    float PieceY() { return confetti().pieces[0]->rectTransform()->anchoredPosition().y; }
    int Fired(const std::string& name)
    {
        int n = 0;
        for (const auto& e : mixer->Entries(Kind::Event)) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }
    // The first coin of the pool in flight, or null when none is, so callers assert on it before
    // reading its position.
    const engine::Image* ActiveCoin()
    {
        for (const engine::Image* c : flights().coins) {
            if (c->gameObject().activeSelf()) {
                return c;
            }
        }
        return nullptr;
    }
    // Null when no number is showing; otherwise the first active one in pool order, which need not
    // be the latest.
    const engine::Text* ActiveNumber()
    {
        for (const engine::Text* t : numbers().texts) {
            if (t->gameObject().activeSelf()) {
                return t;
            }
        }
        return nullptr;
    }
    /// The coin balance the counter shows, its "$" and separators dropped.
    std::uint64_t Counter()
    {
        std::string digits = hud().textCoins->text;
        // Dropping all but the digits turns "$1,050" into 1050. This holds while the counter
        // writes every digit: a shortened "1.5K" would read as 15, and a text without digits makes
        // stoull throw.
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        return std::stoull(digits);
    }
};

TEST_F(FeedbackTest, AHitThatDoesNotBreakShowsItsPayPlaysAKnockAndSwellsThePictureButNotTheCollider)
{
    Block& block = PlayWithBlock(10);
    auto* picture = block.gameObject().GetComponent<engine::SpriteRenderer>();
    const auto rest = picture->sprite;
    const float restWidth = picture->size().x;
    const float radius = static_cast<engine::CircleCollider2D*>(block.circleCollider)->radius();

    // 3 of 10 health leaves 7, and the pay shown equals the damage done, "+3".
    block.Touch(3);
    EXPECT_EQ(block.health(), 7u);
    engine->Frame(FRAME); // the frame of the hit shows it
    const engine::Text* number = ActiveNumber();
    ASSERT_NE(number, nullptr) << "a hit that breaks nothing still answers with its pay";
    EXPECT_EQ(number->text, "+3");
    EXPECT_EQ(HitClips().size(), 1u);
    EXPECT_NEAR(picture->size().x, restWidth * FieldSprites::POP_SCALE, 1e-4f);
    EXPECT_EQ(picture->color, engine::Color::White()) << "the flash is kept";
    // The swell belongs to the picture alone; a collider growing with it would change where balls
    // meet the block.
    EXPECT_FLOAT_EQ(static_cast<engine::CircleCollider2D*>(block.circleCollider)->radius(), radius);

    RunSeconds(Block::FLASH_SECONDS + FRAME);
    EXPECT_EQ(picture->sprite, rest) << "back to its size with its resting colour";
    EXPECT_EQ(picture->color.r, 0);
}

TEST_F(FeedbackTest, HundredsOfHitsASecondKnockAFewTimesASecondInTurningPitches)
{
    // Strong enough to outlast 600 hits of 1, so that none of them becomes a break.
    Block& block = PlayWithBlock(1'000'000'000);
    for (int frame = 0; frame < 60; ++frame) {
        for (int hit = 0; hit < 10; ++hit) {
            block.Touch(1);
        }
        engine->Frame(FRAME);
    }
    const std::vector<std::string> clips = HitClips();
    // 600 hits over one second: one knock each throttle period, the first at once.
    EXPECT_GE(clips.size(), 10u);
    // The knock at once plus one per full period: a delay of 0.08 s, say, would allow 12 + 1 = 13.
    EXPECT_LE(clips.size(), static_cast<std::size_t>(1 / SoundManager::DELAY_HIT) + 1);
    for (std::size_t i = 1; i < clips.size(); ++i) {
        EXPECT_NE(clips[i], clips[i - 1]) << "knock " << i << " at another pitch than the one before";
    }
    // Equality also shows that the pool is full, so the test does reach the case where numbers
    // must be reused.
    EXPECT_EQ(numbers().Active(), FloatingNumbers::POOL_SIZE) << "the pool is reused, never grown";
}

TEST_F(FeedbackTest, ABreakSendsCoinsToTheCounterWhichTicksUpToTheBalance)
{
    Block& block = PlayWithBlock(1000);
    const std::uint64_t before = Counter();
    // Far more damage than health: the pay is the 1000 health left, not the 1,000,000 dealt, as
    // the final balance confirms.
    block.Touch(1'000'000);
    ASSERT_EQ(flights().Active(), static_cast<std::size_t>(CoinFlights::COINS_PER_BREAK));

    // After a single frame the count must lie strictly between the old balance and the new one, so
    // neither a late start nor a jump passes.
    engine->Frame(FRAME);
    const std::uint64_t early = Counter();
    EXPECT_GT(early, before) << "the counter moves at once";
    EXPECT_LT(early, before + 1000) << "and ticks up rather than jumping";

    // Each coin ends its flight nearer the counter at the top than where it left the block.
    const engine::Image* coin = nullptr;
    // Unlike ActiveCoin, this keeps the last active coin of the pool.
    for (const engine::Image* c : flights().coins) {
        coin = c->gameObject().activeSelf() ? c : coin;
    }
    ASSERT_NE(coin, nullptr);
    const float start = coin->rectTransform()->anchoredPosition().y;
    // Stops short of a full flight, so that the coin is still on its way when its height is read.
    RunSeconds(CoinFlights::FLIGHT_SECONDS * 0.8f);
    EXPECT_GT(coin->rectTransform()->anchoredPosition().y, start) << "it flies up to the counter";
    RunSeconds(CoinFlights::FLIGHT_SECONDS);
    EXPECT_EQ(flights().Active(), 0u);
    EXPECT_EQ(Counter(), before + 1000);
}

TEST_F(FeedbackTest, UnderReducedMotionNoCoinFliesAndTheCounterStillArrives)
{
    // The toggle flips the setting, so this relies on reduced motion being off when the test
    // starts.
    Comfort::ToggleReducedMotion();
    Block& block = PlayWithBlock(50);
    const std::uint64_t before = Counter();
    block.Touch(1'000'000);
    EXPECT_EQ(flights().Active(), 0u);
    // With no flight to wait for, the counter's own tick time bounds the arrival.
    RunSeconds(CanvasMain::TICK_SECONDS + FRAME);
    EXPECT_EQ(Counter(), before + 50);
}

// A video that pays nothing says why, and the message goes by itself.
TEST_F(FeedbackTest, AVideoClosedEarlyOrMissingSaysSoInAShortMessageThatGoes)
{
    BootScene(true);
    // Refresh lets the row take up the new ad state before its video button is clicked.
    ads.videoReady = true;
    Refresh();
    ShopItem& row = Upgrade("balls-speed");
    ASSERT_TRUE(row.buttonVideo->Click());
    EXPECT_EQ(Toast::Current(), "") << "nothing while the video plays";
    // The argument tells whether the video was watched to its end: false brings the message, true
    // none.
    ads.Close(false);
    EXPECT_EQ(Toast::Current(), Toast::VIDEO_CLOSED_EARLY);
    RunSeconds(Toast::SECONDS + FRAME);
    EXPECT_EQ(Toast::Current(), "") << "gone by itself";

    ads.videoReady = true;
    Refresh();
    ASSERT_TRUE(row.buttonVideo->Click());
    ads.Close(true);
    EXPECT_EQ(Toast::Current(), "") << "a watched video needs no word";

    ads.videoReady = false;
    RewardedVideo::Show({});
    EXPECT_EQ(Toast::Current(), Toast::VIDEO_UNAVAILABLE);
}

TEST_F(FeedbackTest, TheVideosMessagesSpeakThePlayersLanguage)
{
    const struct {
        const char* language;
        const char* unavailable;
    } cases[] = {{"FR", "Aucune vidéo disponible pour le moment"},
                 {"ES", "No hay ningún vídeo disponible ahora"},
                 {"DE", "Gerade ist kein Video verfügbar"},
                 {"RU", "Сейчас нет доступных видео"}};
    for (const auto& c : cases) {
        // Stored ahead of the boot and followed by a fresh engine each round, so that the scene
        // wakes in this language instead of keeping that of the last case.
        engine::PlayerPrefs::SetString("LANGUAGE1", c.language);
        engine.reset();
        // The shipped language tables, which the scene's language service reads as it wakes.
        GameUtils::I18nAssets::RegisterFolder(RINGBURST_ASSETS_DIR);
        BootScene(false);
        RewardedVideo::Show({}); // no ad service: no video
        EXPECT_EQ(Toast::Current(), c.unavailable) << c.language;
    }
}

// A won level: its card under the banner, three stars popping in turn, confetti falling; all of
// it gone once the level is banked. Reduced motion keeps the card and still stars only.
TEST_F(FeedbackTest, AWonLevelShowsItsCardWithStarsPoppingInTurnAndConfettiFalling)
{
    for (const bool reduced : {false, true}) {
        engine.reset();
        // Toggles just when the setting differs from this round's: if it starts off, round one
        // leaves it and round two flips it once.
        if (reduced != Comfort::ReducedMotion()) {
            Comfort::ToggleReducedMotion();
        }
        (void)PlayWithBlock(1);
        const ResultsCard& card = *Root("ResultsCard").GetComponent<ResultsCard>();
        EXPECT_FALSE(card.panel->activeSelf());
        // Breaks the blocks of the whole level, not just the one prepared above, since that is
        // what wins it.
        for (Block* block : game().GetBlocks()) {
            block->Touch(1'000'000);
        }
        // Allows up to two seconds for the win; the extra frame lets the card and the confetti
        // react to the new status.
        ASSERT_TRUE(RunUntil([this] { return game().status() == Game::Status::Winning; }, 2));
        engine->Frame(FRAME);
        ASSERT_TRUE(card.panel->activeSelf());
        const auto scale = [&card](std::size_t i) { return card.stars[i]->transform().localScale().x; };
        EXPECT_EQ(confetti().falling(), !reduced);
        const float y0 = PieceY();
        if (!reduced) {
            EXPECT_EQ(scale(0), 0) << "the first star waits for its turn";
            // Lands 60% into the first star's pop, where its scale has overshot 1 while the third
            // has not begun.
            RunSeconds(ResultsCard::FIRST_STAR + ResultsCard::POP_SECONDS * 0.6f);
            EXPECT_GT(scale(0), 1) << "it pops past its size";
            EXPECT_EQ(scale(2), 0) << "the last one still waits";
            // Time for the remaining stars to finish, so that the loop below finds each at 1.
            RunSeconds(0.8f);
            EXPECT_LT(PieceY(), y0) << "confetti falls";
        } else {
            RunSeconds(0.5f);
            EXPECT_FALSE(confetti().pieces[0]->gameObject().activeSelf()) << "no confetti";
        }
        for (std::size_t i = 0; i < card.stars.size(); ++i) {
            EXPECT_FLOAT_EQ(scale(i), 1) << "star " << i << " settled";
        }
        RunSeconds(2);
        EXPECT_NE(game().status(), Game::Status::Winning);
        EXPECT_FALSE(card.panel->activeSelf()) << "gone once banked";
        EXPECT_FALSE(card.stars[1]->gameObject().activeSelf());
        EXPECT_FALSE(confetti().pieces[0]->gameObject().activeSelf());
    }
}

// Off the field: a purchase sends coins from the counter to its button, which ticks down; the
// daily gift sends them from its button to the counter with the reward's sound; a confirmed reset
// gets confetti, the winning sound and a word.
TEST_F(FeedbackTest, APurchaseTheDailyGiftAndAResetEachGetTheirMoment)
{
    SetBalance("1000");
    // Enough for the arena's reset.
    engine::PlayerPrefs::SetString("COINSSHAPE1", "2000");
    BootScene(false);
    ShopItem& row = Upgrade("balls-speed");
    // Noted before the click, since the row may ask another price after the purchase.
    const std::uint64_t price = row.db()->GetCoins();
    ASSERT_LT(price, 1000u);
    mixer->Clear();
    ASSERT_TRUE(row.button->Click());
    EXPECT_EQ(Fired("Purchase"), 1);
    ASSERT_EQ(flights().Active(), static_cast<std::size_t>(Celebration::PURCHASE_COINS));
    engine->Frame(FRAME);
    EXPECT_LT(Counter(), 1000u) << "the counter ticks down at once";
    EXPECT_GT(Counter(), 1000 - price) << "rather than jumping";
    // The button's centre in the space of the coins' anchoredPosition, so that the two can be
    // subtracted.
    const engine::Vector2 target =
        Celebration::ReferenceCentre(*row.button->gameObject().GetComponent<engine::RectTransform>());
    const engine::Image* coin = ActiveCoin();
    ASSERT_NE(coin, nullptr);
    const auto distance = [&] {
        const engine::Vector2 at = coin->rectTransform()->anchoredPosition();
        return std::hypot(at.x - target.x, at.y - target.y);
    };
    const float far = distance();
    // At 80% of the flight the coin should be past half of its way but not yet back in the pool.
    RunSeconds(CoinFlights::FLIGHT_SECONDS * 0.8f);
    EXPECT_LT(distance(), far / 2) << "the coins fly to what they bought";
    RunSeconds(CoinFlights::FLIGHT_SECONDS);
    EXPECT_EQ(Counter(), 1000 - price);

    // A reset, confirmed: its ceremony plays over the menu.
    mixer->Clear();
    // This click just opens the question; the message waits for the confirming button.
    ASSERT_TRUE(Reset("area-size").button->Click());
    EXPECT_EQ(Toast::Current(), "") << "nothing before the confirmation";
    ASSERT_TRUE(confirmation().buttonOk->Click());
    EXPECT_EQ(Toast::Current(), Celebration::ARENA_RESET);
    EXPECT_TRUE(confetti().falling());
    EXPECT_EQ(Fired("Win"), 1);
}

TEST_F(FeedbackTest, TheDailyGiftFliesItsCoinsToTheCounterWithTheRewardsSound)
{
    platform.SetToday({2026, 12, 22});
    BootScene(false);
    // These coins outlive engine.reset(), and the boot on the next day then finds the gift open.
    DataManager::AddCoinsShape(1'000'000);
    engine.reset();
    platform.SetToday({2026, 12, 23});
    BootScene(false);
    PopupDay& gift = *Root("PopupDay").GetComponent<PopupDay>();
    ASSERT_TRUE(gift.panel->gameObject().activeInHierarchy());
    const std::uint64_t before = Counter();
    mixer->Clear();
    ASSERT_TRUE(gift.button->Click());
    EXPECT_EQ(Fired("Reward"), 1);
    EXPECT_EQ(flights().Active(), static_cast<std::size_t>(Celebration::GIFT_COINS));
    engine->Frame(FRAME);
    EXPECT_GT(Counter(), before);
    // One flight plus a stagger for each coin, so that the last to set off has landed too.
    RunSeconds(CoinFlights::FLIGHT_SECONDS + CoinFlights::STAGGER * Celebration::GIFT_COINS);
    EXPECT_EQ(flights().Active(), 0u);
    // The gift comes to a twentieth of the million coins added the day before.
    EXPECT_EQ(Counter(), before + 50'000);
}

TEST_F(FeedbackTest, AfterAWinTheBonusOfferAndPlayWeighTheSame)
{
    BootScene(false);
    const engine::Rect bonus = menu().bBonus->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect play = menu().bPlay->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(bonus.width, play.width);
    EXPECT_FLOAT_EQ(bonus.height, play.height);
    EXPECT_FLOAT_EQ(bonus.y, play.y) << "side by side";
    const float middle = static_cast<float>(engine::Screen::width()) / 2;
    // With the middle at 500, a bonus button ending at 480 needs the play button to start at 520;
    // half a pixel is allowed for rounding.
    EXPECT_NEAR(middle - bonus.xMax(), play.x - middle, 0.5f) << "as far from the middle";
}

} // namespace
} // namespace Brevane::testing
