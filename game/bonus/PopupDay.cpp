/*
 * Works out the daily gift once, in Start, and opens the panel only when it is above 0. The
 * button's press leads to Collect, which closes the panel and adds the gift to the balance.
 */
#include "bonus/PopupDay.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Utils.h"
#include "ui/Celebration.h"

#include <cassert>

namespace Brevane {

void PopupDay::Start()
{
    assert(panel != nullptr && button != nullptr && text != nullptr && "the scene must set the popup's widgets");
    if (panel == nullptr || button == nullptr || text == nullptr) {
        return;
    }
    if (DataManager::IsNewDayRun()) {
        // Five percent, worked out in single precision.
        const float gift = static_cast<float>(DataManager::GetCoinsShape()) * 0.05f;
        _coins = Utils::ToCoins(gift);
        if (_coins != 0) {
            text->text = Utils::DisplayNumber(_coins, "C");
            panel->gameObject().SetActive(true);
        }
    }
    // Added only past the null check above, so Collect can use the widgets unchecked.
    button->onClick.AddListener([this] { Collect(); });
}

void PopupDay::Collect()
{
    panel->gameObject().SetActive(false);
    // Paid once: the gift is gone with the panel.
    const std::uint64_t gift = _coins;
    // Cleared before paying, so another press adds 0 and starts no celebration.
    _coins = 0;
    DataManager::AddCoins(gift);
    if (gift != 0) {
        Celebration::Gift(button->gameObject().GetComponent<engine::RectTransform>());
    }
}

} // namespace Brevane
