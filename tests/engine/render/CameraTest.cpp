/*
 * Checks the camera's mapping between world points and screen pixels, and which camera counts as
 * the main one. Each test places cameras in a fresh engine's scene, looking along +z, and compares
 * results with values worked out by hand for a 1080 by 1920 screen. Pixel coordinates start at the
 * bottom left, and the z of a screen point is its depth in front of the camera.
 */
#include "engine/render/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Vector2 PORTRAIT{1080, 1920};

class CameraTest : public ::testing::Test {
protected:
    // The object belongs to the scene, so the returned pointer is valid only while the fixture's
    // engine keeps it.
    Camera* MakeCamera(Vector3 at)
    {
        GameObject* object = engine.scene().CreateRoot("Main Camera");
        object->transform().SetPosition(at);
        return object->AddComponent<Camera>();
    }

    Engine engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenCentreAndThePointUnderTheCameraMapToEachOther)
{
    const Camera* camera = MakeCamera({1.5f, 0.48f, -4.8f});
    ExpectNear(camera->WorldToScreenPoint({1.5f, 0.48f, 0}, PORTRAIT), {540, 960, 4.8f}, 1e-4f);
    ExpectNear(camera->ScreenToWorldPointOnPlane({540, 960}, PORTRAIT), {1.5f, 0.48f, 0}, 1e-6f);
}

TEST_F(CameraTest, ScreenEdgesSeeTheFieldAtPlusOrMinusTheCamerasDistance)
{
    const Camera* camera = MakeCamera({0, 0.48f, -4.8f});
    // The expected value implies a 90 degree horizontal field of view by default: tan 45° is 1, so
    // half the width equals the distance. That makes 540 / 4.8 = 112.5 pixels per unit.
    EXPECT_FLOAT_EQ(camera->VisibleHalfWidth(), 4.8f);
    ExpectNear(camera->ScreenToWorldPointOnPlane({1080, 960}, PORTRAIT), {4.8f, 0.48f, 0}, 1e-5f);
    ExpectNear(camera->ScreenToWorldPointOnPlane({0, 960}, PORTRAIT), {-4.8f, 0.48f, 0}, 1e-5f);
    // Square pixels: the vertical scale is the horizontal one.
    ExpectNear(camera->ScreenToWorldPointOnPlane({540, 1920}, PORTRAIT), {0, 0.48f + 960 * 4.8f / 540, 0}, 1e-5f);
    ExpectNear(camera->WorldToScreenPoint({4.8f, 0.48f, 0}, PORTRAIT), {1080, 960, 4.8f}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint({-4.8f, 0.48f, 0}, PORTRAIT), {0, 960, 4.8f}, 1e-3f);
}

TEST_F(CameraTest, ProjectionRoundTripsOnEveryPlaneAndAngle)
{
    struct Case {
        float fieldOfView;
        float planeZ;
        Vector2 pixel;
    };
    const Case cases[] = {
        {90, 0, {0, 0}},     {90, 0, {1080, 1920}}, {90, 0, {123.5f, 1700}}, {90, 6, {900, 20}},
        {60, 0, {10, 1000}}, {60, -2, {1079, 1}},   {120, 3, {540, 0}},
    };
    Camera* camera = MakeCamera({0.7f, -1.2f, -4});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fieldOfView << " plane " << c.planeZ);
        camera->fieldOfView = c.fieldOfView;
        const Vector3 world = camera->ScreenToWorldPointOnPlane(c.pixel, PORTRAIT, c.planeZ);
        EXPECT_FLOAT_EQ(world.z, c.planeZ);
        const Vector3 back = camera->WorldToScreenPoint(world, PORTRAIT);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);
        // The camera stands at z = -4, so a plane at 6 has depth 10 and one at -2 has depth 2.
        EXPECT_FLOAT_EQ(back.z, c.planeZ + 4);
    }
}

TEST_F(CameraTest, ThingsTwiceAsFarLookHalfAsBig)
{
    const Camera* camera = MakeCamera({0, 0, -5});
    // At distance 5 the view is 10 units wide, so 1080 / 10 = 108 pixels per unit. At z = 5 the
    // distance doubles and the scale drops to 54.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(0, PORTRAIT), 108);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(5, PORTRAIT), 54);
    // A point off-centre moves toward the centre as it recedes.
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({1, 0, 5}, PORTRAIT).x, 540 + 54);
}

TEST_F(CameraTest, PointsNotInFrontOfTheCameraHaveNoPositiveDepth)
{
    const Camera* camera = MakeCamera({0, 0, -5});
    EXPECT_LE(camera->WorldToScreenPoint({1, 1, -6}, PORTRAIT).z, 0);
    // A point level with the camera has depth 0, where dividing by depth is impossible. The screen
    // centre is returned instead.
    EXPECT_EQ(camera->WorldToScreenPoint({1, 1, -5}, PORTRAIT), Vector3(540, 960, 0));
    EXPECT_EQ(camera->PixelsPerUnit(-6, PORTRAIT), 0);
    // The plane behind the camera, or a screen with no width, gives the point straight ahead.
    EXPECT_EQ(camera->ScreenToWorldPointOnPlane({0, 0}, PORTRAIT, -7), Vector3(0, 0, -7));
    EXPECT_EQ(camera->ScreenToWorldPointOnPlane({0, 0}, {0, 0}), Vector3(0, 0, 0));
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneOnAnActiveObject)
{
    Camera* hidden = MakeCamera({0, 0, -1});
    Camera* disabled = MakeCamera({0, 0, -2});
    GameObject* rig = engine.scene().CreateRoot("rig");
    // The camera sits on a child, so switching off the rig later tests that an inactive parent
    // counts as well as the object's own state.
    Camera* main = rig->CreateChild("camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(engine.scene()), hidden);

    // Each earlier candidate is ruled out in a different way, one by its object and one by the
    // component, which leaves the third.
    hidden->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    EXPECT_EQ(Camera::FindMain(engine.scene()), main);
    rig->SetActive(false);
    EXPECT_EQ(Camera::FindMain(engine.scene()), nullptr);
}

} // namespace
