#include "ui/PopupAlert.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cassert>

namespace Brevane {

void PopupAlert::Show(const std::string& ti, const std::string& te)
{
    assert(title != nullptr && text != nullptr && "the alert's texts are set by the scene");
    if (title != nullptr) {
        title->text = ti;
    }
    if (text != nullptr) {
        text->text = te;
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
