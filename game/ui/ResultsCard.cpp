#include "ui/ResultsCard.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/Game.h"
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

void SetScale(engine::Image* image, float scale)
{
    if (image != nullptr) {
        image->transform().SetLocalScale({scale, scale, 1});
    }
}

} // namespace

void ResultsCard::Update()
{
    const Game* g = game();
    const bool won = g != nullptr && g->status() == Game::Status::Winning;
    if (won && !_shown) {
        Begin();
    } else if (!won && _shown) {
        End();
    }
    if (_shown) {
        _elapsed += engine::Time::deltaTime();
        Animate();
    }
}

void ResultsCard::Begin()
{
    _shown = true;
    _elapsed = 0;
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    for (engine::Image* star : stars) {
        if (star != nullptr) {
            star->gameObject().SetActive(true);
        }
    }
    const bool falling = !Comfort::ReducedMotion();
    for (engine::Image* piece : confetti) {
        if (piece != nullptr) {
            piece->gameObject().SetActive(falling);
        }
    }
    Animate();
}

void ResultsCard::End()
{
    _shown = false;
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    for (engine::Image* image : stars) {
        if (image != nullptr) {
            image->gameObject().SetActive(false);
        }
    }
    for (engine::Image* image : confetti) {
        if (image != nullptr) {
            image->gameObject().SetActive(false);
        }
    }
}

void ResultsCard::Animate()
{
    const bool still = Comfort::ReducedMotion();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const float t = (_elapsed - FIRST_STAR - STAR_STEP * static_cast<float>(i)) / POP_SECONDS;
        // Unseen before its turn, grows past its size, then settles back to it.
        const float pop = t <= 0 ? 0 : t < 0.6f ? 1.25f * t / 0.6f : std::max(1.0f, 1.25f - 0.25f * (t - 0.6f) / 0.4f);
        SetScale(stars[i], still ? 1 : pop);
    }
    if (still) {
        return;
    }
    const float width = FieldOverlay::REFERENCE_WIDTH;
    const float height = FieldOverlay::ReferenceHeight();
    for (std::size_t i = 0; i < confetti.size(); ++i) {
        engine::Image* piece = confetti[i];
        if (piece == nullptr) {
            continue;
        }
        // Each piece falls from under the play screen's band, which keeps the counters readable,
        // at its own delay and speed, and sways as it turns.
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
