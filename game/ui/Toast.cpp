/*
 * Shows one short message through a single live component. Awake registers it for the static
 * calls, Display fills the panel and restarts the countdown, and Update fades the message and then
 * hides it.
 */
#include "ui/Toast.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/i18n/I18nElement.h"

#include <algorithm>

namespace Brevane {

engine::Ref<Toast> Toast::_current;

void Toast::Show(const std::string& key)
{
    if (_current) {
        _current->Display(key);
    }
}

std::string Toast::Current()
{
    const Toast* toast = _current.get();
    // A panel hidden through a parent also counts as no message.
    if (toast == nullptr || toast->panel == nullptr || toast->text == nullptr ||
        !toast->panel->gameObject().activeInHierarchy()) {
        return "";
    }
    return toast->text->text;
}

void Toast::Awake() { _current = this; }

void Toast::Display(const std::string& key)
{
    if (panel == nullptr || text == nullptr) {
        return;
    }
    GameUtils::I18nElement::Show(*text, key);
    _left = SECONDS;
    panel->gameObject().SetActive(true);
    SetAlpha(1);
}

void Toast::SetAlpha(float alpha)
{
    panel->color.a = 0.9f * alpha;
    text->color.a = alpha;
}

void Toast::Update()
{
    if (panel == nullptr || text == nullptr || !panel->gameObject().activeSelf()) {
        return;
    }
    _left -= engine::Time::unscaledDeltaTime();
    if (_left <= 0) {
        panel->gameObject().SetActive(false);
        return;
    }
    // Full strength until 0.4 s remain, then linear: 0.1 s left gives 0.1 / 0.4 = 0.25.
    SetAlpha(std::min(1.0f, _left / FADE_SECONDS));
}

} // namespace Brevane
