/*
 * Boots the game once for each of three screen sizes and checks that the bonus widgets sit in
 * their bands and are the same objects the scene finds by path. Control runs in the order a player
 * would see it: the playing screen is measured first, then the level is declared won and the test
 * waits for the menu before measuring the menu's button. The bands are defined in reference pixels
 * and scaled to the screen by its width. The rectangles have their origin at the bottom left, so a
 * band at the bottom starts at y 0.
 */
#include "game/bonus/BonusFixture.h"

#include "bonus/PopupDay.h"
#include "engine/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/BonusLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevane::testing {
namespace {

struct ScreenSize {
    int width;
    int height;
};

class BonusLayoutOnScreen : public BonusTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    engine::Rect RectOf(const engine::Component& widget)
    {
        return widget.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    }
    /// Screen pixels per reference pixel.
    float Scale() const { return static_cast<float>(GetParam().width) / 1242.0f; }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer)
    {
        // Half a pixel of tolerance, so that float rounding in the scaled layout does not fail a
        // widget that lies exactly on an edge.
        constexpr float SLACK = 0.5f;
        return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.xMax() <= outer.xMax() + SLACK &&
               inner.yMax() <= outer.yMax() + SLACK;
    }
};

TEST_P(BonusLayoutOnScreen, WidgetsSitInTheirBottomBandsAndCarryTheNamesOfTheirFields)
{
    const ScreenSize screen = GetParam();
    // The size is set before booting, so the scene never runs a frame at another one.
    engine::Screen::SetSize(screen.width, screen.height);
    SetRowLevel("BALLS-NB", 2);
    BootWithAds();
    booster().timerWaiting = 0;
    RunSeconds(0.1f);

    const PopupDay& popup = *engine->scene().Find("PopupDay")->GetComponent<PopupDay>();
    const std::vector<std::pair<std::string, const engine::Component*>> paths = {
        {"CanvasMain/BonusBand/BonusTimer/bStart", timer().bStart},
        {"CanvasMain/BonusBand/BonusTimer/iTimer", timer().iTimer},
        {"CanvasMain/BonusBand/BonusTimer/iTimer/tTimer", timer().tTimer},
        {"CanvasMain/BonusBand/BonusBooster/bExplosion", booster().bExplosion},
        {"CanvasMain/BonusBand/BonusBooster/iTimer", booster().iTimer},
        {"CanvasMain/BonusBand/BonusBooster/iTimer/tTimer", booster().tTimer},
        {"CanvasMenu/ButtonBonus/bBonus", buttonBonus().button},
        {"CanvasMenu/ButtonBonus/bBonus/textNb", buttonBonus().textNb},
        {"CanvasMenu/ButtonBonus/bBonus/textBonus", buttonBonus().textBonus},
        {"PopupDay/panel", popup.panel},
        {"PopupDay/panel/Window/text", popup.text},
        {"PopupDay/panel/Window/button", popup.button},
    };
    for (const auto& [path, widget] : paths) {
        // Comparing addresses proves two things at once: the path exists, and the field points at
        // that very object and not at another of the same name.
        EXPECT_EQ(engine->scene().Find(path), &widget->gameObject()) << path;
    }

    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    const engine::Rect hudBand{0, 0, w, BonusLayout::HUD_BAND_HEIGHT * Scale()};
    const engine::Rect left{0, 0, w / 2, h};
    const engine::Rect right{w / 2, 0, w / 2, h};
    EXPECT_TRUE(Inside(RectOf(*timer().bStart), hudBand));
    EXPECT_TRUE(Inside(RectOf(*timer().bStart), left));
    EXPECT_TRUE(Inside(RectOf(*timer().iTimer), RectOf(*timer().bStart))) << "covered by its button at rest";
    EXPECT_TRUE(Inside(RectOf(*booster().bExplosion), hudBand));
    EXPECT_TRUE(Inside(RectOf(*booster().bExplosion), right));

    // The bonus button is drawn on the menu, between levels.
    game().SetStatus(Game::Status::Winning);
    // An assertion, not an expectation: if the menu never comes, measuring its button would say
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return game().status() == Game::Status::Waiting; }, 2.5f));
    RunSeconds(0.6f); // the menu slides its bonus button in over 0.5 s
    const engine::Rect menuBand{0, 0, w / 2, BonusLayout::MENU_BAND_HEIGHT * Scale()};
    EXPECT_TRUE(Inside(RectOf(*buttonBonus().button), menuBand));

    const engine::Rect screenRect{0, 0, w, h};
    // Being inside each other both ways means the two rectangles are equal, give or take the
    // slack.
    EXPECT_TRUE(Inside(screenRect, RectOf(*popup.panel)) && Inside(RectOf(*popup.panel), screenRect))
        << "the backdrop covers the screen";
    EXPECT_TRUE(Inside(RectOf(*popup.button), screenRect));
}

// The first and last sizes have nearly the same shape (height about 2.16 times width) at scales
// 0.375 and 1; the middle one is short, which squeezes the layout vertically.
INSTANTIATE_TEST_SUITE_P(Screens, BonusLayoutOnScreen,
                         ::testing::Values(ScreenSize{466, 1008}, ScreenSize{466, 700}, ScreenSize{1242, 2688}));

} // namespace
} // namespace Brevane::testing
