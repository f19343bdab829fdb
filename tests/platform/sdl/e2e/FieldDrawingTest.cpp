/*
 * Places sprites, lines, trails and particles in world space, draws a frame and compares screen
 * pixels with expected colours. Most probe points come from the scene's own camera: Project turns
 * a world point into a screen position, and PixelsPerUnit gives the length of one unit at a depth.
 * Some tests also read the frame statistics to check how drawing is batched and when textures are
 * uploaded. Objects have to be in the scene before RunFrame, whose result Shoot then reads back.
 */
#include "SdlScene.h"

#include "engine/Debug.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <cmath>
#include <numbers>

using namespace engine;
using platform::testing::Near;
using platform::testing::Picture;

namespace {

constexpr Color32 RED_PIXEL{255, 0, 0, 255};
constexpr Color32 WHITE_PIXEL{255, 255, 255, 255};

class FieldDrawing : public platform::testing::SdlScene {
protected:
    Vector2 Project(Vector3 world) const { return camera->WorldToScreenPoint(world, ScreenSize()).xy(); }
    float PixelsPerUnit(float z) const { return camera->PixelsPerUnit(z, ScreenSize()); }

    // Runs while the fixture is built, after the SdlScene base and before SetUp, so each test
    // starts with this camera in the scene.
    Camera* camera = MakeCamera({0, 0, -4.8f});
};

TEST_F(FieldDrawing, SpritesAppearWhereTheCameraProjectsThemAtTheScaleOfTheirDepth)
{
    const std::shared_ptr<Sprite> disc = Disc();
    // The last position is farther from the camera, at z 5, so its disc needs a radius of its own
    // on screen.
    const std::vector<Vector3> positions{{0, 0, 0}, {2, 3, 0}, {-3, -1.5f, 0}, {1.5f, -7, 0}, {-2, 6, 5}};
    for (const Vector3& at : positions) {
        MakeSprite(disc, at, {1, 0, 0, 1});
    }
    ASSERT_TRUE(frontEnd.RunFrame(FRAME));
    const Picture shot = Shoot();
    ASSERT_EQ(shot.width, 466);
    ASSERT_EQ(shot.height, 1008);

    for (const Vector3& at : positions) {
        const Vector2 centre = Project(at);
        // A disc one unit across: half a unit of radius at its own depth's scale.
        const float radius = 0.5f * PixelsPerUnit(at.z);
        EXPECT_TRUE(Near(shot.At(centre), RED_PIXEL)) << at.x << "," << at.y << "," << at.z;
        // Probes at 0.7 and 1.3 of the radius keep well away from the rim, where a pixel may be
        // only partly covered.
        EXPECT_TRUE(Near(shot.At(centre + Vector2{radius * 0.7f, 0}), RED_PIXEL)) << at.z;
        EXPECT_TRUE(Near(shot.At(centre - Vector2{0, radius * 0.7f}), RED_PIXEL)) << at.z;
        EXPECT_TRUE(Near(shot.At(centre + Vector2{radius * 1.3f, 0}), BACKGROUND_PIXEL)) << at.z;
        EXPECT_TRUE(Near(shot.At(centre + Vector2{0, radius * 1.3f}), BACKGROUND_PIXEL)) << at.z;
    }
    EXPECT_TRUE(Near(shot.At(40, 40), BACKGROUND_PIXEL));
    EXPECT_TRUE(Near(shot.At(430, 960), BACKGROUND_PIXEL));
    EXPECT_EQ(frontEnd.lastFrameStats().itemsDrawn, 5);
}

TEST_F(FieldDrawing, SpritesTurnCounterClockwiseScaleWithTheirParentsAndBlendTheirAlpha)
{
    // A bar 2 units long and 0.5 high, pivoted at its left end, under a parent scaled 1.5: turned
    // by 90 degrees it reaches 3 units straight up.
    auto bar = Block(64, 16, 32);
    bar->pivot = {0, 0.5f};
    GameObject* parent = engine.scene().CreateRoot("Parent");
    parent->transform().SetLocalScale({1.5f, 1.5f, 1});
    SpriteRenderer* sprite = MakeSprite(bar, {0, 0, 0}, Color::White(), parent);
    sprite->transform().SetRotation(90);
    MakeSprite(Block(32, 32, 32), {3, -5, 0}, {1, 1, 1, 0.5f});

    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    EXPECT_TRUE(Near(shot.At(Project({0, 0.3f, 0})), WHITE_PIXEL));
    EXPECT_TRUE(Near(shot.At(Project({0, 2.8f, 0})), WHITE_PIXEL));
    EXPECT_TRUE(Near(shot.At(Project({0, 3.3f, 0})), BACKGROUND_PIXEL));
    // This point would be white if the bar turned clockwise or about its middle, and the next one
    // if it had not turned at all.
    EXPECT_TRUE(Near(shot.At(Project({0, -1, 0})), BACKGROUND_PIXEL));
    EXPECT_TRUE(Near(shot.At(Project({1, 0, 0})), BACKGROUND_PIXEL));
    // Straight alpha: half white over the background.
    EXPECT_TRUE(Near(shot.At(Project({3, -5, 0})), {140, 153, 166, 255}, 4));
}

TEST_F(FieldDrawing, SpritesOfOneTextureAreOneGeometryCallPerRunAndTexturesUploadOnlyWhenChanged)
{
    const std::shared_ptr<Sprite> a = Disc();
    const std::shared_ptr<Sprite> b = Disc();
    const auto field = [&](const std::shared_ptr<Sprite>& sprite, int count, int order) {
        for (int i = 0; i < count; ++i) {
            // Rows of 20 from x -4 to 4, starting at y -9. The integer division i / 20 gives the
            // row: sprite 45 is in row 2, at y -7.
            MakeSprite(sprite, {-4 + 8.0f * static_cast<float>(i % 20) / 19, -9 + static_cast<float>(i / 20), 0},
                       Color::White())
                ->sortingOrder = order;
        }
    };
    // The sorting orders draw a, then b, then a again, so the texture changes twice: three runs
    // and three calls. Each Disc call gives a texture of its own, so two are uploaded even though
    // their pixels are alike.
    field(a, 300, 0);
    field(b, 100, 1);
    field(a, 50, 2);

    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().geometryCalls, 3);
    EXPECT_EQ(frontEnd.lastFrameStats().textureUploads, 2);
    EXPECT_EQ(frontEnd.lastFrameStats().itemsDrawn, 450);

    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().textureUploads, 0);

    // A texture painted again is sent again, and the screen shows its new pixels.
    std::vector<Color32> green(a->texture->pixels().size(), Color32{0, 255, 0, 255});
    a->texture->SetPixels(std::move(green));
    frontEnd.RunFrame(FRAME);
    EXPECT_EQ(frontEnd.lastFrameStats().textureUploads, 1);
    // All three groups have a sprite at this spot; the one on top has order 2 and uses a, so the
    // new green shows.
    EXPECT_TRUE(Near(Shoot().At(Project({-4, -9, 0})), {0, 255, 0, 255}));
}

