#pragma once

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "scene/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Brevane::testing {

/// Contrast of texts against what the front end draws behind them, as the accessibility
/// guidelines measure it: 4.5:1 for body text, 3:1 for large text (24 CSS pixels and more).
class Contrast {
public:
    static constexpr float BODY = 4.5f;
    static constexpr float LARGE = 3.0f;
    /// The reference layout is 1242 pixels wide for a phone 390 CSS pixels wide.
    static constexpr float LARGE_REFERENCE_PIXELS = 24.0f * engine::Canvas::REFERENCE_WIDTH / 390;

    static float Luminance(const engine::Color& c)
    {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    }
    static float Ratio(const engine::Color& a, const engine::Color& b)
    {
        const float la = Luminance(a);
        const float lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    /// `top` drawn with its alpha over the opaque `below`.
    static engine::Color Over(const engine::Color& top, const engine::Color& below)
    {
        const float a = std::clamp(top.a, 0.0f, 1.0f);
        return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
    }

    /// Every drawn text under `group` reaches its contrast against each colour it can stand on:
    /// the graphics drawn before it over its centre, composited over the field (its background
    /// and its arena's floor).
    static void ExpectLegible(engine::UISystem& ui, const engine::GameObject& group, const std::string& where)
    {
        const std::vector<engine::UISystem::DrawItem> items = ui.DrawList();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* text = dynamic_cast<const engine::Text*>(items[i].graphic);
            if (text == nullptr || text->text.empty() || !Under(text->gameObject(), group) ||
                text->drawColor().a <= 0) {
                continue;
            }
            const engine::Vector2 centre = items[i].rect.center();
            if (!Holds(items[i], centre)) {
                continue; // scrolled out of its list's view: not drawn
            }
            const float needed = text->fontSize >= LARGE_REFERENCE_PIXELS - 0.5f ? LARGE : BODY;
            for (const engine::Color& field : {Palette::BACKGROUND, Palette::ARENA_FLOOR}) {
                engine::Color behind = field;
                for (std::size_t j = 0; j < i; ++j) {
                    const auto* image = dynamic_cast<const engine::Image*>(items[j].graphic);
                    if (image != nullptr && Holds(items[j], centre)) {
                        behind = Over(image->drawColor() * SpriteColour(*image, items[j].rect, centre), behind);
                    }
                }
                const engine::Color ink = Over(text->drawColor(), behind);
                EXPECT_GE(Ratio(ink, behind), needed)
                    << text->gameObject().Path() << " \"" << text->text << "\" " << where << ": ink (" << ink.r << ", "
                    << ink.g << ", " << ink.b << ") on (" << behind.r << ", " << behind.g << ", " << behind.b << ")";
            }
        }
    }

private:
    static bool Under(const engine::GameObject& o, const engine::GameObject& group)
    {
        for (const engine::GameObject* p = &o; p != nullptr; p = p->parent()) {
            if (p == &group) {
                return true;
            }
        }
        return false;
    }
    static bool Holds(const engine::UISystem::DrawItem& item, engine::Vector2 p)
    {
        const auto inside = [&](const engine::Rect& r) {
            return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
        };
        return inside(item.rect) && (!item.clipped || inside(item.clip));
    }
    // The sprite's texel under `p`, a sprite-less image being a plain rectangle.
    static engine::Color SpriteColour(const engine::Image& image, const engine::Rect& rect, engine::Vector2 p)
    {
        if (image.sprite == nullptr || image.sprite->texture == nullptr || rect.width <= 0 || rect.height <= 0) {
            return engine::Color::White();
        }
        const engine::Texture2D& t = *image.sprite->texture;
        const int x =
            std::clamp(static_cast<int>((p.x - rect.x) / rect.width * static_cast<float>(t.width())), 0, t.width() - 1);
        const int y = std::clamp(static_cast<int>((p.y - rect.y) / rect.height * static_cast<float>(t.height())), 0,
                                 t.height() - 1);
        const engine::Color32 c = t.GetPixel(x, y);
        return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255,
                static_cast<float>(c.a) / 255};
    }
};

} // namespace Brevane::testing
