#pragma once

#include "services/hub/BaseManager.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Brevane::GameUtils {

/// Makes the text widget on its object self-translating: it shows its key's translation in the
/// current language, with its arguments in the key's placeholders, and again after every change
/// of language while it lives. The key is the widget's text at creation unless one was set
/// before.
class I18nElement : public BaseManager {
public:
    /// The creation step: takes the widget's text as the key when none was set, translates it and
    /// registers with the language service.
    void Awake() override;
    /// Sets the widget's text to the translation of the key.
    void UpdateText();
    /// Unregisters from the language service.
    void OnDestroyNotQuitting() override;

    /// Shows `key` with `arguments` from now on, translated at once when awake.
    void SetKey(std::string key, std::vector<std::string> arguments = {});
    /// Shows `key` on `text`: through its self-translating element when it has one, otherwise
    /// the key itself, untranslated, filled as `I18nManager::Fill` does.
    static void Show(engine::Text& text, const std::string& key, const std::vector<std::string>& arguments = {});

    [[nodiscard]] const std::string& key() const { return _key; }

private:
    std::string _key;
    std::vector<std::string> _arguments;
    bool _keySet = false;
    engine::Text* _text = nullptr;
};

} // namespace Brevane::GameUtils