TEST_F(FieldDrawing, BatchedSpritesShowWhatTheyShowDrawnOneByOne)
{
    // Overlapping turned sprites of several tints and opacities, with a trail across them: drawn
    // from one texture they go in one call, from two textures of the same pixels taken in turn
    // each goes alone. The two pictures must be the same, overlaps and blending included.
    const std::shared_ptr<Sprite> a = Disc();
    const std::shared_ptr<Sprite> b = Disc();
    const std::vector<Color> tints{{1, 0, 0, 1},    {0, 1, 0, 0.5f},    {0, 0, 1, 0.75f},
                                   {1, 1, 1, 0.3f}, {1, 0.5f, 0, 0.9f}, {0.2f, 0.8f, 1, 0.6f}};
    std::vector<SpriteRenderer*> sprites;
    for (std::size_t i = 0; i < tints.size(); ++i) {
        const float f = static_cast<float>(i);
        SpriteRenderer* sprite = MakeSprite(a, {-1.5f + 0.6f * f, 0.4f * f - 1, 0}, tints[i]);
        sprite->transform().SetRotation(17.0f * f);
        sprite->transform().SetLocalScale({2.5f, 1.5f, 1});
        sprites.push_back(sprite);
    }
    GameObject* ball = engine.scene().CreateRoot("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    trail->startColor = {1, 1, 0, 0.8f};
    trail->endColor = {1, 1, 0, 0};
    // 31 frames take about half a second, less than the trail's time of 1, so no part of it has
    // expired.
    for (int i = 0; i <= 30; ++i) {
        ball->transform().SetPosition({-3 + 0.2f * static_cast<float>(i), 2 - 0.15f * static_cast<float>(i), 0});
        frontEnd.RunFrame(FRAME);
    }
    const Picture batched = Shoot();
    const int batchedCalls = frontEnd.lastFrameStats().geometryCalls;

    // The order becomes a, b, a, b, a, b, where no two neighbours can share a call: six calls for
    // the sprites and one for the trail.
    for (std::size_t i = 1; i < sprites.size(); i += 2) {
        sprites[i]->sprite = b;
    }
    // A frame of zero length leaves the trail's age as it was; a fade between the two pictures
    // would make them differ.
    frontEnd.RunFrame(0);
    const Picture alone = Shoot();
    EXPECT_EQ(batchedCalls, 2);
    EXPECT_EQ(frontEnd.lastFrameStats().geometryCalls, static_cast<int>(sprites.size()) + 1);

    ASSERT_EQ(batched.pixels.size(), alone.pixels.size());
    int different = 0;
    int covered = 0;
    for (std::size_t i = 0; i < batched.pixels.size(); ++i) {
        const Color32 p = batched.pixels[i];
        const Color32 q = alone.pixels[i];
        different += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        covered += p.r != BACKGROUND_PIXEL.r || p.g != BACKGROUND_PIXEL.g || p.b != BACKGROUND_PIXEL.b ? 1 : 0;
    }
    EXPECT_EQ(different, 0);
    // The sprites and the trail cover thousands of pixels: the comparison is not of two empty
    // screens.
    EXPECT_GT(covered, 5000);
    // Where the last two overlap, the last one drawn is on top: its tint blended over the one below.
    const Vector2 overlap = Project({-1.5f + 0.6f * 4.5f, 0.4f * 4.5f - 1, 0});
    // With the last tint on top, blue is at least 0.6 * 255 = 153 and red at most 0.6 * 51 + 0.4 *
    // 255 = 133, so the check holds. With the orange one on top, blue would be at most 26 and red
    // at least 229.
    EXPECT_GT(batched.At(overlap).b, batched.At(overlap).r / 2);
}

TEST_F(FieldDrawing, TheArenaLoopIsAThickClosedCircleOfItsWidth)
{
    auto* line = engine.scene().CreateRoot("AreaLimit")->AddComponent<LineRenderer>();
    // The arena's circle: 101 points, the last on the first, radius 1.5 scaled by 2.
    float angle = 0;
    for (int i = 0; i <= 100; ++i) {
        const float radians = angle * std::numbers::pi_v<float> / 180;
        // Sine for x and cosine for y start the circle at the top and run clockwise in steps of
        // 3.6 degrees: point 25 is at 90 degrees, (1.5, 0).
        line->positions.push_back({std::sin(radians) * 1.5f, std::cos(radians) * 1.5f, 0});
        angle += 360.0f / 100;
    }
    // Local points follow the transform, so its scale of 2 makes the radius 3.
    line->useWorldSpace = false;
    line->transform().SetLocalScale({2, 2, 2});
    line->startWidth = line->endWidth = 0.2f;

    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    // At 0 degrees the last point meets the first, and 1.8 and 358.2 are the middles of the
    // segments on either side of that seam, where a gap or notch would show.
    for (const float degrees : {0.0f, 1.8f, 45.0f, 90.0f, 200.0f, 358.2f}) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const Vector2 direction{std::sin(radians), std::cos(radians)};
        const auto at = [&](float radius) { return Project(Vector3(direction * radius)); };
        EXPECT_TRUE(Near(shot.At(at(3)), WHITE_PIXEL, 24)) << degrees;
        EXPECT_TRUE(Near(shot.At(at(3.06f)), WHITE_PIXEL, 24)) << degrees;
        EXPECT_TRUE(Near(shot.At(at(3.2f)), BACKGROUND_PIXEL)) << degrees;
        EXPECT_TRUE(Near(shot.At(at(2.8f)), BACKGROUND_PIXEL)) << degrees;
    }
    EXPECT_TRUE(Near(shot.At(Project({0, 0, 0})), BACKGROUND_PIXEL));
    EXPECT_EQ(frontEnd.lastFrameStats().geometryCalls, 1);
}

