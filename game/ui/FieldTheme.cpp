/*
 * Colours the background, the floor and the ring by the level's theme. Start puts the current
 * theme on at once and begins the repeated Check. Check only chooses a new target and sets the
 * blend back to 0; Update then moves the shown colours until the blend reaches 1.
 */
#include "ui/FieldTheme.h"

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/DataManager.h"

#include <algorithm>

namespace Brevane {
namespace {

// Linear in each channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
engine::Color Mix(engine::Color a, engine::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

FieldTheme::Theme Mix(const FieldTheme::Theme& a, const FieldTheme::Theme& b, float t)
{
    return {Mix(a.background, b.background, t), Mix(a.floor, b.floor, t), Mix(a.ring, b.ring, t)};
}

} // namespace

// Each floor keeps a luminance of at least 0.45, so the black blocks stand out at every health.
const std::array<FieldTheme::Theme, 6> FieldTheme::THEMES = {{
    {{0.45f, 0.58f, 0.66f, 1}, {0.60f, 0.73f, 0.80f, 1}, {0.98f, 0.98f, 0.96f, 1}}, // sky
    {{0.24f, 0.50f, 0.45f, 1}, {0.62f, 0.84f, 0.76f, 1}, {0.88f, 1.0f, 0.93f, 1}},  // lagoon
    {{0.58f, 0.34f, 0.40f, 1}, {0.95f, 0.74f, 0.70f, 1}, {1.0f, 0.93f, 0.80f, 1}},  // dusk
    {{0.36f, 0.32f, 0.58f, 1}, {0.78f, 0.74f, 0.93f, 1}, {0.95f, 0.90f, 1.0f, 1}},  // violet
    {{0.56f, 0.45f, 0.28f, 1}, {0.93f, 0.84f, 0.64f, 1}, {1.0f, 0.97f, 0.85f, 1}},  // dune
    {{0.13f, 0.17f, 0.30f, 1}, {0.58f, 0.66f, 0.84f, 1}, {0.70f, 0.90f, 1.0f, 1}},  // night
}};

const FieldTheme::Theme& FieldTheme::ForLevel(int level)
{
    // Levels 1 to 10 give index 0 and level 11 gives 1; level 61 gives 6, which wraps round to the
    // first theme.
    const int index = (std::max(level, 1) - 1) / LEVELS_PER_THEME;
    return THEMES[static_cast<std::size_t>(index) % THEMES.size()];
}

void FieldTheme::Start()
{
    _target = &ForLevel(DataManager::GetLevel());
    _shown = *_target;
    _blend = 1;
    Apply(_shown);
    InvokeRepeating(&FieldTheme::Check, CHECK_PERIOD, CHECK_PERIOD);
}

void FieldTheme::Check()
{
    const Theme* next = &ForLevel(DataManager::GetLevel());
    // Comparing addresses is enough, because ForLevel returns elements of the static table: the
    // same theme has the same pointer.
    if (next != _target) {
        // The blend starts from the colours on screen, not from the old target, so a change in
        // mid-blend does not jump.
        _from = _shown;
        _target = next;
        _blend = 0;
    }
}

void FieldTheme::Update()
{
    if (_target == nullptr || _blend >= 1) {
        return;
    }
    // Unscaled time keeps the blend going while game time is stopped; the cap keeps Mix from
    // overshooting the target.
    _blend = std::min(1.0f, _blend + engine::Time::unscaledDeltaTime() / BLEND_SECONDS);
    _shown = Mix(_from, *_target, _blend);
    Apply(_shown);
}

void FieldTheme::Apply(const Theme& theme)
{
    if (camera != nullptr) {
        camera->backgroundColor = theme.background;
    }
    if (floor != nullptr) {
        floor->color = theme.floor;
    }
    if (ring != nullptr) {
        ring->startColor = ring->endColor = theme.ring;
    }
}

} // namespace Brevane
