/*
 * Builds the pause screen in two places: a canvas root that carries the controller, and a button
 * in the caller's top band. The controller is created first so that its pointers can be filled in
 * as the widgets are made.
 */
#include "scene/PauseLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiPalette.h"
#include "scene/Widgets.h"
#include "ui/PauseController.h"

#include <string>

namespace Brevane {
namespace {

constexpr Widgets::TextStyle TITLE{.size = 110, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle HINT{.size = Widgets::FONT_BODY, .color = UiPalette::TEXT_ON_ACCENT};

} // namespace

std::unique_ptr<engine::GameObject> PauseLayout::Build(engine::GameObject& topBand)
{
    auto root = Widgets::CanvasRoot("PauseLayer", SORTING_ORDER);
    auto* pause = root->AddComponent<PauseController>();

    // Reference layout of the band: the button sits right of the next level's number [836..1076].
    pause->buttonPause =
        Widgets::AddButton(topBand, "buttonPause", Widgets::TopLeft(1086, 12, 144, 144), UiPalette::TEXT);
    // Two bars 20 wide, centred in the 144 square: 44 + 20 + 16 + 20 + 44 across, 36 + 72 + 36
    // down.
    for (const float x : {44.0f, 80.0f}) {
        Widgets::AddImage(pause->buttonPause->gameObject(), x < 60 ? "barLeft" : "barRight",
                          Widgets::TopLeft(x, 36, 20, 72), UiPalette::TEXT_ON_ACCENT);
    }
    pause->buttonPause->gameObject().SetActive(false);

    // The resume button and the panel are one object, so hiding the panel also takes the button
    // away.
    pause->buttonResume = Widgets::AddButton(*root, "panel", Widgets::Inset(0, 0, 0, 0), UiPalette::BACKDROP);
    pause->panel = &pause->buttonResume->gameObject();
    Widgets::AddTranslatedText(*pause->panel, "title", Widgets::Centre(1000, 160), "Paused", TITLE);
    // The browser runs on phones, where the player taps; the desktop window is clicked.
#ifdef __EMSCRIPTEN__
    constexpr const char* RESUME = "Tap to resume";
#else
    constexpr const char* RESUME = "Click to resume";
#endif
    // Centred on the 1242-wide reference: 121 + 1000 + 121.
    Widgets::AddTranslatedText(*pause->panel, "hint", Widgets::TopLeft(121, 1500, 1000, 200), RESUME, HINT);
    pause->panel->SetActive(false);
    return root;
}

} // namespace Brevane
