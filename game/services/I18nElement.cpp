/*
 * Ties a text widget to the language service: its first text is kept as the key, and the
 * translation then replaces it on screen.
 */
#include "services/I18nElement.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/BVManager.h"
#include "services/I18nManager.h"

#include <cassert>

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
    // Saved before `UpdateText`, which overwrites the widget's text and would lose the key.
    _key = _text->text;
    UpdateText();
    if (I18nManager* i18n = LanguageService(bvManager())) {
        // The service is handed a plain pointer to this element, which is why
        // `OnDestroyNotQuitting` has to take it back.
        i18n->AddElement(this);
    }
}

void I18nElement::UpdateText()
{
    const I18nManager* i18n = LanguageService(bvManager());
    if (_text != nullptr && i18n != nullptr) {
        _text->text = i18n->GetString(_key);
    }
}

void I18nElement::OnDestroyNotQuitting()
{
    if (I18nManager* i18n = LanguageService(bvManager())) {
        i18n->DelElement(this);
    }
}

} // namespace Brevane::GameUtils
