/*
 * Checks the gift offered on the first start of a later day, worth 5% of the shape counter. Each
 * test restarts the game on a chosen date while the save carries over, so coins added after one
 * start decide the gift at the next. A start uses up its day even when it offers nothing.
 */
#include "game/field/FieldFixture.h"

#include "bonus/PopupDay.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"

namespace Brevane::testing {
namespace {

class DailyGift : public FieldTest {
protected:
    /// Starts the game anew on `date`, on the same save.
    PopupDay& StartOn(engine::CalendarDate date)
    {
        // The old engine goes before the date changes and the new one boots. The popup returned
        // belongs to the new engine, so a reference to it must not be used after another
        // `StartOn`.
        engine.reset();
        platform.SetToday(date);
        Boot();
        return *engine->scene().Find("PopupDay")->GetComponent<PopupDay>();
    }

    static bool Offered(const PopupDay& popup) { return popup.panel->gameObject().activeInHierarchy(); }

    static constexpr engine::CalendarDate DAY_ONE{2026, 12, 22};
    static constexpr engine::CalendarDate DAY_TWO{2026, 12, 23};
};

TEST_F(DailyGift, TheFirstStartEverAndAnotherStartThatDayGiveNothing)
{
    EXPECT_FALSE(Offered(StartOn(DAY_ONE)));
    // A gift of 50000 would now be due, so its absence comes from the date and not from an empty
    // counter.
    DataManager::AddCoinsShape(1000000);
    const PopupDay& again = StartOn(DAY_ONE);
    EXPECT_FALSE(Offered(again));
    EXPECT_EQ(again.coins(), 0u);
}

TEST_F(DailyGift, ALaterDayOffersFivePercentOfTheShapeCounterAndTheButtonPaysIt)
{
    (void)StartOn(DAY_ONE);
    DataManager::AddCoinsShape(1000000);
    ASSERT_EQ(DataManager::GetCoinsShape(), 1000000u);
    // Taken by value before the restart, to be compared with the save as the new engine sees it.
    const std::uint64_t coins = DataManager::GetCoins();
    const std::uint64_t total = DataManager::GetCoinsTotal();

    PopupDay& popup = StartOn(DAY_TWO);
    ASSERT_TRUE(Offered(popup));
    EXPECT_EQ(popup.coins(), 50000u);
    EXPECT_EQ(popup.text->text, Utils::DisplayNumber(std::uint64_t{50000}, "C"));
    EXPECT_EQ(DataManager::GetCoins(), coins) << "nothing is paid before the press";

    ASSERT_TRUE(popup.button->Click());
    EXPECT_FALSE(Offered(popup));
    EXPECT_EQ(DataManager::GetCoins(), coins + 50000);
    EXPECT_EQ(DataManager::GetCoinsTotal(), total + 50000);
    // The gift counts toward the shape counter too: 1000000 + 50000.
    EXPECT_EQ(DataManager::GetCoinsShape(), 1050000u);
    EXPECT_FALSE(popup.button->Click()) << "the button went with the panel";
}

TEST_F(DailyGift, AGiftThatTruncatesToNothingShowsNoPopupAndStillUsesUpTheDay)
{
    (void)StartOn(DAY_ONE);
    DataManager::AddCoinsShape(19);
    ASSERT_EQ(DataManager::GetCoinsShape(), 19u);
    EXPECT_FALSE(Offered(StartOn(DAY_TWO))) << "19 x 0.05 = 0.95 gives 0";
    // The counter is now large enough for a gift, so only the used-up day can hold it back.
    DataManager::AddCoinsShape(1000000);
    EXPECT_FALSE(Offered(StartOn(DAY_TWO))) << "the day was used up";
    EXPECT_TRUE(Offered(StartOn({2026, 12, 24})));
}

} // namespace
} // namespace Brevane::testing
