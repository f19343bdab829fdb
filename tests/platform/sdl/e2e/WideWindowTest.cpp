// A window wider than a portrait screen shows the game in a centred column, and a press lands on
// what is drawn beneath it.
#include "SdlScene.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// With 1000 by 600 pixels the 9:16 column is 600 * 9 / 16 = 337.5, rounded to 338, wide. That
// leaves a bar of 331 on either side, so the column runs from x = 331 to 669 with its middle at
// 500.
class WideWindow : public platform::testing::SdlScene {
protected:
    WideWindow()
    {
        // Set in the constructor because `SetUp`, which opens the window, runs after it.
        windowWidth = 1000;
        windowHeight = 600;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // Window coordinates, counted from the left edge of the window including the bar, not from
        // the column.
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    void Click(int x, int y)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e = Mouse(type, x, y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            // A frame after each event lets the engine see the press and the release in separate
            // frames.
            frontEnd.RunFrame(FRAME);
        }
    }
};

TEST_F(WideWindow, ShowsTheGameInACentredColumnWhereClicksLandOnWhatIsDrawn)
{
    MakeCamera({0, 0, -4.8f});
    GameObject& canvas = engine.scene().CreateRoot("Canvas")->AddComponent<Canvas>()->gameObject();
    // A button over the column's left half, the whole height.
    auto* rect = canvas.CreateChild("left")->AddComponent<RectTransform>();
    rect->Set({.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}, .anchoredPosition = {0, 0}});
    rect->gameObject().AddComponent<Image>()->color = Color::White();
    int clicks = 0;
    rect->gameObject().AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    frontEnd.RunFrame(FRAME);

    EXPECT_EQ(Screen::width(), 338) << "the game's screen is the 9:16 column";
    EXPECT_EQ(Screen::height(), 600);
    const platform::testing::Picture shot = Shoot();
    ASSERT_EQ(shot.width, 1000);
    // The bars continue the field's background rather than framing it in black.
    EXPECT_TRUE(platform::testing::Near(shot.At(100, 300), BACKGROUND_PIXEL)) << "the left bar";
    EXPECT_TRUE(platform::testing::Near(shot.At(900, 300), BACKGROUND_PIXEL)) << "the right bar";
    EXPECT_TRUE(platform::testing::Near(shot.At(340, 300), {255, 255, 255, 255}, 12))
        << "the button's left end (tinted as hovered)";
    EXPECT_TRUE(platform::testing::Near(shot.At(495, 300), {255, 255, 255, 255}, 12)) << "and its right end";
    EXPECT_TRUE(platform::testing::Near(shot.At(505, 300), BACKGROUND_PIXEL)) << "the field beside it";

    Click(340, 300);
    Click(495, 300);
    EXPECT_EQ(clicks, 2) << "clicks over the drawn button press it";
    Click(505, 300);
    EXPECT_EQ(clicks, 2) << "beside it they do not";
    // A press in a bar is nobody's: neither the button's nor the field's.
    SDL_Event press = Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(Input::touchCount(), 0);
    Click(100, 300);
    EXPECT_EQ(clicks, 2);
}

} // namespace
