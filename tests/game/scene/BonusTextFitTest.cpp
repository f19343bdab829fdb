// The boost buttons' texts measured with the font the window draws them in: each stays on one
// line in its box and clear of the video badge.
#include "game/bonus/BonusFixture.h"

#include "bonus/BoostClock.h"
#include "engine/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace Brevane::testing {
namespace {

constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Boots the game with ads at a fixed window size and measures texts with SDL_ttf instead of
// trusting the layout boxes. Drawn is the centre: it asks FontOf for the font at the on-screen
// size, measures the content and places the result inside the box from RectOf. The tests compare
// those rectangles in world coordinates.
class BonusTextFit : public BonusTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BOLD_FONT)) << "the font the game draws with (fonts-comfortaa)";
        ASSERT_EQ(TTF_Init(), 0);
        engine::Screen::SetSize(466, 1008);
        SetRowLevel("BALLS-NB", 2);
        BootWithAds();
        RunSeconds(0.1f);
    }
    void TearDown() override
    {
        // The fonts must be closed while SDL_ttf is still initialised, so this loop comes before
        // TTF_Quit.
        for (auto& [size, font] : _fonts) {
            TTF_CloseFont(font);
        }
        TTF_Quit();
    }

    static engine::Rect RectOf(const engine::Component& widget)
    {
        return widget.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    }
    // The font at the pixel size the front end picks for `text`.
    TTF_Font* FontOf(const engine::Text& text)
    {
        // The font size is multiplied by the vertical world scale, so a size of 40 at a scale of
        // 0.5 opens the font at 20 pixels. The absolute value keeps the size positive under a
        // flipped transform.
        const int size = static_cast<int>(std::lround(text.fontSize * std::abs(text.transform().lossyScale().y)));
        // Fonts are kept by pixel size, so a countdown measured hundreds of times opens its font
        // just once.
        auto [it, added] = _fonts.try_emplace(size, nullptr);
        if (added) {
            it->second = TTF_OpenFont(BOLD_FONT, size);
        }
        return it->second;
    }
    // Where the front end draws `content` for `text`: its rendered size placed by the alignment.
    engine::Rect Drawn(const engine::Text& text, const std::string& content)
    {
        int w = 0;
        int h = 0;
        // An ASSERT cannot be used here because the function returns a value.
        EXPECT_EQ(TTF_SizeUTF8(FontOf(text), content.c_str(), &w, &h), 0);
        const engine::Rect box = RectOf(text);
        const auto width = static_cast<float>(w);
        const auto height = static_cast<float>(h);
        // The alignment numbers a three by three grid row by row from the top left. A value of 5
        // gives column 2 and row 1: against the right edge, centred vertically.
        const int column = static_cast<int>(text.alignment) % 3;
        const int row = static_cast<int>(text.alignment) / 3;
        const float x = column == 0 ? box.x : column == 2 ? box.xMax() - width : box.center().x - width / 2;
        // Rows count from the top; the rectangle's y from the bottom.
        const float y = row == 0 ? box.yMax() - height : row == 2 ? box.y : box.center().y - height / 2;
        return {x, y, width, height};
    }

private:
    std::map<int, TTF_Font*> _fonts;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(BonusTextFit, EveryCountdownFitsOnOneLine)
{
    const struct {
        const char* name;
        const engine::Text* text;
        float seconds;
    } clocks[] = {{"coin timer", timer().tTimer, BonusTimer::TIME}, {"booster", booster().tTimer, BonusBooster::TIME}};
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.name);
        const float width = RectOf(*clock.text).width;
        // Each whole second is tried, since digits differ in width and the longest time need not
        // be the widest text.
        for (int s = 0; s <= static_cast<int>(clock.seconds); ++s) {
            const std::string shown = BoostClock::Format(static_cast<float>(s));
            // The measured width is a whole number of pixels, so the box is rounded as well: 119.6
            // allows a text of 120.
            ASSERT_LE(Drawn(*clock.text, shown).width, std::round(width)) << shown;
        }
    }
}

TEST_F(BonusTextFit, TheVideoBadgeCoversNoLabel)
{
    for (const engine::Button* button : {timer().bStart, booster().bExplosion}) {
        engine::GameObject& o = button->gameObject();
        SCOPED_TRACE(o.name);
        const engine::GameObject* badge = o.Find("Video");
        const engine::GameObject* label = o.Find("Label");
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(label, nullptr);
        const auto* text = label->GetComponent<engine::Text>();
        // The drawn text is compared, not the label's box, so the box may reach under the badge as
        // long as no writing does.
        const engine::Rect drawn = Drawn(*text, text->text);
        EXPECT_FALSE(Overlap(drawn, badge->GetComponent<engine::RectTransform>()->WorldRect())) << text->text;
        EXPECT_LE(drawn.xMax(), RectOf(*button).xMax()) << "inside its button";
    }
}

} // namespace
} // namespace Brevane::testing
