/*
 * Builds the shop list once and animates the menu's opening. Start connects the buttons, records
 * where the play and bonus buttons rest, loads the two row templates and then adds the rows from
 * top to bottom. Each row's place comes from the running _num and _marge, so the order of the
 * calls is the order on screen. SetShow later uses the recorded places as the ends of its slides.
 */
#include "ui/CanvasMenu.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "field/Game.h"
#include "progress/Comfort.h"
#include "progress/DataManager.h"
#include "ui/ShopItem.h"
#include "ui/ShopItemReset.h"

#include <array>
#include <cassert>

namespace Brevane {
namespace {

engine::RectTransform* RectOf(const engine::Button* button)
{
    return button != nullptr ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

std::shared_ptr<engine::Template> LoadRowTemplate(const std::string& path)
{
    auto t = engine::Resources::Load<engine::Template>(path);
    if (!t) {
        engine::Debug::LogError("[CanvasMenu] missing template " + path);
    }
    return t;
}

} // namespace

void CanvasMenu::SetBulkMode(BulkPurchase::Mode mode)
{
    _bulkMode = mode;
    if (bBulk == nullptr) {
        return;
    }
    // The mode's numeric value is the index into BULK_LABELS, so the two orders must stay in step.
    // A label that is not found is skipped.
    for (std::size_t i = 0; i < BULK_LABELS.size(); ++i) {
        if (engine::GameObject* label = bBulk->gameObject().Find(BULK_LABELS[i])) {
            label->SetActive(i == static_cast<std::size_t>(mode));
        }
    }
}

void CanvasMenu::Start()
{
    if (bBulk != nullptr) {
        bBulk->onClick.AddListener([this] { SetBulkMode(BulkPurchase::Next(_bulkMode)); });
        // Brings the labels in line with the current mode before the first press.
        SetBulkMode(_bulkMode);
    }
    if (bPlay != nullptr) {
        bPlay->onClick.AddListener([this] {
            if (game) {
                game->OnButtonStart();
            }
        });
    }
    // Without a recorded place the flag stays false and SetShow leaves that button alone, rather
    // than sliding it to a default position.
    if (const engine::RectTransform* rect = RectOf(bBonus.get())) {
        _posBBonus = rect->anchoredPosition();
        _hasPosBBonus = true;
    }
    if (const engine::RectTransform* rect = RectOf(bPlay)) {
        _posBPlay = rect->anchoredPosition();
        _hasPosBPlay = true;
    }

    _shopItem = LoadRowTemplate("Prefabs/Shop/ShopItem");
    _shopItemReset = LoadRowTemplate("Prefabs/Shop/ShopItemReset");
    assert(content != nullptr && "the menu's list content is set by the scene");
    // The listeners are already connected by now, so a missing template costs the list but not the
    // play or bulk button.
    if (content == nullptr || !_shopItem || !_shopItemReset) {
        return;
    }
    AddShopResetDb(DataManager::irAreaSize());
    AddShopResetDb(DataManager::irBlocksShape());
    // Has to come between the two groups: GetPosY counts _marge for each row placed afterwards, so
    // the reset rows are not moved.
    _marge += MARGE_BLOCK_ITEMS;
    const std::array<const ShopDB*, 13> upgrades{
        &DataManager::iBallsNb(),    &DataManager::iBlocksHealth(),  &DataManager::iFingerPower(),
        &DataManager::iBallsPower(), &DataManager::iBallsSpeed(),    &DataManager::iBallsSpawn(),
        &DataManager::iFingerSize(), &DataManager::iRotationSpeed(), &DataManager::iAreaSpeed(),
        &DataManager::iDiamondNb(),  &DataManager::iDiamondDollar(), &DataManager::iBallsRedNb(),
        &DataManager::iRocketNb()};
    for (const ShopDB* shop : upgrades) {
        AddShopDb(*shop);
    }
}

float CanvasMenu::GetPosY() const
{
    // For the first upgrade row, _num is 2 and _marge 100, so it lies 100 + 320 * 2 = 740
    // reference pixels down. On a screen half the reference width that gives -370 screen pixels.
    return (_marge + HEIGHT_ITEM * static_cast<float>(_num)) * static_cast<float>(engine::Screen::width()) /
           -engine::Canvas::REFERENCE_WIDTH;
}

void CanvasMenu::PlaceRow(engine::GameObject& row)
{
    engine::Transform& t = row.transform();
    // The offset is added to the position the row got from its template, and is read before _num
    // grows, so the first row stays at the template's place.
    t.SetPosition(t.position() + engine::Vector3{0, GetPosY(), 0});
    ++_num;
}

void CanvasMenu::AddShopResetDb(const ShopResetDB& shop)
{
    // Before Start has loaded the template the call does nothing and takes up no slot in the list.
    if (content == nullptr || !_shopItemReset) {
        return;
    }
    engine::GameObject* row = engine::Instantiate(*_shopItemReset, content);
    row->name = shop.key;
    auto* item = row->GetComponent<ShopItemReset>();
    assert(item != nullptr && "the reset-row template carries a ShopItemReset");
    if (item != nullptr) {
        item->game = game;
        item->AddValues(shop);
    }
    // Placed even when the component is missing and asserts are compiled out, so the row still
    // takes its slot and the next one does not land on it.
    PlaceRow(*row);
}

void CanvasMenu::AddShopDb(const ShopDB& shop)
{
    if (content == nullptr || !_shopItem) {
        return;
    }
    engine::GameObject* row = engine::Instantiate(*_shopItem, content);
    row->name = shop.key;
    auto* item = row->GetComponent<ShopItem>();
    assert(item != nullptr && "the upgrade-row template carries a ShopItem");
    if (item != nullptr) {
        item->AddValues(shop);
    }
    PlaceRow(*row);
}

void CanvasMenu::SlideIn(engine::RectTransform& rect, engine::Vector2 rest, float offset, float duration)
{
    // Screen pixels to the parent's units, so the start lies `offset` pixels away on screen.
    const engine::Transform* parent = rect.transform().parent();
    const float scale = parent != nullptr ? parent->lossyScale().x : 1.0f;
    // With a parent scale of 0.5, an offset of -50000 screen pixels becomes -100000 local units. A
    // scale of 0 would divide by zero, so the offset is then used as it is.
    const float localOffset = scale != 0 ? offset / scale : offset;
    // The rect must be moved before the tween is created, as the tween runs from the current
    // position to the rest.
    rect.SetAnchoredPosition({rest.x + localOffset, rest.y});
    engine::Tweens::AnchorPosX(rect, rest.x, duration);
}

void CanvasMenu::SetShow(bool show)
{
    // Reduced motion leaves the buttons at their places.
    if (!gameObject().activeSelf() && show && !Comfort::ReducedMotion()) {
        // The resting places exist only once Start has run, so a menu shown before that opens
        // without a slide.
        if (engine::RectTransform* rect = RectOf(bPlay); rect != nullptr && _hasPosBPlay) {
            SlideIn(*rect, _posBPlay, PLAY_SLIDE_OFFSET, PLAY_SLIDE_DURATION);
        }
        if (engine::RectTransform* rect = RectOf(bBonus.get()); rect != nullptr && _hasPosBBonus) {
            SlideIn(*rect, _posBBonus, BONUS_SLIDE_OFFSET, BONUS_SLIDE_DURATION);
        }
    }
    // Comes last because the test above needs the old active state: activating first would make
    // the menu look already open and no slide would start. Showing an open menu again therefore
    // does not replay it.
    gameObject().SetActive(show);
}

} // namespace Brevane
