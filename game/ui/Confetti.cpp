#include "ui/Confetti.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/Comfort.h"
#include "ui/FieldOverlay.h"

#include <algorithm>
#include <cmath>

namespace Brevane {
namespace {

// Reference pixels of the play screen's band at the top, where the counters are.
constexpr float TOP_BAND = 440;
constexpr float PIECE_WIDTH = 26;
constexpr float PIECE_HEIGHT = 38;

// A fixed scatter for piece `i` in 0..1, so that the confetti never draws on the game's random
// sequence.
float Scatter(std::size_t i, float salt)
{
    const float x = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.547f;
    return x - std::floor(x);
}

} // namespace

engine::Ref<Confetti> Confetti::_current;

void Confetti::Burst()
{
    if (_current && !Comfort::ReducedMotion()) {
        _current->Run(true);
    }
}

void Confetti::Awake() { _current = this; }

void Confetti::Run(bool falling)
{
    _falling = falling;
    _elapsed = 0;
    for (engine::Image* piece : pieces) {
        if (piece != nullptr) {
            piece->gameObject().SetActive(falling);
        }
    }
    if (falling) {
        Animate();
    }
}

void Confetti::Update()
{
    if (!_falling) {
        return;
    }
    // Real time: a reset's ceremony plays over the menu whatever the game's clock does.
    _elapsed += engine::Time::unscaledDeltaTime();
    if (_elapsed >= SECONDS) {
        Run(false);
        return;
    }
    Animate();
}

void Confetti::Animate()
{
    const float width = engine::Canvas::REFERENCE_WIDTH;
    const float height = FieldOverlay::ReferenceHeight();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Image* piece = pieces[i];
        if (piece == nullptr) {
            continue;
        }
        // Each piece falls from under the band, which keeps the counters readable, at its own
        // delay and speed, and sways.
        const float age = std::max(0.0f, _elapsed - 0.6f * Scatter(i, 1));
        const float speed = 900 + 700 * Scatter(i, 2);
        const float x = width * Scatter(i, 3) + 60 * std::sin(age * (3 + 3 * Scatter(i, 4)));
        const float y = height - TOP_BAND - speed * age;
        piece->rectTransform()->SetAnchoredPosition({x, y});
        // Turning over: the piece narrows and widens again as if seen edge-on.
        const float turn = std::abs(std::cos(360 * Scatter(i, 5) + age * (6 + 8 * Scatter(i, 6))));
        piece->rectTransform()->SetSizeDelta({PIECE_WIDTH * (0.2f + 0.8f * turn), PIECE_HEIGHT});
    }
}

} // namespace Brevane
