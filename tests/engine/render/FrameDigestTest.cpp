/*
 * Checks that the digest of a frame stays equal while the picture does and differs as soon as
 * something drawn differs. Picture builds a small field and interface, runs one frame and digests
 * the scene together with its UISystem. The first test runs frames with nothing changing, the
 * second applies one change to a fresh Picture per case, and the third compares neighbouring
 * frames of something in motion. Screen size and Text::sizeScale are static settings that outlive
 * a Picture, so it sets the first when it is built and restores the second when it goes.
 */
#include "engine/render/FrameDigest.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A field (camera, a sprite, a ring's line, a particle system that waits) and an interface (a
// canvas with an image and a text).
struct Picture {
    Picture()
    {
        Screen::SetSize(466, 1008);
        GameObject* rig = engine.scene().CreateRoot("camera");
        rig->transform().SetPosition({0, 0, -5});
        camera = rig->AddComponent<Camera>();
        GameObject* field = engine.scene().CreateRoot("field");
        auto texture = std::make_shared<Texture2D>(4, 4);
        sprite = field->CreateChild("block")->AddComponent<SpriteRenderer>(Sprite::Create("block", texture));
        line = field->CreateChild("ring")->AddComponent<LineRenderer>();
        line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        ParticleSystem::Settings settings;
        // Keeps the system from starting by itself, so the digest can stand still until a test
        // calls Play.
        settings.playOnAwake = false;
        particles = field->CreateChild("confetti")->AddComponent<ParticleSystem>(settings);

        GameObject* ui = engine.scene().CreateRoot("canvas");
        ui->AddComponent<Canvas>();
        auto* imageRect = ui->CreateChild("bar")->AddComponent<RectTransform>();
        imageRect->Set(
            {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {200, 50}, .anchoredPosition = {300, 300}});
        image = imageRect->gameObject().AddComponent<Image>();
        image->type = Image::Type::Filled;
        auto* textRect = ui->CreateChild("label")->AddComponent<RectTransform>();
        textRect->Set(
            {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {400, 80}, .anchoredPosition = {300, 600}});
        text = textRect->gameObject().AddComponent<Text>();
        text->text = "LEVEL 3";
        // Digests are taken only after a full frame, so work done on a scene's first frame cannot
        // pass for a change later on.
        engine.Frame(FRAME);
    }
    ~Picture() { Text::sizeScale = 1; }

    std::uint64_t Digest() { return FrameDigest::Of(engine.scene(), &engine.System<UISystem>()); }

    // Owns the scene that the raw pointers below point into, so they are valid only as long as
    // this Picture. Members are built before the constructor body runs, so the engine is ready
    // when the body adds the first object.
    Engine engine;
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    LineRenderer* line = nullptr;
    ParticleSystem* particles = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST(FrameDigest, StaysTheSameWhileNothingShownChangesEvenAsTimeRuns)
{
    Picture picture;
    const std::uint64_t first = picture.Digest();
    // 30 frames of 1/60 s are half a second of running time. ASSERT stops at the first frame that
    // differs.
    for (int i = 0; i < 30; ++i) {
        picture.engine.Frame(FRAME);
        ASSERT_EQ(picture.Digest(), first) << "frame " << i;
    }
}

// No frame runs between a change and the second digest, so the digest must take colours, text,
// rectangles and static settings straight from their current state. A newly drawn property is
// covered only once it has a case in this table.
TEST(FrameDigest, ChangesWithEveryPropertyThatIsDrawn)
{
    const struct {
        const char* what;
        std::function<void(Picture&)> change;
    } cases[] = {
        {"sprite moved",
         [](Picture& p) {
             p.sprite->transform().SetPosition({0.01f, 0, 0});
         }},
        {"sprite turned", [](Picture& p) { p.sprite->transform().SetRotation(1); }},
        {"sprite scaled",
         [](Picture& p) {
             p.sprite->transform().SetLocalScale({2, 2, 1});
         }},
        {"sprite tinted", [](Picture& p) { p.sprite->color = Color::White().WithAlpha(0.5f); }},
        {"sprite's pixels painted",
         [](Picture& p) {
             // The sprite and its texture stay the same objects here and only the contents change,
             // so a digest of identities would miss it.
             p.sprite->sprite->texture->SetPixel(0, 0, {1, 2, 3, 255});
         }},
        {"sprite hidden", [](Picture& p) { p.sprite->gameObject().SetActive(false); }},
        {"drawing order", [](Picture& p) { p.sprite->sortingOrder = 5; }},
        {"line point moved", [](Picture& p) { p.line->positions[1].y = 0.5f; }},
        {"line coloured", [](Picture& p) { p.line->endColor = Color::Black(); }},
        {"camera moved",
         [](Picture& p) {
             p.camera->transform().SetPosition({0, 0.1f, -5});
         }},
        {"camera background", [](Picture& p) { p.camera->backgroundColor = Color::White(); }},
        {"text written", [](Picture& p) { p.text->text = "LEVEL 4"; }},
        {"text size setting", [](Picture&) { Text::sizeScale = 1.25f; }},
        {"text recoloured", [](Picture& p) { p.text->color = Color::Black(); }},
        {"bar filled", [](Picture& p) { p.image->SetFillAmount(0.5f); }},
        {"widget moved",
         [](Picture& p) {
             p.image->rectTransform()->SetAnchoredPosition({310, 300});
         }},
        {"widget hidden", [](Picture& p) { p.image->gameObject().SetActive(false); }},
        {"screen resized", [](Picture&) { Screen::SetSize(500, 1008); }},
    };
    for (const auto& c : cases) {
        Picture picture;
        const std::uint64_t before = picture.Digest();
        c.change(picture);
        EXPECT_NE(picture.Digest(), before) << c.what;
    }
}

TEST(FrameDigest, RunningParticlesAndAFadingTrailChangeItEveryFrame)
{
    const struct {
        const char* what;
        std::function<void(Picture&)> start;
    } cases[] = {
        {"particles",
         [](Picture& p) {
             p.particles->settings.emissionRate = 120;
             p.particles->settings.loop = true;
             p.particles->Play();
         }},
        {"trail",
         [](Picture& p) {
             // A ball's trail, left behind when the ball stops: it fades for half a second.
             auto* trail = p.engine.scene().CreateRoot("ball")->AddComponent<TrailRenderer>();
             trail->transform().SetPosition({1, 1, 0});
             // The frame between the two positions lets the trail take in the first one, so that a
             // stretch from x = 1 to x = 2 is left to fade.
             p.engine.Frame(FRAME);
             trail->transform().SetPosition({2, 1, 0});
         }},
    };
    for (const auto& c : cases) {
        Picture picture;
        c.start(picture);
        picture.engine.Frame(FRAME);
        std::uint64_t last = picture.Digest();
        // Neighbouring frames are compared, not each with the first. With the frame before the
        // loop this spans 11 frames, about 0.18 s, well inside the trail's half second of fading.
        for (int i = 0; i < 10; ++i) {
            picture.engine.Frame(FRAME);
            const std::uint64_t now = picture.Digest();
            EXPECT_NE(now, last) << c.what << ", frame " << i;
            last = now;
        }
    }
}

} // namespace
