#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "progress/BulkPurchase.h"

#include <array>
#include <memory>

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

namespace Brevane {

class Game;
class ShopDB;
class ShopResetDB;

/// The menu between levels: the play button, the bonus button and the scroll list of shop rows
/// (the two prestige resets, a gap, then the thirteen upgrades). The list is built once, when the
/// menu first starts; its rows live as long as the menu.
class CanvasMenu : public engine::Component {
public:
    /// Height of one row, reference pixels.
    static constexpr float HEIGHT_ITEM = 320;
    /// Gap between the reset rows and the upgrade rows, reference pixels.
    static constexpr float MARGE_BLOCK_ITEMS = 100;
    /// How far the play button and the bonus button start from their places when the menu
    /// opens (screen pixels), and how long they take to come back (seconds).
    static constexpr float PLAY_SLIDE_OFFSET = -50000;
    static constexpr float PLAY_SLIDE_DURATION = 2;
    static constexpr float BONUS_SLIDE_OFFSET = 10000;
    static constexpr float BONUS_SLIDE_DURATION = 0.5f;

    engine::Ref<Game> game;
    /// The scroll list's content; every row is created as its child.
    engine::GameObject* content = nullptr;
    engine::Button* bPlay = nullptr;
    /// The bonus button shown on the menu; set by the scene, may stay empty.
    engine::Ref<engine::Button> bBonus;
    /// The shop's bulk switch: each press moves to the next mode and shows its label, the child
    /// object named in `BULK_LABELS` (the others are hidden).
    engine::Button* bBulk = nullptr;
    static constexpr std::array<const char*, 3> BULK_LABELS{"labelOne", "labelTen", "labelMax"};

    /// How many levels a press of an upgrade row's buy button takes; ×1 when the menu opens first.
    [[nodiscard]] BulkPurchase::Mode bulkMode() const { return _bulkMode; }
    void SetBulkMode(BulkPurchase::Mode mode);

    /// Shows or hides the menu; showing a hidden menu slides the play and bonus buttons in.
    void SetShow(bool show);
    /// Creates and places one reset row or upgrade row under `content`.
    void AddShopResetDb(const ShopResetDB& shop);
    void AddShopDb(const ShopDB& shop);
    /// How far below its template place the next row goes, in screen pixels (negative: down).
    [[nodiscard]] float GetPosY() const;

    void Start() override;

private:
    /// Puts `rect` `offset` screen pixels right of `rest` (an anchored position) and moves it back.
    static void SlideIn(engine::RectTransform& rect, engine::Vector2 rest, float offset, float duration);
    /// Moves a freshly created row `GetPosY()` below its template place and counts it.
    void PlaceRow(engine::GameObject& row);

    std::shared_ptr<engine::Template> _shopItem;
    std::shared_ptr<engine::Template> _shopItemReset;
    // Resting places of the two buttons, as anchored positions, so that they survive a change of
    // screen size; captured when the menu starts.
    engine::Vector2 _posBBonus;
    engine::Vector2 _posBPlay;
    bool _hasPosBBonus = false;
    bool _hasPosBPlay = false;
    int _num = 0;
    float _marge = 0;
    BulkPurchase::Mode _bulkMode = BulkPurchase::Mode::One;
};

} // namespace Brevane
