/*
 * Turns hits by balls and rockets into coins, lost health and a short flash. Both collision
 * handlers lead to Touch, which schedules DefaultSprite; that restores the resting look or, at
 * health 0, calls Die. The particle templates are shared by all blocks, and one flag makes Die and
 * Clear exclude each other.
 */
#include "field/Block.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "progress/Utils.h"
#include "ui/CoinFlights.h"
#include "ui/FloatingNumbers.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <string_view>

namespace Brevane {

std::shared_ptr<engine::Template> Block::PARTICLE;
std::shared_ptr<engine::Template> Block::X10;

void Block::Start()
{
    // The first block loads both templates for the later ones; only PARTICLE is tested, so if it
    // fails to load the next block tries again.
    if (!PARTICLE) {
        X10 = engine::Resources::Load<engine::Template>("Prefabs/x10");
        PARTICLE = engine::Resources::Load<engine::Template>("Prefabs/Particles/Block");
    }
    Item::Start();
    _color = engine::Color::Black();
    if (sRenderer != nullptr) {
        sRenderer->color = _color;
        _restSprite = sRenderer->sprite;
    }
    _healthMax = static_cast<std::uint64_t>(DataManager::iBlocksHealth().GetValue());
    SetHealth(_healthMax);
    OpacityByHealth();
}

void Block::OpacityByHealth()
{
    // A maximum of 0 would divide by zero, so it counts as ratio 0. With 5 of 10 health left the
    // opacity is 0.2 + 0.8 × 0.5 = 0.6.
    const double ratio = _healthMax == 0 ? 0.0 : static_cast<double>(health()) / static_cast<double>(_healthMax);
    SetOpacity(static_cast<float>(std::min(1.0, 0.2 + 0.8 * ratio)));
}

void Block::Touch(std::uint64_t nb)
{
    // A broken block stays until its flash ends; hits in that time pay nothing.
    if (health() == 0 || !InArea()) {
        return;
    }
    const bool breaks = nb >= health();
    // Pays only for health really removed, so this comes before SetHealth: a hit of 5 on 3 health
    // passes 3 on to the game, and the health ends at 0 instead of wrapping.
    FloatingNumbers::Spawn(transform().position(), AddCoins(breaks ? health() : nb));
    SetHealth(breaks ? 0 : health() - nb);
    if (breaks) {
        Explosion();
        CoinFlights::Launch(transform().position());
    }
    if (Game* g = game(); g != nullptr && g->soundManager() != nullptr) {
        g->soundManager()->PlayEffect(SoundManager::e_Effects::BlockHit);
    }
    if (sRenderer != nullptr) {
        if (!_isBonus) {
            sRenderer->color = engine::Color::White();
        }
        if (popSprite) {
            sRenderer->sprite = popSprite;
        }
    }
    SetOpacity(1);
    Invoke(&Block::DefaultSprite, FLASH_SECONDS);
}

std::uint64_t Block::AddCoins(std::uint64_t coins)
{
    Game* g = game();
    return g != nullptr ? g->AddCoins(coins) : 0;
}

void Block::Explosion()
{
    Game* g = game();
    if (!DataManager::GetShowParticles() || !PARTICLE || g == nullptr) {
        return;
    }
    // Placed under the game's object, not the block's, so the particles outlast the block.
    engine::Instantiate(*PARTICLE, &g->gameObject(), transform().position());
}

void Block::DefaultSprite()
{
    if (health() != 0) {
        if (sRenderer != nullptr) {
            sRenderer->color = _color;
            sRenderer->sprite = _restSprite;
        }
        OpacityByHealth();
    } else {
        Die();
    }
}

void Block::Die()
{
    if (_isDying) {
        return;
    }
    _isDying = true;
    LeaveRing();
    engine::DetachAndDestroy(&gameObject());
    Statistics::Add(Statistics::Counter::BlocksBroken);
    if (Game* g = game(); g != nullptr && g->soundManager() != nullptr) {
        g->soundManager()->PlayEffect(SoundManager::e_Effects::BlockBreak);
    }
}

// Removes the block without the statistic and sound of Die, and does nothing if the block is
// already dying.
void Block::Clear()
{
    if (!_isDying) {
        _isDying = true;
        LeaveRing();
        engine::DetachAndDestroy(&gameObject());
    }
}

// Also runs after Die or Clear has left the ring, so LeaveRing must accept a second call.
void Block::OnDestroy() { LeaveRing(); }

void Block::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    const engine::GameObject& other = collision.collider->gameObject();
    if (std::string_view(other.tag) == "Ball") {
        if (const auto* ball = other.GetComponent<Ball>()) {
            Touch(ball->power());
        }
    }
}

void Block::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Compared as a view, lengths first: the plain balls crossing the trigger cost no character
    // compare.
    const std::string_view tag = other.gameObject().tag;
    if (tag == "BallRed" || tag == "Rocket") {
        Touch(PASS_THROUGH_DAMAGE * Utils::GetBlocksShapeMultiply());
    }
}

} // namespace Brevane
