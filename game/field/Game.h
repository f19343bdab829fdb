#pragma once

#include "engine/Ref.h"
#include "engine/Template.h"
#include "field/ItemList.h"
#include "field/Level.h"
#include "services/hub/BVBehaviour.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/ScrollRect.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace Brevane {

class AreaLimit;
class Ball;
class Block;
class Ring;
class BonusBooster;
class BonusTimer;
class ButtonBonus;
class CanvasMenu;
class Diamond;
class Item;
class PopupAlert;
class PopupConfirmation;
class PopupSetting;
class Rocket;
class SoundManager;

/// The game controller on the field root: the state machine of play, the level build, the level
/// coins and their banking, and the hub through which components reach the scene's objects.
/// Every item of the field is a child of the field root, created through `DuplicateItem`.
class Game : public BVBehaviour {
public:
    /// The collision layer of every projectile (balls, red balls, rockets): a layer that ignores
    /// itself, so that no two projectiles ever touch, at no cost per pair.
    static constexpr int PROJECTILES_LAYER = 1;

    /// Stored as a 32-bit int; 0 (no member) until the controller starts.
    enum class Status : std::int32_t { Waiting = 1, Playing = 2, Winning = 3 };

    /// Scene references, set by the scene builder.
    struct Scene {
        engine::GameObject* levelComplete = nullptr;
        AreaLimit* areaLimit = nullptr;
        CanvasMenu* canvasMenu = nullptr;
        ButtonBonus* buttonBonus = nullptr;
        BonusTimer* bonusTimer = nullptr;
        BonusBooster* bonusBooster = nullptr;
        SoundManager* soundManager = nullptr;
        engine::ScrollRect* scrollMenu = nullptr;
        engine::GameObject* slider = nullptr;
        PopupConfirmation* popupConfirmation = nullptr;
        PopupAlert* popupAlert = nullptr;
        PopupSetting* popupSetting = nullptr;
    };
    void SetScene(const Scene& scene);

    [[nodiscard]] AreaLimit* areaLimit() const { return _areaLimit.get(); }
    [[nodiscard]] CanvasMenu* canvasMenu() const { return _canvasMenu.get(); }
    [[nodiscard]] ButtonBonus* buttonBonus() const { return _buttonBonus.get(); }
    [[nodiscard]] BonusTimer* bonusTimer() const { return _bonusTimer.get(); }
    [[nodiscard]] BonusBooster* bonusBooster() const { return _bonusBooster.get(); }
    [[nodiscard]] SoundManager* soundManager() const { return _soundManager.get(); }
    [[nodiscard]] engine::ScrollRect* scrollMenu() const { return _scrollMenu.get(); }
    [[nodiscard]] PopupConfirmation* popupConfirmation() const { return _popupConfirmation.get(); }
    [[nodiscard]] PopupAlert* popupAlert() const { return _popupAlert.get(); }
    [[nodiscard]] PopupSetting* popupSetting() const { return _popupSetting.get(); }

    [[nodiscard]] Status status() const { return _status; }
    /// Runs the new status's actions, then stores it (the actions still see the old one).
    void SetStatus(Status status);
    [[nodiscard]] Level& level() { return _level; }
    [[nodiscard]] const Level& level() const { return _level; }
    void SetLevel(const Level& level) { _level = level; }
    [[nodiscard]] int nbBlocksStart() const { return _nbBlocksStart; }
    void SetNbBlocksStart(int n) { _nbBlocksStart = n; }

