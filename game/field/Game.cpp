/*
 * Runs a level from build to payout. Start loads the templates and enters Waiting, where Reset
 * lays the field behind the menu; OnButtonStart lays it again and starts play. CheckWining polls
 * for an empty field and moves to Winning, and DoneLevel then banks the coins and returns to
 * Waiting. SetStatus carries the effects of each change. Items are copied under the field root and
 * listed by kind, and those lists supply the counts that decide a win.
 */
#include "field/Game.h"

#include "bonus/BonusBooster.h"
#include "bonus/BonusTimer.h"
#include "bonus/ButtonBonus.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "field/AreaLimit.h"
#include "field/Ball.h"
#include "field/BallRed.h"
#include "field/Block.h"
#include "field/Cam.h"
#include "field/Diamond.h"
#include "field/EventsManager.h"
#include "field/Explosion.h"
#include "field/Finger.h"
#include "field/Ring.h"
#include "field/Rocket.h"
#include "progress/DataManager.h"
#include "progress/Statistics.h"
#include "progress/Utils.h"
#include "services/hub/BVManager.h"
#include "ui/CanvasMenu.h"
#include "ui/PauseController.h"
#include "ui/PopupAlert.h"
#include "ui/PopupConfirmation.h"
#include "ui/PopupSetting.h"
#include "ui/SoundManager.h"

#include <cmath>
#include <sstream>

