/*
 * Gives the end-to-end tests an engine behind a real front end, without a display or sound device,
 * and a way to look at what was drawn. `SetUp` opens the window, the helpers fill the scene, the
 * test runs frames, and `Shoot` saves a PNG and loads it into a `Picture`. Going through the file
 * means the screenshot path is exercised as well. Positions are in engine pixels with the origin
 * at the bottom left, and the picture does the flip to the image's rows.
 */
#pragma once

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturePainter.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

/// A screenshot read back from its PNG, addressed in engine pixels (origin bottom left).
struct Picture {
    int width = 0;
    int height = 0;
    // Row by row from the top, as in the image, without padding between rows.
    std::vector<engine::Color32> pixels;

    [[nodiscard]] engine::Color32 At(float x, float y) const
    {
        // Rounded down before the cast, which by itself would round -0.5 up to 0. Points off the
        // screen are then clamped to the nearest edge pixel, so the picture must not be empty.
        const int column = std::clamp(static_cast<int>(std::floor(x)), 0, width - 1);
        // Turns the rows over: with a height of 1008, y = 0 reads row 1007 and y = 1007.5 reads
        // row 0.
        const int row = std::clamp(height - 1 - static_cast<int>(std::floor(y)), 0, height - 1);
        return pixels[static_cast<std::size_t>(row * width + column)];
    }
    [[nodiscard]] engine::Color32 At(engine::Vector2 p) const { return At(p.x, p.y); }
};

/// Whether `c` is within `tolerance` of `expected` on every channel (alpha ignored).
inline ::testing::AssertionResult Near(engine::Color32 c, engine::Color32 expected, int tolerance = 8)
{
    // The bound itself still passes: with a tolerance of 8, an expected 26 accepts 18 to 34.
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(c.r, expected.r) && close(c.g, expected.g) && close(c.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    // The channels are cast to int because a byte would be printed as a character.
    return ::testing::AssertionFailure() << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

/// An engine shown by an SDL front end in an offscreen window drawn by the software renderer,
/// with helpers that build a field and read the screen back.
class SdlScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr engine::Color BACKGROUND{0.1f, 0.2f, 0.3f, 1};
    // `BACKGROUND` in bytes: 0.1, 0.2 and 0.3 of 255 are 25.5, 51 and 76.5, rounded up where
    // needed. Change the two together.
    static constexpr engine::Color32 BACKGROUND_PIXEL{26, 51, 77, 255};

    // Runs before `SetUp` opens the front end, and replaces a value already in the environment.
    SdlScene() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override
    {
        SdlFrontEnd::Options options;
        options.videoDriver = "offscreen";
        options.renderer = platform::RendererChoice::Request::Software;
        options.audio = false;
        // Read here and not in the constructor, so that a derived fixture can still change the
        // size in its own constructor.
        options.width = windowWidth;
        options.height = windowHeight;
        ASSERT_TRUE(frontEnd.Open(options));
        // Probes and mouse positions assume one drawable pixel per window pixel; a scaled drawable
        // would shift them all.
        ASSERT_EQ(frontEnd.drawableWidth(), windowWidth);
        ASSERT_EQ(frontEnd.drawableHeight(), windowHeight);
    }

    engine::Vector2 ScreenSize() const
    {
        // The whole drawable, side bars included. In a wide window this is larger than
        // `engine::Screen`, which covers the game's column.
        return {static_cast<float>(frontEnd.drawableWidth()), static_cast<float>(frontEnd.drawableHeight())};
    }

    engine::Camera* MakeCamera(engine::Vector3 at)
    {
        engine::GameObject* object = engine.scene().CreateRoot("Camera");
        object->transform().SetPosition(at);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->backgroundColor = BACKGROUND;
        return camera;
    }

    /// A white disc one world unit across (64 pixels at 64 pixels per unit).
    static std::shared_ptr<engine::Sprite> Disc()
    {
        // Each call makes a texture of its own, so two discs never share one; tests that count
        // uploads rely on this.
        auto texture = std::make_shared<engine::Texture2D>(64, 64);
        engine::TexturePainter painter(*texture);
        // The corners outside the circle have to be transparent, or the sprite would draw as a
        // square.
        painter.Clear(engine::Color::Clear());
        painter.FillCircle({32, 32}, 32, engine::Color::White());
        return engine::Sprite::Create("disc", std::move(texture), 64);
    }

    /// A plain white texture of `width` × `height` pixels at `pixelsPerUnit`.
    static std::shared_ptr<engine::Sprite> Block(int width, int height, float pixelsPerUnit)
    {
        // The size in the world is pixels divided by `pixelsPerUnit`: 64 by 16 at 32 gives 2 by
        // 0.5 units.
        auto texture = std::make_shared<engine::Texture2D>(width, height);
        engine::TexturePainter(*texture).Clear(engine::Color::White());
        return engine::Sprite::Create("block", std::move(texture), pixelsPerUnit);
    }

    engine::SpriteRenderer* MakeSprite(const std::shared_ptr<engine::Sprite>& sprite, engine::Vector3 at,
                                       engine::Color color, engine::GameObject* parent = nullptr)
    {
        // Without a parent the sprite becomes a root of the scene; with one it takes on the
        // parent's scale.
        engine::GameObject* object = parent ? parent->CreateChild("Sprite") : engine.scene().CreateRoot("Sprite");
        object->transform().SetPosition(at);
        return object->AddComponent<engine::SpriteRenderer>(sprite, color);
    }

    /// Saves a screenshot and reads it back.
    Picture Shoot()
    {
        // The process id keeps tests running side by side from overwriting each other's shot.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("ringburst-shot-" + std::to_string(::getpid()) + ".png");
        // An expectation and not an assertion, since GoogleTest's assertions return without a
        // value and cannot be used in a function that returns one.
        EXPECT_TRUE(frontEnd.SaveScreenshot(file.string()));
        Picture picture;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // Deleted before the result is examined, so a shot that fails to load leaves no file
        // behind either.
        std::filesystem::remove(file);
        if (loaded == nullptr) {
            return picture;
        }
        // This format has the bytes in the order red, green, blue, alpha on every machine, which
        // lets rows be copied straight into `Color32`.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        picture.width = rgba->w;
        picture.height = rgba->h;
        picture.pixels.resize(static_cast<std::size_t>(rgba->w * rgba->h));
        // Copied row by row because a surface's pitch may be larger than its width times four
        // bytes.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&picture.pixels[static_cast<std::size_t>(y * rgba->w)],
                        static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
        }
        SDL_FreeSurface(rgba);
        return picture;
    }

    /// The window opened by `SetUp`; a test's constructor may choose another.
    int windowWidth = 466;
    int windowHeight = 1008;
    // The order matters: the engine takes the device and the front end takes the engine, so each
    // is built after what it uses and destroyed before it.
    SdlPlatform device;
    engine::Engine engine{&device};
    SdlFrontEnd frontEnd{engine};
};

} // namespace platform::testing
