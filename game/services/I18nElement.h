#pragma once

#include "services/BaseManager.h"

#include <string>

namespace engine {
class Text;
}

namespace Brevane::GameUtils {

/// Makes the text widget on its object self-translating: the widget's text at creation is its
/// key; it shows the key's translation in the current language, and again after every change of
/// language while it lives.
class I18nElement : public BaseManager {
public:
    /// The creation step: takes the widget's text as the key, translates it and registers with
    /// the language service.
    void Awake() override;
    /// Sets the widget's text to the translation of the key.
    void UpdateText();
    /// Unregisters from the language service.
    void OnDestroyNotQuitting() override;

    [[nodiscard]] const std::string& key() const { return _key; }

private:
    std::string _key;
    engine::Text* _text = nullptr;
};

} // namespace Brevane::GameUtils
