/*
 * Asks a question and keeps one callback for its answer. Cancel only hides the panel; OK goes
 * through Confirm, which also takes the callback out and runs it.
 */
#include "ui/PopupConfirmation.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/i18n/I18nElement.h"

#include <cassert>
#include <utility>

namespace Brevane {

void PopupConfirmation::Show(const std::string& title, const std::string& description, std::function<void()> callback)
{
    assert(textTitle != nullptr && textDescription != nullptr && "the confirmation's texts are set by the scene");
    if (textTitle != nullptr) {
        GameUtils::I18nElement::Show(*textTitle, title);
    }
    if (textDescription != nullptr) {
        GameUtils::I18nElement::Show(*textDescription, description);
    }
    gameObject().SetActive(true);
    // Replaces a callback that was never confirmed, so OK answers only the latest question.
    cbOk = std::move(callback);
}

void PopupConfirmation::Hide() { gameObject().SetActive(false); }

void PopupConfirmation::Confirm()
{
    Hide();
    // Taken out before it runs: a callback may open this confirmation again with a new one.
    std::function<void()> callback = std::move(cbOk);
    // A moved-from std::function may hold anything valid, so it is this line that makes a second
    // Confirm run nothing.
    cbOk = nullptr;
    if (callback) {
        callback();
    }
}

void PopupConfirmation::Awake()
{
    if (buttonOk != nullptr) {
        buttonOk->onClick.AddListener([this] { Confirm(); });
    }
    if (buttonCancel != nullptr) {
        buttonCancel->onClick.AddListener([this] { Hide(); });
    }
}

} // namespace Brevane
