/*
 * Drives a shop row whose level is raised by a reset instead of by coins. AddValues binds the
 * catalogue row, sets the colours and fixed texts once, and starts a repeating UpdateIHM that
 * follows the value and the progress towards the next reset. The button becomes live when that
 * progress is full, and a click goes through the confirmation popup before anything changes.
 */
#include "ui/ShopItemReset.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/ShopResetDB.h"
#include "services/i18n/I18nElement.h"
#include "ui/Celebration.h"
#include "ui/PopupAlert.h"
#include "ui/PopupConfirmation.h"

#include <algorithm>

namespace Brevane {

void ShopItemReset::Start()
{
    if (button != nullptr) {
        button->onClick.AddListener([this] { OnClick(); });
    }
    if (buttonHelp != nullptr) {
        buttonHelp->onClick.AddListener([this] { OnClickHelp(); });
    }
}

void ShopItemReset::AddValues(const ShopResetDB& db)
{
    // Set before InitColors, which reads the colour through it and does nothing while it is null.
    // The catalogue row must outlive this item.
    _db = &db;
    InitColors();
    if (textName != nullptr) {
        GameUtils::I18nElement::Show(*textName, db.name);
    }
    if (textMin != nullptr) {
        textMin->text = db.GetValueMinDisplay();
    }
    if (textMax != nullptr) {
        textMax->text = db.GetValueMaxDisplay();
    }
    if (slider != nullptr) {
        slider->SetMinValue(std::min(db.GetValueMin(), db.GetValueMax()));
        slider->SetMaxValue(std::max(db.GetValueMin(), db.GetValueMax()));
    }
    if (image != nullptr) {
        image->sprite = db.sprite;
    }
    InvokeRepeating(&ShopItemReset::UpdateIHM, 0, REFRESH_PERIOD);
}

void ShopItemReset::InitColors()
{
    if (_db == nullptr) {
        return;
    }
    if (button != nullptr) {
        // Starts from the button's present block, so the colours not named here keep their values.
        engine::ColorBlock colors = button->colors;
        colors.normalColor = _db->color;
        colors.highlightedColor = _db->color;
        colors.pressedColor = _db->color.WithAlpha(0.5f);
        button->colors = colors;
    }
    if (sliderNextFill != nullptr) {
        sliderNextFill->color = _db->color;
    }
    if (sliderFill != nullptr) {
        sliderFill->color = _db->color;
    }
}

void ShopItemReset::UpdateIHM()
{
    if (slider == nullptr || _db == nullptr) {
        return;
    }
    // A row without a progress callback counts as 0, so its button never becomes live.
    const float progress = _db->cbPercentage ? _db->cbPercentage() : 0.0f;
    const float min = _db->GetValueMin();
    const float max = _db->GetValueMax();
    const float value = _db->GetValue();
    slider->SetValue(max < min ? min + max - value : value);
    if (sliderNext != nullptr) {
        sliderNext->SetValue(progress);
    }
    if (textValue != nullptr) {
        textValue->text = _db->GetValueDisplay();
    }
    // Needs full progress and a level left to gain: progress 1 at the last level leaves the button
    // off.
    const bool available = progress >= 1 && _db->GetLevel() < _db->maxLevel;
    if (button == nullptr) {
        return;
    }
    // Once per transition, since the button becomes interactable right below.
    if (available && !button->interactable && game && game->scrollMenu() != nullptr) {
        game->scrollMenu()->SetNormalizedPosition({0, 1});
    }
    // Assigned after the test above, which relies on the button's previous state to notice the
    // change.
    button->interactable = available;
}

void ShopItemReset::OnClick()
{
    // Without a confirmation popup the click does nothing, so a reset cannot happen unconfirmed.
    if (_db == nullptr || !game || game->popupConfirmation() == nullptr) {
        return;
    }
    // The continuation captures the catalogue row and not this item, so it does not depend on the
    // item still existing when the player confirms.
    const ShopResetDB* db = _db;
    game->popupConfirmation()->Show("Reset", db->popupDesc, [db] {
        // The level is raised first; if that is refused, neither the reset callback nor the
        // celebration runs.
        if (db->InscreaseLevel()) {
            if (db->cbOk) {
                db->cbOk();
            }
            Celebration::Reset(db->key);
        }
    });
}

void ShopItemReset::OnClickHelp()
{
    if (_db != nullptr && game && game->popupAlert() != nullptr) {
        game->popupAlert()->Show("Reset", _db->help);
    }
}

} // namespace Brevane