    /// Coins earned in the current level and not yet banked.
    [[nodiscard]] std::uint64_t GetCoins() const { return _coins; }
    /// Adds field coins, times 5 while the booster runs and times 2 while the coin timer runs,
    /// held at 2^64 - 1; returns the coins added.
    std::uint64_t AddCoins(std::uint64_t coins);
    void ShowMenu(bool active);
    void AddConfettiWin();
    void DoneLevel();
    void Reset();
    void ResetAddElemets();
    [[nodiscard]] int GetNbBLocks() const;
    [[nodiscard]] int GetNbDiamonds() const;
    [[nodiscard]] int GetNbBlockKilled() const;
    void OnButtonStart();
    void CheckWining();
    void GenerateBlocksCircle();
    /// A copy of `original` on the field; null, with nothing added and a log line, when the
    /// template builds no item.
    Item* DuplicateItem(const engine::Template& original);
    void IgnoreBalls(engine::Collider2D* collider);
    /// Lets a projectile's collider cross every block, meeting each as a trigger.
    static void PassThroughBlocks(engine::Collider2D* collider);
    void AddBall(int num);
    void AddBallRed(int num);
    void AddRocket(int num);
    void AddBlock(float radius, float degree, int line);
    void AddDiamond();
    /// The ring that a block of ring `line` turning at `speed` joins: the one on the field for
    /// that ring and speed, else a new one laid now.
    Ring& RingFor(int line, float speed);

    /// The field's items, in the order the field root's children were created, shown or not.
    [[nodiscard]] std::vector<Block*> GetBlocks() const;
    /// Calls `visit` with each block of `GetBlocks()`, in the same order, without the copy.
    template <class F>
    void ForEachBlock(F&& visit) const
    {
        _blocks.ForEachLive(gameObject(), std::forward<F>(visit));
    }
    [[nodiscard]] std::vector<Diamond*> GetDiamonds() const;
    [[nodiscard]] std::vector<Ball*> GetBalls() const;
    [[nodiscard]] std::vector<Rocket*> GetRockets() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AddDiamond(std::vector<Block*>& blocks);
    /// Counts this frame's game time into the level's time and the play-time statistic, which is
    /// written once a second and when the level is won.
    void CountPlayTime();
    std::shared_ptr<engine::Template> LoadTemplate(const std::string& path) const;
    /// Builds a copy of `original` under the field root and lists it by kind.
    engine::GameObject* AddCopy(const engine::Template& original);
    /// A copy of `original` as a `T` of the field; null, with nothing added, when the template did
    /// not load (logged by `LoadTemplate`) or builds no `T` (logged here).
    template <class T>
    T* DuplicateAs(const engine::Template& original);
    template <class T>
    T* DuplicateAs(const std::shared_ptr<engine::Template>& original);

    engine::Ref<engine::GameObject> _levelComplete;
    engine::Ref<AreaLimit> _areaLimit;
    engine::Ref<CanvasMenu> _canvasMenu;
    engine::Ref<ButtonBonus> _buttonBonus;
    engine::Ref<BonusTimer> _bonusTimer;
    engine::Ref<BonusBooster> _bonusBooster;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<engine::ScrollRect> _scrollMenu;
    engine::Ref<engine::GameObject> _slider;
    engine::Ref<PopupConfirmation> _popupConfirmation;
    engine::Ref<PopupAlert> _popupAlert;
    engine::Ref<PopupSetting> _popupSetting;

    Level _level;
    int _nbBlocksStart = 0;
    std::shared_ptr<engine::Template> _block;
    std::shared_ptr<engine::Template> _ball;
    std::shared_ptr<engine::Template> _ballRed;
    std::shared_ptr<engine::Template> _rocket;
    std::shared_ptr<engine::Template> _diamond;
    std::shared_ptr<engine::Template> _finger;
    std::shared_ptr<engine::Template> _winConfettiLeft;
    std::shared_ptr<engine::Template> _winConfettiRight;
    std::uint64_t _coins = 0;
    // Game time of the level being played, and play time not yet counted in the statistics;
    // seconds.
    float _levelTime = 0;
    float _unbankedPlayTime = 0;
    Status _status = static_cast<Status>(0);
    // Every item comes through `DuplicateItem`, which lists it here by kind.
    mutable ItemList<Block> _blocks;
    // The rings laid since the field was built; those gone read as empty.
    std::vector<engine::Ref<Ring>> _rings;
    mutable ItemList<Diamond> _diamonds;
    mutable ItemList<Ball> _balls;
    mutable ItemList<Rocket> _rockets;
};

} // namespace Brevane