TEST_F(FieldDrawing, TrailsFollowThePathAndFadeTowardTheirTail)
{
    GameObject* ball = engine.scene().CreateRoot("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {1, 0, 0, 0};
    // A second of travel from x = -4 to x = 4 along y = -5: the tail is a second old.
    for (int i = 0; i <= 60; ++i) {
        ball->transform().SetPosition({-4 + 8.0f * static_cast<float>(i) / 60, -5, 0});
        frontEnd.RunFrame(FRAME);
    }
    const Picture shot = Shoot();
    const Color32 head = shot.At(Project({3.8f, -5, 0}));
    const Color32 middle = shot.At(Project({0, -5, 0}));
    EXPECT_TRUE(Near(head, {234, 4, 6, 255}, 16));
    // Halfway along the trail its opacity is about half, so red must lie between the background's
    // and the head's, with a margin of 60 to each.
    EXPECT_GT(middle.r, BACKGROUND_PIXEL.r + 60);
    EXPECT_LT(middle.r, head.r - 60);
    EXPECT_TRUE(Near(shot.At(Project({0, -4.5f, 0})), BACKGROUND_PIXEL));
}

TEST_F(FieldDrawing, ParticlesAreTintedDiscsOfTheirSize)
{
    GameObject* burst = engine.scene().CreateRoot("Burst");
    burst->transform().SetPosition({2, -2, 0});
    ParticleSystem::Settings settings;
    settings.startColor = {0, 1, 0, 1};
    // A life of 10 seconds, no speed and no fade keep the particle at the emitter and in full
    // colour for the frame drawn.
    settings.startLifetime = 10;
    settings.startSpeed = 0;
    settings.startSize = 1;
    settings.bursts = {{0, 1}};
    settings.fadeOut = false;
    burst->AddComponent<ParticleSystem>(settings);
    frontEnd.RunFrame(FRAME);
    const Picture shot = Shoot();
    const Vector2 centre = Project({2, -2, 0});
    const float radius = 0.5f * PixelsPerUnit(0);
    EXPECT_TRUE(Near(shot.At(centre), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(centre + Vector2{radius * 0.7f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(centre + Vector2{radius * 1.3f, 0}), BACKGROUND_PIXEL));
}

TEST_F(FieldDrawing, AFieldWithoutACameraIsBlackAndSaysSo)
{
    // Has to exist before RunFrame, since the message is logged while that frame runs.
    engine::LogCapture log;
    camera->SetEnabled(false);
    // Gives the frame something to draw at the centre, so a black pixel there shows that the
    // sprite was left out.
    MakeSprite(Disc(), {0, 0, 0}, {1, 0, 0, 1});
    frontEnd.RunFrame(FRAME);
    EXPECT_TRUE(Near(Shoot().At(233, 504), {0, 0, 0, 255}));
    EXPECT_TRUE(log.Contains("no active camera"));
}

} // namespace
