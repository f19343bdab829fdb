#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

/// An engine with a screen of a chosen size, helpers that build widgets in reference pixels and
/// a pointer that presses, moves and releases one frame at a time.
class WidgetScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit WidgetScene(int width = 1242, int height = 2688) { Screen::SetSize(width, height); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject* root = engine.scene().CreateRoot(name);
        auto* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rectangle under `parent` whose pivot sits `center` reference pixels from the parent's
    /// lower-left corner.
    static RectTransform* MakeRect(GameObject& parent, const std::string& name, Vector2 center, Vector2 size)
    {
        auto* rect = parent.CreateChild(name)->AddComponent<RectTransform>();
        rect->Set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = size, .anchoredPosition = center});
        return rect;
    }

    /// A button with an image, counting its clicks in `clicks`.
    static Button* MakeButton(GameObject& parent, const std::string& name, Vector2 center, Vector2 size,
                              int& clicks)
    {
        RectTransform* rect = MakeRect(parent, name, center, size);
        rect->gameObject().AddComponent<Image>();
        auto* button = rect->gameObject().AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    static Vector2 CenterOf(const RectTransform& rect) { return rect.WorldRect().center(); }

    void Press(Vector2 at)
    {
        engine.inputQueue().PointerButton(at, true);
        engine.Frame(FRAME);
    }
    void MoveTo(Vector2 at)
    {
        engine.inputQueue().PointerMove(at);
        engine.Frame(FRAME);
    }
    void Release(Vector2 at)
    {
        engine.inputQueue().PointerButton(at, false);
        engine.Frame(FRAME);
    }
    void Tap(Vector2 at)
    {
        Press(at);
        Release(at);
    }

    Engine engine;
};

} // namespace engine::testing
