/*
 * Drives one upgrade row of the shop, from its catalogue row to its texts, slider and two buttons.
 * AddValues binds the row and starts a repeating UpdateIHM, which re-reads the level, the balance
 * and the bulk mode, so a purchase needs no explicit redraw. Coins buy through OnClick, a watched
 * video through OnClickVideo, and both raise the level with the same catalogue call. Until a
 * catalogue row is bound, clicks and refreshes do nothing.
 */
#include "ui/ShopItem.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/BulkPurchase.h"
#include "progress/DataManager.h"
#include "progress/ShopDB.h"
#include "progress/Utils.h"
#include "scene/UiPalette.h"
#include "services/i18n/I18nElement.h"
#include "ui/CanvasMenu.h"
#include "ui/Celebration.h"
#include "ui/PopupAlert.h"
#include "ui/RewardedVideo.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <string>

namespace Brevane {
namespace {

// The labels and glyphs on a button's face: white on its live colour, muted ink on its dead one.
void InkFace(const engine::Button& button, bool live)
{
    const engine::Color ink = live ? UiPalette::TEXT_ON_ACCENT : UiPalette::TEXT_MUTED;
    for (engine::Text* text : button.gameObject().GetComponentsInChildren<engine::Text>(true)) {
        text->color = ink;
    }
    if (const engine::GameObject* icon = button.gameObject().Find("icon")) {
        icon->GetComponent<engine::Image>()->color = ink;
    }
}

} // namespace

void ShopItem::Start()
{
    if (button != nullptr) {
        button->onClick.AddListener([this] { OnClick(); });
    }
    if (buttonVideo != nullptr) {
        buttonVideo->onClick.AddListener([this] { OnClickVideo(); });
    }
}

void ShopItem::AddValues(const ShopDB& db)
{
    // Only the address is kept, so the catalogue row must outlive this item.
    _db = &db;
    if (textName != nullptr) {
        GameUtils::I18nElement::Show(*textName, db.name);
    }
    UpdateValues();
    if (image != nullptr) {
        image->sprite = db.sprite;
    }
    InvokeRepeating(&ShopItem::UpdateIHM, 0, REFRESH_PERIOD);
}

void ShopItem::UpdateValues()
{
    if (_db == nullptr) {
        return;
    }
    if (textMin != nullptr) {
        textMin->text = _db->GetValueMinDisplay();
    }
    if (textMax != nullptr) {
        textMax->text = _db->GetValueMaxDisplay();
    }
    if (slider != nullptr) {
        // An upgrade whose value falls has its minimum above its maximum: going from 10 down to 2
        // still gives the slider the range 2 to 10.
        const float low = std::min(_db->GetValueMin(), _db->GetValueMax());
        const float high = std::max(_db->GetValueMin(), _db->GetValueMax());
        slider->SetMinValue(low);
        slider->SetMaxValue(high);
    }
}

void ShopItem::UpdateIHM()
{
    if (slider == nullptr || _db == nullptr) {
        return;
    }
    // The shape multiplier may have changed since the last refresh.
    if (_db->multiply) {
        UpdateValues();
    }
    // With a falling upgrade from 10 to 2 that now stands at 8, the slider gets 10 + 2 - 8 = 4, a
    // quarter of the way along its range of 2 to 10.
    const float min = _db->GetValueMin();
    const float max = _db->GetValueMax();
    const float value = _db->GetValue();
    // A falling upgrade is mirrored, so that the bar fills as the player upgrades.
    slider->SetValue(max < min ? min + max - value : value);
    const BulkPurchase plan = BulkPurchase::Plan(*_db, BulkMode(), DataManager::GetCoins());
    const int level = _db->GetLevel();
    const bool belowMax = level < _db->maxLevel;
    // What the buy button gives: the levels it buys, or the next one when none is affordable.
    const int gained = belowMax ? std::min(std::max(plan.levels, 1), _db->maxLevel - level) : 0;
    // At level 7 of 10, a plan of 0 levels still previews 1 and a plan of 10 would be capped at 3.
    // At the last level `gained` is 0, so the current value stands alone without an arrow and the
    // level label is emptied.
    if (textValue != nullptr) {
        textValue->text =
            gained > 0 ? _db->GetValueDisplay() + " \u2192 " + _db->Display(_db->GetValueByLevel(level + gained, true))
                       : _db->GetValueDisplay();
    }
    if (textCoins != nullptr) {
        textCoins->text = Utils::DisplayNumber(plan.price, "N");
    }
    const bool canBuy = plan.levels >= 1;
    if (button != nullptr) {
        button->interactable = canBuy;
        InkFace(*button, canBuy);
        if (engine::GameObject* levels = button->gameObject().Find(LEVELS_NAME)) {
            levels->GetComponent<engine::Text>()->text = gained > 0 ? "+" + std::to_string(gained) : "";
        }
    }
    if (buttonVideo != nullptr) {
        // The video is offered only while coins cannot buy a level, so the two buttons are never
        // live together.
        buttonVideo->interactable = !canBuy && RewardedVideo::IsReady() && belowMax;
        InkFace(*buttonVideo, buttonVideo->interactable);
    }
}

void ShopItem::OnClick()
{
    if (_db == nullptr) {
        return;
    }
    // With 5 days required and 3 days run, 2 remain and the click only shows the alert. A
    // `daysUnlock` of 0 means the row has no lock.
    const int remaining = _db->daysUnlock - DataManager::NbDaysRun();
    if (remaining >= 1 && _db->daysUnlock != 0) {
        if (game() != nullptr && game()->popupAlert() != nullptr) {
            game()->popupAlert()->Show("Lock", "Please wait {0} days to unlock it.", {std::to_string(remaining)});
        }
        return;
    }
    // Level by level, each a single purchase: its price taken before the level changes.
    const int levels = BulkPurchase::Plan(*_db, BulkMode(), DataManager::GetCoins()).levels;
    // The plan was made anew on the click, as the one drawn may be a refresh old. Balance and
    // price are read again for each level, and coins are spent only once the level has risen. A
    // stop part way keeps the levels already bought.
    int bought = 0;
    for (; bought < levels; ++bought) {
        const std::uint64_t price = _db->GetCoins();
        if (DataManager::GetCoins() < price || !_db->InscreaseLevel()) {
            break;
        }
        DataManager::SpendCoins(price);
    }
    // One sound and one celebration cover the whole batch, however many levels it bought.
    if (bought > 0 && game() != nullptr && game()->soundManager() != nullptr) {
        game()->soundManager()->PlayEffect(SoundManager::e_Effects::Purchase);
    }
    if (bought > 0 && button != nullptr) {
        Celebration::Purchase(button->gameObject().GetComponent<engine::RectTransform>());
    }
}

BulkPurchase::Mode ShopItem::BulkMode() const
{
    const Game* g = game();
    return g != nullptr && g->canvasMenu() != nullptr ? g->canvasMenu()->bulkMode() : BulkPurchase::Mode::One;
}

void ShopItem::OnClickVideo()
{
    if (_db == nullptr) {
        return;
    }
    // The video may end after this row is gone: the continuation checks.
    const engine::Ref<ShopItem> self(this);
    RewardedVideo::Show([self](bool finished) {
        // The level rises only for a finished video and while this row still exists. The
        // celebration needs the level to have really gone up and the button to be there.
        if (finished && self && self->_db != nullptr && self->_db->InscreaseLevel() && self->buttonVideo != nullptr) {
            Celebration::Purchase(self->buttonVideo->gameObject().GetComponent<engine::RectTransform>());
        }
    });
}

} // namespace Brevane