namespace Brevane {

// Any of these references may be null, so the code below tests each one before using it.
void Game::SetScene(const Scene& s)
{
    _levelComplete = s.levelComplete;
    _areaLimit = s.areaLimit;
    _canvasMenu = s.canvasMenu;
    _buttonBonus = s.buttonBonus;
    _bonusTimer = s.bonusTimer;
    _bonusBooster = s.bonusBooster;
    _soundManager = s.soundManager;
    _scrollMenu = s.scrollMenu;
    _slider = s.slider;
    _popupConfirmation = s.popupConfirmation;
    _popupAlert = s.popupAlert;
    _popupSetting = s.popupSetting;
}

// A missing template is logged here and returned as null; the code that uses it then skips that
// kind of item.
std::shared_ptr<engine::Template> Game::LoadTemplate(const std::string& path) const
{
    auto t = engine::Resources::Load<engine::Template>(path);
    if (!t) {
        engine::Debug::LogError("[Game] missing template " + path);
    }
    return t;
}

void Game::Awake()
{
    BVBehaviour::Awake();
    DataManager::UpdateVersion();
}

void Game::Start()
{
    // Records the first day of play; the count itself is for the shop.
    (void)DataManager::NbDaysRun();
    _level = Level{};
    _ball = LoadTemplate("Prefabs/Ball");
    _ballRed = LoadTemplate("Prefabs/BallRed");
    _rocket = LoadTemplate("Prefabs/Rocket");
    _diamond = LoadTemplate("Prefabs/Diamond");
    _finger = LoadTemplate("Prefabs/Finger");
    _winConfettiLeft = LoadTemplate("Prefabs/Particles/WinConfettiLeft");
    _winConfettiRight = LoadTemplate("Prefabs/Particles/WinConfettiRight");
    // The win test runs once a second, not on each hit, so a win can follow the last item by up to
    // about a second.
    InvokeRepeating(&Game::CheckWining, 0, 1);
    // The templates must be loaded by now: entering Waiting calls Reset, which already lays a
    // whole field from them.
    SetStatus(Status::Waiting);
    // The first level starts without waiting for the menu's button.
    if (DataManager::GetLevel() == 1) {
        Invoke(&Game::OnButtonStart, 0.01f);
    }
}

void Game::Update()
{
    // One tap per frame, however many fingers touched down.
    // A tap on the pause panel resumes the level and reaches no block.
    if (_status == Status::Playing && !PauseController::IsPaused() && EventsManager::IsTouchBegan() && _finger) {
        // The position is read now: the tap starts next frame, when this touch may have moved.
        const engine::Vector2 touch = EventsManager::Position();
        if (auto* finger = DuplicateAs<Finger>(*_finger)) {
            finger->SetTouchPosition(touch);
        }
        Statistics::Add(Statistics::Counter::Taps);
    }
    if (_status == Status::Playing) {
        CountPlayTime();
    }
    // CheckWining wins only with no block left, so this clearing matters when Winning is set by
    // another caller while blocks remain.
    if (_status == Status::Winning) {
        // A won field turns nothing: what is left of it clears.
        _blocks.ForEachLive(gameObject(), [](Block* block) { block->Clear(); });
    }
}

namespace {

// Rounds to the nearest millisecond: 1.0166 s becomes 1017.
std::uint64_t Milliseconds(float seconds) { return static_cast<std::uint64_t>(std::lround(seconds * 1000.0f)); }

} // namespace

void Game::CountPlayTime()
{
    const float dt = engine::Time::deltaTime();
    _levelTime += dt;
    _unbankedPlayTime += dt;
    // The whole amount is written, not just one second, so nothing is lost at the reset: 0.99 s
    // plus a 0.02 s frame writes 1010 ms.
    if (_unbankedPlayTime >= 1) {
        Statistics::AddPlayTime(Milliseconds(_unbankedPlayTime));
        _unbankedPlayTime = 0;
    }
}

void Game::SetStatus(Status status)
{
    auto* hub = GameUtils::BVManager::instance.get();
    switch (status) {
    case Status::Waiting:
        Reset();
        ShowMenu(true);
        if (_levelComplete) {
            _levelComplete->SetActive(false);
        }
        break;
    case Status::Playing:
        _levelTime = 0;
        _unbankedPlayTime = 0;
        if (hub != nullptr) {
            hub->OnGameStarted(DataManager::GetLevel());
        }
        ShowMenu(false);
        break;
    case Status::Winning:
        // The status is still the old one here. Only a level that was being played has its last
        // part-second banked and its win counted; setting Winning again adds neither.
        if (_status == Status::Playing) {
            Statistics::AddPlayTime(Milliseconds(_unbankedPlayTime));
            _unbankedPlayTime = 0;
            Statistics::LevelWon(Milliseconds(_levelTime));
        }
        if (hub != nullptr) {
            hub->OnGameFinished(true, 0);
        }
        if (_soundManager) {
            _soundManager->PlayMusic(SoundManager::e_Musics::None);
            _soundManager->PlayEffect(SoundManager::e_Effects::Winning);
        }
        AddConfettiWin();
        if (_levelComplete) {
            _levelComplete->SetActive(true);
        }
        // Leaves the level-complete display up for 2 s before the coins are banked and the next
        // field is laid.
        Invoke(&Game::DoneLevel, 2);
        break;
    }
    _status = status;
}

// Both multipliers apply together: 7 coins with times 5 and times 2 add 70. Near the 64-bit
// ceiling the sum is held, and the result is the smaller amount that still fitted.
std::uint64_t Game::AddCoins(std::uint64_t coins)
{
    const std::uint64_t b = _bonusBooster ? _bonusBooster->Multiplicator() : 1;
    const std::uint64_t t = _bonusTimer ? _bonusTimer->Multiplicator() : 1;
    const std::uint64_t before = _coins;
    _coins = Utils::SaturatingAdd(_coins, Utils::SaturatingMultiply(Utils::SaturatingMultiply(coins, b), t));
    return _coins - before;
}

// The menu and the field side (root, arena limit, slider) are switched as opposites, and the music
// follows.
void Game::ShowMenu(bool active)
{
    gameObject().SetActive(!active);
    if (_areaLimit) {
        _areaLimit->gameObject().SetActive(!active);
    }
    if (_canvasMenu) {
        _canvasMenu->SetShow(active);
    }
    if (_slider) {
        _slider->SetActive(!active);
    }
    if (_soundManager) {
        _soundManager->PlayMusic(active ? SoundManager::e_Musics::Menu : SoundManager::e_Musics::Game);
    }
}

void Game::AddConfettiWin()
{
    // Places the confetti 10 units along z from the camera: a camera at -16 puts it at -6.
    const float z = cam() != nullptr ? cam()->transform().position().z + 10 : 10;
    if (_winConfettiLeft) {
        Explosion::ThinForComfort(*engine::Instantiate(*_winConfettiLeft, &gameObject(), {-12, 0, z}));
    }
    if (_winConfettiRight) {
        Explosion::ThinForComfort(*engine::Instantiate(*_winConfettiRight, &gameObject(), {12, 0, z}));
    }
}

void Game::DoneLevel()
{
    // A call that arrives once the game is back in Waiting must do nothing, or it would advance
    // the level a second time.
    if (_status == Status::Waiting) {
        return;
    }
    // The coins are banked and handed to the bonus button before they are cleared; SetStatus below
    // runs Reset, which zeroes them as well.
    DataManager::AddCoins(_coins);
    if (_buttonBonus) {
        _buttonBonus->SetCoins(_coins);
    }
    _coins = 0;
    DataManager::NextLevel();
    SetStatus(Status::Waiting);
}

namespace {

// Default stream formatting drops trailing zeros, so a shape of 3.0 gives the path ending
// "Blocks/3" and 2.5 gives "Blocks/2.5".
std::string ShortestDecimal(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

void Game::Reset()
{
    _block = LoadTemplate("Prefabs/Blocks/" + ShortestDecimal(DataManager::irBlocksShape().GetValue()));
    _coins = 0;
    _level.radiusNb = DataManager::irAreaSize().GetValue();
    // The children leave the field at once, so the counts below see only the new items.
    engine::Engine::Current().scene().DetachAndDestroyChildren(&gameObject());
    GenerateBlocksCircle();
    ResetAddElemets();
    // Counted after the diamonds have taken their blocks, so a replaced block does not show up as
    // killed.
    _nbBlocksStart = GetNbBLocks();
}

void Game::GenerateBlocksCircle()
{
    float radius = _level.radiusStart;
    int line = 0;
    while (static_cast<float>(line) < _level.radiusNb) {
        // As many blocks as fit the circumference at this spacing, then spread evenly: radius 3
        // with spacing 1 gives 18.85, so 18 blocks 20 degrees apart. A count of 0 lays nothing, as
        // the loop does not run.
        const int count = static_cast<int>(std::floor(radius * 6.2831855f / _level.degreeStep));
        const float step = 360.0f / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            AddBlock(radius, static_cast<float>(i) * step, line);
        }
        ++line;
        radius += _level.radiusStep;
    }
    if (_areaLimit) {
        // By now the radius is one step past the last ring, so the limit encloses all the blocks.
        _areaLimit->RenderCircle(radius);
    }
}

// Needs the blocks already laid, since diamonds replace them. Projectiles share one run of
// numbers: 2 rockets, 1 red ball and 3 balls get 0 to 1, 2, and 3 to 5. The max calls keep a
// negative count from shifting the numbers that follow.
void Game::ResetAddElemets()
{
    const int d = static_cast<int>(DataManager::iDiamondNb().GetValue());
    if (d >= 1) {
        // One list for all draws: each chosen block leaves it as it leaves the field, so the
        // draws are those of asking the field again each time, without walking it each time.
        std::vector<Block*> blocks = GetBlocks();
        for (int i = 0; i < d; ++i) {
            AddDiamond(blocks);
        }
    }
    const int r = static_cast<int>(DataManager::iRocketNb().GetValue());
    for (int num = 0; num < r; ++num) {
        AddRocket(num);
    }
    const int q = static_cast<int>(DataManager::iBallsRedNb().GetValue());
    for (int num = std::max(r, 0); num < std::max(r, 0) + q; ++num) {
        AddBallRed(num);
    }
    const int b = static_cast<int>(DataManager::iBallsNb().GetValue());
    const int first = std::max(r, 0) + std::max(q, 0);
    for (int num = first; num < first + b; ++num) {
        AddBall(num);
    }
}

std::vector<Block*> Game::GetBlocks() const { return _blocks.Live(gameObject()); }
std::vector<Diamond*> Game::GetDiamonds() const { return _diamonds.Live(gameObject()); }
std::vector<Ball*> Game::GetBalls() const { return _balls.Live(gameObject()); }
std::vector<Rocket*> Game::GetRockets() const { return _rockets.Live(gameObject()); }

int Game::GetNbBLocks() const { return static_cast<int>(_blocks.Count(gameObject())); }
int Game::GetNbDiamonds() const { return static_cast<int>(_diamonds.Count(gameObject())); }
// Counts blocks gone since the build, whatever removed them.
int Game::GetNbBlockKilled() const { return _nbBlocksStart - GetNbBLocks(); }

// Lays the field afresh, so that play uses the settings as they are now and not as they were when
// the menu opened.
void Game::OnButtonStart()
{
    Reset();
    SetStatus(Status::Playing);
}

// Diamonds must be collected too. The status test keeps an empty field from winning again during
// the wait for DoneLevel.
void Game::CheckWining()
{
    if (_status == Status::Playing && GetNbDiamonds() == 0 && GetNbBLocks() == 0) {
        SetStatus(Status::Winning);
    }
}

Item* Game::DuplicateItem(const engine::Template& original) { return DuplicateAs<Item>(original); }

engine::GameObject* Game::AddCopy(const engine::Template& original)
{
    engine::GameObject* copy = engine::Instantiate(original, &gameObject());
    Item* item = copy->GetComponent<Item>();
    if (item != nullptr) {
        // The item needs its controller before its Start runs, as Start may already read it.
        item->SetGame(this);
    }
    if (auto* block = copy->GetComponent<Block>()) {
        _blocks.Add(block, gameObject());
    }
    if (auto* diamond = copy->GetComponent<Diamond>()) {
        _diamonds.Add(diamond, gameObject());
    }
    if (auto* ball = copy->GetComponent<Ball>()) {
        _balls.Add(ball, gameObject());
    }
    if (auto* rocket = copy->GetComponent<Rocket>()) {
        _rockets.Add(rocket, gameObject());
    }
    return copy;
}

void Game::IgnoreBalls(engine::Collider2D* collider)
{
    if (collider == nullptr) {
        return;
    }
    // Every projectile is on the same layer, which ignores itself: one setting in place of a pair
    // per two projectiles.
    collider->SetLayer(PROJECTILES_LAYER);
    engine::Physics2D::IgnoreLayerCollision(PROJECTILES_LAYER, PROJECTILES_LAYER);
}

void Game::PassThroughBlocks(engine::Collider2D* collider)
{
    // A block's one circle is passable: solid to the balls, a trigger to what crosses it, so no
    // pair per projectile and block is kept, and blocks laid later are crossed too.
    if (collider != nullptr) {
        collider->SetCrossesPassable(true);
    }
}

template <class T>
T* Game::DuplicateAs(const engine::Template& original)
{
    engine::GameObject* copy = AddCopy(original);
    T* typed = copy->template GetComponent<T>();
    if (typed == nullptr) {
        engine::Debug::LogError("[Game] template " + original.path + " builds no item of its kind; left out");
        // The copy is already under the field root and perhaps listed, so it has to be taken off
        // again.
        engine::DetachAndDestroy(copy);
    }
    return typed;
}

// Passes a missing template on as a null item, so the Add methods need just one test.
template <class T>
T* Game::DuplicateAs(const std::shared_ptr<engine::Template>& original)
{
    return original ? DuplicateAs<T>(*original) : nullptr;
}

void Game::AddBall(int num)
{
    if (auto* ball = DuplicateAs<Ball>(_ball)) {
        ball->SetNum(num);
        IgnoreBalls(ball->cCollider);
    }
}

// Unlike a plain ball, a red ball also crosses the blocks, meeting them as triggers.
void Game::AddBallRed(int num)
{
    if (auto* ball = DuplicateAs<BallRed>(_ballRed)) {
        ball->SetNum(num);
        IgnoreBalls(ball->cCollider);
        PassThroughBlocks(ball->cCollider);
    }
}

void Game::AddRocket(int num)
{
    if (auto* rocket = DuplicateAs<Rocket>(_rocket)) {
        rocket->SetNum(num);
        IgnoreBalls(rocket->cCollider);
        PassThroughBlocks(rocket->cCollider);
    }
}

void Game::AddDiamond()
{
    std::vector<Block*> blocks = GetBlocks();
    AddDiamond(blocks);
}

void Game::AddDiamond(std::vector<Block*>& blocks)
{
    if (blocks.empty() || !_diamond) {
        return;
    }
    // Relies on the upper bound being excluded: 5 blocks must give 0 to 4. Erasing the choice
    // keeps a later draw from taking the same block.
    const int index = engine::Random::Range(0, static_cast<int>(blocks.size()));
    Block* chosen = blocks[static_cast<std::size_t>(index)];
    blocks.erase(blocks.begin() + index);
    // Without a diamond the block stays where it was.
    if (Item* diamond = DuplicateItem(*_diamond)) {
        // The position is copied while the block still holds its place on the ring; only then does
        // the block leave.
        diamond->SetPositionByItem(*chosen);
        chosen->LeaveRing();
        engine::DetachAndDestroy(&chosen->gameObject());
    }
}

void Game::AddBlock(float radius, float degree, int line)
{
    if (!_block) {
        return;
    }
    // The ring is laid before its first block, so that it turns where that block would.
    Ring& ring = RingFor(line, DataManager::iRotationSpeed().GetValue());
    if (Item* block = DuplicateItem(*_block)) {
        // The block gets its place before it joins the ring.
        block->SetPosition(radius, degree, line);
        block->JoinRing(ring);
    }
}

Ring& Game::RingFor(int line, float speed)
{
    // Drops rings that are destroyed or no longer under the field root. A ring detached by Reset
    // may still exist for a while, and a new block must not join it.
    std::erase_if(_rings, [this](const engine::Ref<Ring>& r) {
        return r.get() == nullptr || r->gameObject().parent() != &gameObject();
    });
    for (const engine::Ref<Ring>& r : _rings) {
        // The speeds are compared exactly, so any change of speed starts another ring for the same
        // line.
        if (r->numLine() == line && r->speed() == speed) {
            return *r;
        }
    }
    Ring* ring = gameObject().CreateChild("Ring")->AddComponent<Ring>();
    ring->Setup(this, line, speed);
    _rings.emplace_back(ring);
    // The reference is to the ring itself, not to its entry in the list, so later growth of the
    // list does not affect it.
    return *ring;
}

} // namespace Brevane
