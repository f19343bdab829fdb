/*
 * Exercises the helper functions for arrays, textures, sprites and rect transforms. The common
 * question is what happens to the argument: some helpers must return an independent result and
 * leave the input as it was, while others change the object they are given. Tests of the first
 * kind therefore look at the source again after the call. The rect edge setters share one
 * parameterised test, with a table row for each edge.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "services/hub/BvArrayExtensions.h"
#include "services/hub/BvRectTransformExtensions.h"
#include "services/hub/BvSpriteExtensions.h"
#include "services/hub/BvTexture2DExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace Brevane::GameUtils;

namespace {

TEST(BvArrayShuffle, ReordersACopyAndLeavesTheArgumentAlone)
{
    std::vector<int> original(8);
    std::iota(original.begin(), original.end(), 0);
    // A separate copy, so that a change to the original itself would show in the last check.
    const std::vector<int> before = original;

    bool reordered = false;
    // A correct shuffle may return the order it was given. Eight distinct values have 40320
    // orders, so one unchanged result proves nothing, but twenty in a row would be next to
    // impossible. The loop stops at the first changed order.
    for (int attempt = 0; attempt < 20 && !reordered; ++attempt) {
        std::vector<int> shuffled = BvArrayExtensions::Random(original);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), before.begin(), before.end()));
        reordered = shuffled != before;
    }
    EXPECT_TRUE(reordered) << "twenty shuffles of eight never moved anything";
    EXPECT_EQ(original, before);
}

// RandomSelf must return a reference to its own argument, hence the comparison of addresses. Lists
// of one and zero elements are the edge cases with nothing to swap.
TEST(BvArrayShuffle, ShufflesInPlaceAndKeepsTinyArrays)
{
    std::vector<std::string> one{"only"};
    EXPECT_EQ(&BvArrayExtensions::RandomSelf(one), &one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    std::vector<std::string> none;
    EXPECT_TRUE(BvArrayExtensions::RandomSelf(none).empty());

    std::vector<int> many{5, 1, 4, 2, 3};
    BvArrayExtensions::RandomSelf(many);
    // The shuffled order is random, so sorting first lets the test check that no value was lost or
    // duplicated.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Indexes 1 and 3 are disabled, so 0 and 2 remain in that order. The filter returns a new vector,
// and the input still holds all four pointers.
TEST(BvArrayFilter, KeepsTheEnabledComponentsInTheirOrder)
{
    engine::Engine engine;
    engine::GameObject* root = engine.scene().CreateRoot("root");
    std::vector<engine::RectTransform*> rects;
    for (const char* name : {"a", "b", "c", "d"}) {
        rects.push_back(root->CreateChild(name)->AddComponent<engine::RectTransform>());
    }
    rects[1]->SetEnabled(false);
    rects[3]->SetEnabled(false);
    EXPECT_EQ(BvArrayExtensions::RemoveDisable(rects), (std::vector<engine::RectTransform*>{rects[0], rects[2]}));
    EXPECT_EQ(rects.size(), 4u);
}

TEST(BvDuplicate, ATextureCopyHasTheSamePixelsAndIsIndependent)
{
    engine::Texture2D source(3, 2);
    source.SetPixel(2, 1, {10, 20, 30, 40});
    const auto copy = BvTexture2DExtensions::Duplicate(source);
    ASSERT_EQ(copy->width(), 3);
    ASSERT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->pixels(), source.pixels());

    // Writes to a pixel the source never set. If the two shared storage, the source would now read
    // {1, 2, 3, 4} there instead of the opaque black of a new texture.
    copy->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(source.GetPixel(0, 0), (engine::Color32{0, 0, 0, 255}));
}

// The source values differ from the expected ones so that a carried-over setting would show: a 4
// by 2 rect at (2, 1), a corner pivot and 32 pixels per unit. The marked pixel (7, 3) lies outside
// that rect, which proves that the whole 8 by 4 texture is copied and not just the sprite's part.
TEST(BvDuplicate, ASpriteCopyCoversTheWholeCopiedTextureFromItsCentre)
{
    auto texture = std::make_shared<engine::Texture2D>(8, 4);
    texture->SetPixel(7, 3, {200, 100, 50, 255});
    engine::Sprite source;
    source.name = "frame";
    source.texture = texture;
    source.rect = {2, 1, 4, 2};
    source.pivot = {0, 1};
    source.pixelsPerUnit = 32;

    const auto copy = BvSpriteExtensions::Duplicate(source);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy->texture, texture);
    EXPECT_EQ(copy->texture->GetPixel(7, 3), texture->GetPixel(7, 3));
    EXPECT_EQ(copy->rect, (engine::Rect{0, 0, 8, 4}));
    EXPECT_EQ(copy->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(copy->pixelsPerUnit, engine::Sprite::DEFAULT_PIXELS_PER_UNIT);
}

// One edge setter with the two offsets expected after it is called with 10.
struct EdgeCase {
    const char* name;
    void (*set)(engine::RectTransform&, float);
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class BvRectEdges : public ::testing::TestWithParam<EdgeCase> {};

// Offsets are measured from the anchors, so an inset is positive in offsetMin (left, bottom) and
// negative in offsetMax (right, top). Starting 5 inside, SetLeft(10) moves offsetMin.x from 5 to
// 10, and SetRight(10) moves offsetMax.x from -5 to -10. The other three numbers must stay the
// same.
TEST_P(BvRectEdges, MoveOneEdgeAndLeaveTheOthers)
{
    engine::Engine engine;
    engine::GameObject* parent = engine.scene().CreateRoot("parent");
    parent->AddComponent<engine::RectTransform>()->Set({.sizeDelta = {400, 300}});
    auto* rect = parent->CreateChild("rect")->AddComponent<engine::RectTransform>();
    // Stretched over the parent, 5 units inside every edge.
    rect->Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-10, -10}});
    ASSERT_EQ(rect->offsetMin(), (engine::Vector2{5, 5}));
    ASSERT_EQ(rect->offsetMax(), (engine::Vector2{-5, -5}));

    GetParam().set(*rect, 10);
    EXPECT_EQ(rect->offsetMin(), GetParam().offsetMin);
    EXPECT_EQ(rect->offsetMax(), GetParam().offsetMax);
}

INSTANTIATE_TEST_SUITE_P(Edges, BvRectEdges,
                         ::testing::Values(EdgeCase{"Left", &BvRectTransformExtensions::SetLeft, {10, 5}, {-5, -5}},
                                           EdgeCase{"Right", &BvRectTransformExtensions::SetRight, {5, 5}, {-10, -5}},
                                           EdgeCase{"Top", &BvRectTransformExtensions::SetTop, {5, 5}, {-5, -10}},
                                           EdgeCase{
                                               "Bottom", &BvRectTransformExtensions::SetBottom, {5, 10}, {-5, -5}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
