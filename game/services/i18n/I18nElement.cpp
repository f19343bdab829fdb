/*
 * Keeps one text widget showing the translation of a key. Awake caches the widget, settles the
 * key, draws it and registers with the language service, which calls UpdateText again when the
 * language is cycled; destruction unregisters. SetKey may come before Awake: the key is then held
 * until there is a widget to draw on.
 */
#include "services/i18n/I18nElement.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/hub/BVManager.h"
#include "services/i18n/I18nManager.h"

#include <cassert>
#include <utility>

namespace Brevane::GameUtils {
namespace {

// Null outside a hub with a language service: the widget then keeps its own text.
I18nManager* LanguageService(const BVManager* hub) { return hub != nullptr ? hub->i18nManager() : nullptr; }

} // namespace

void I18nElement::Awake()
{
    BaseManager::Awake();
    _text = gameObject().GetComponent<engine::Text>();
    assert(_text != nullptr && "a self-translating widget needs a text on its object");
    if (_text == nullptr) {
        return;
    }
    // Has to run before UpdateText, which overwrites the very text that serves as the key.
    if (!_keySet) {
        _key = _text->text;
    }
    UpdateText();
    if (I18nManager* i18n = LanguageService(bvManager())) {
        i18n->AddElement(this);
    }
}

void I18nElement::UpdateText()
{
    if (_text == nullptr) {
        return;
    }
    const I18nManager* i18n = LanguageService(bvManager());
    _text->text = i18n != nullptr ? i18n->Translate(_key, _arguments) : I18nManager::Fill(_key, _arguments);
}

void I18nElement::SetKey(std::string key, std::vector<std::string> arguments)
{
    _key = std::move(key);
    _arguments = std::move(arguments);
    _keySet = true;
    UpdateText();
}

void I18nElement::Show(engine::Text& text, const std::string& key, const std::vector<std::string>& arguments)
{
    if (auto* element = text.gameObject().GetComponent<I18nElement>()) {
        element->SetKey(key, arguments);
    } else {
        // No element remembers the key here, so a later change of language leaves this text as it
        // is.
        text.text = I18nManager::Fill(key, arguments);
    }
}

void I18nElement::OnDestroyNotQuitting()
{
    if (I18nManager* i18n = LanguageService(bvManager())) {
        i18n->DelElement(this);
    }
}

} // namespace Brevane::GameUtils
