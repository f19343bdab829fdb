/*
 * Holds the coins of the last won level as an offer and pays them, multiplied, once a video has
 * been watched to the end. Two repeating calls keep it current: one refreshes the button and
 * texts, the other makes the button blink while coins are held.
 */
#include "bonus/ButtonBonus.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"
#include "services/i18n/I18nElement.h"
#include "ui/RewardedVideo.h"

#include <cassert>
#include <cstdint>

namespace Brevane {

void ButtonBonus::Start()
{
    assert(button != nullptr && textNb != nullptr && textBonus != nullptr &&
           "the scene must set the bonus button's widgets");
    UpdateIHM();
    if (button != nullptr) {
        button->onClick.AddListener([this] { OnClick(); });
    }
    InvokeRepeating(&ButtonBonus::UpdateScale, 1, 0.3f);
    InvokeRepeating(&ButtonBonus::UpdateIHM, 0, 0.2f);
    if (button != nullptr) {
        _color = button->colors.normalColor;
    }
}

void ButtonBonus::SetCoins(std::uint64_t coins)
{
    if (_multiple < MULTIPLE_MAX) {
        _multiple += 0.5f;
    }
    _coins = coins;
    // With a balance of 0 this refresh drops the offer just stored, so the balance must be above 0
    // beforehand.
    UpdateIHM();
}

std::uint64_t ButtonBonus::GetCoins() const
{
    return Utils::SaturatingMultiply(_coins, static_cast<std::uint64_t>(_multiple));
}

void ButtonBonus::WinCoins()
{
    // Must come before the resets, since GetCoins reads both fields.
    DataManager::AddCoins(GetCoins());
    _coins = 0;
    _multiple = MULTIPLE_START;
    UpdateIHM();
}

void ButtonBonus::OnClick()
{
    // The reference tells the callback whether the component still exists when the video ends; the
    // reward is worked out then, not at the press.
    const engine::Ref<ButtonBonus> self = this;
    RewardedVideo::Show([self](bool finished) {
        if (finished && self) {
            self->WinCoins();
        }
    });
}

void ButtonBonus::UpdateIHM()
{
    if (button == nullptr || textNb == nullptr || textBonus == nullptr) {
        return;
    }
    if (DataManager::GetCoins() == 0) {
        _coins = 0;
        _multiple = MULTIPLE_START;
        button->interactable = false;
    } else {
        button->interactable = _coins != 0;
    }
    textNb->text = Utils::DisplayNumber(GetCoins(), "C");
    // One more than the factor GetCoins applies: a multiple of 3.5 pays 3 times the coins and
    // shows 4X.
    const std::int32_t n = static_cast<std::int32_t>(_multiple) + 1;
    GameUtils::I18nElement::Show(*textBonus, "BONUS {0}X", {Utils::FormatNumber(n, "N0")});
}

void ButtonBonus::UpdateScale()
{
    if (button == nullptr) {
        return;
    }
    engine::Color next = _color;
    if (_coins != 0 && button->colors.normalColor == _color) {
        next = Utils::StringToColor("#009ef8");
    }
    engine::ColorBlock colors = button->colors;
    colors.normalColor = next;
    colors.highlightedColor = next;
    button->colors = colors;
}

} // namespace Brevane
