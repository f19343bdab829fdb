#pragma once

#include "engine/Template.h"
#include "services/hub/BaseManager.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace Brevane::GameUtils {

/// The consent dialog, three steps over the game:
/// 1. accept all (`bS1Accept`) or not now (`bS1No`, to step 2);
/// 2. the partners of the ad network, each a button opening its privacy policy; accept all
///    (`bS2Accept`) or choose (`bS2Next`, to step 3);
/// 3. one toggle for analytics and one for ads; confirm the choice (`bS3Accept`) or go back
///    (`bS3Back`, to step 2).
/// Any accept stores the answer in the services store for good, hides the dialog and runs the
/// action that `Show` was given.
class GdprManager : public BaseManager {
public:
    /// Stands for the app's display name in `texts`.
    static constexpr const char* GAME_NAME_TOKEN = "[GAME]";

    // Widgets, set by the scene.
    /// The dialog's canvas object, shown while a step is.
    engine::GameObject* canvas = nullptr;
    /// Builds one partner button (a button with a text below it), placed in `gridPrivacies`.
    engine::Template pfBPrivacy;
    /// Receives one button per displayed partner, top to bottom.
    engine::GameObject* gridPrivacies = nullptr;
    /// Reference pixels between two partner buttons.
    float privacySpacing = 16;
    engine::GameObject* step1 = nullptr;
    engine::GameObject* step2 = nullptr;
    engine::GameObject* step3 = nullptr;
    engine::Button* bS1Accept = nullptr;
    engine::Button* bS1No = nullptr;
    engine::Button* bS2Accept = nullptr;
    engine::Button* bS2Next = nullptr;
    engine::Button* bS3Accept = nullptr;
    engine::Button* bS3Back = nullptr;
    engine::Toggle* togAnalytics = nullptr;
    engine::Toggle* togAds = nullptr;
    /// Texts in which `GAME_NAME_TOKEN` is replaced by the app's display name at creation.
    std::vector<engine::Text*> texts;

    /// The creation step: builds the partner list, hides the dialog, names the game in the texts
    /// and wires the buttons.
    void Awake() override;

    /// Presets the toggles from the stored consent (off while unanswered), remembers `action`
    /// and shows step 1.
    void Show(std::function<void()> action);
    /// Stores the answer with both consents yes, hides the dialog and runs the remembered action.
    void Accept();
    /// Shows the dialog with `panel` as its only step.
    void ShowStep(engine::GameObject* panel);
    void ShowStep2() { ShowStep(step2); }
    void ShowStep3() { ShowStep(step3); }
    /// Hides the dialog and every step.
    void HideAllSteps();

    /// The dialog is up.
    [[nodiscard]] bool isShown() const;

    /// `text` with every `GAME_NAME_TOKEN` replaced by `name`.
    [[nodiscard]] static std::string NameTheGame(std::string text, const std::string& name);

private:
    void BuildPartnerList();
    /// Stores the answer with the toggles' consents, hides the dialog and runs the action.
    void AcceptChoices();
    void Close();

    std::function<void()> _action;
};

} // namespace Brevane::GameUtils
