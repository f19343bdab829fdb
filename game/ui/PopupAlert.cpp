/*
 * Fills the alert's two texts from language keys and opens its panel; the button wired in Awake
 * closes it.
 */
#include "ui/PopupAlert.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/i18n/I18nElement.h"

#include <cassert>

namespace Brevane {

void PopupAlert::Show(const std::string& ti, const std::string& te, const std::vector<std::string>& arguments)
{
    // A missing text stops a build with asserts here; without them the checks below skip it and
    // the panel still opens.
    assert(title != nullptr && text != nullptr && "the alert's texts are set by the scene");
    if (title != nullptr) {
        GameUtils::I18nElement::Show(*title, ti, arguments);
    }
    if (text != nullptr) {
        GameUtils::I18nElement::Show(*text, te, arguments);
    }
    gameObject().SetActive(true);
}

void PopupAlert::Hide() { gameObject().SetActive(false); }

void PopupAlert::Awake()
{
    if (button != nullptr) {
        button->onClick.AddListener([this] { Hide(); });
    }
}

} // namespace Brevane
