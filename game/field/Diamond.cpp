/*
 * Pays out a bonus item once and takes it off the field. A ball, red ball or rocket entering the
 * trigger leads to Touch while the level is playing, and a direct call to Touch does the same
 * without that status test. Touch pays through the game controller, shows the amount, bursts and
 * destroys the object.
 */
#include "field/Diamond.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "field/Game.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "ui/CoinFlights.h"
#include "ui/FloatingNumbers.h"
#include "ui/SoundManager.h"

namespace Brevane {

std::shared_ptr<engine::Template> Diamond::PARTICLE;

void Diamond::Start()
{
    Item::Start();
    if (!PARTICLE) {
        PARTICLE = engine::Resources::Load<engine::Template>("Prefabs/Particles/Diamond");
    }
}

void Diamond::Update() { UpdateRotation(); }

void Diamond::OnTriggerEnter2D(engine::Collider2D& other)
{
    const Game* g = game();
    const std::string& tag = other.gameObject().tag;
    if (g != nullptr && g->status() == Game::Status::Playing &&
        (tag == "Ball" || tag == "BallRed" || tag == "Rocket")) {
        Touch();
    }
}

void Diamond::Touch()
{
    // Two balls may reach the same diamond in one physics step: it pays once.
    if (_isDying || !InArea()) {
        return;
    }
    Game* g = game();
    if (g != nullptr && g->soundManager() != nullptr) {
        g->soundManager()->PlayEffect(SoundManager::e_Effects::DiamondBreak);
    }
    const auto coins = static_cast<std::uint64_t>(DataManager::iDiamondDollar().GetValue());
    if (g != nullptr) {
        // AddCoins returns the amount after the multipliers, so the floating number shows what was
        // paid: 50 under a times 5 booster shows 250.
        FloatingNumbers::Spawn(transform().position(), g->AddCoins(coins));
        CoinFlights::Launch(transform().position());
    }
    Statistics::Add(Statistics::Counter::DiamondsCollected);
    Explosion();
    _isDying = true;
    engine::DetachAndDestroy(&gameObject());
}

void Diamond::Explosion()
{
    Game* g = game();
    if (!DataManager::GetShowParticles() || !PARTICLE || g == nullptr) {
        return;
    }
    // The burst hangs under the field root, not under the diamond, so it stays when the diamond is
    // destroyed.
    engine::Instantiate(*PARTICLE, &g->gameObject(), transform().position());
}

} // namespace Brevane
