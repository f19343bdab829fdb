/*
 * Awake lists the partners, names the game in the texts and wires each button to the step or
 * answer it leads to. Show presets the toggles, keeps the caller's action and opens step 1; from
 * there the buttons drive the dialog. Both ways of accepting store the answer and then meet in
 * Close, which hides the dialog before it runs the action.
 */
#include "services/ads/GdprManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/hub/BVManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"

#include <cassert>

namespace Brevane::GameUtils {

void GdprManager::Awake()
{
    BaseManager::Awake();
    BuildPartnerList();
    HideAllSteps();
    const std::string name = engine::Engine::Current().platform().DisplayName();
    for (engine::Text* text : texts) {
        text->text = NameTheGame(text->text, name);
    }

    auto wire = [](engine::Button* button, std::function<void()> onClick) {
        // A missing button stops a build with asserts; with asserts compiled out it is skipped and
        // the other buttons still get their listeners.
        assert(button != nullptr && "the consent dialog lacks a button");
        if (button != nullptr) {
            button->onClick.AddListener(std::move(onClick));
        }
    };
    wire(bS1Accept, [this] { Accept(); });
    wire(bS2Accept, [this] { Accept(); });
    wire(bS1No, [this] { ShowStep2(); });
    wire(bS2Next, [this] { ShowStep3(); });
    // Going back leaves the toggles as the player set them, since they are preset in Show and not
    // per step.
    wire(bS3Back, [this] { ShowStep2(); });
    wire(bS3Accept, [this] { AcceptChoices(); });
}

void GdprManager::BuildPartnerList()
{
    if (gridPrivacies == nullptr || !pfBPrivacy.build) {
        return;
    }
    // Only the partners flagged for display: the others would need their adapter in the
    // project's assets, which a device never has.
    float top = 0;
    for (const PrivacyPartner& partner : config().privacyPartners) {
        if (!partner.display) {
            continue;
        }
        engine::GameObject* row = engine::Instantiate(pfBPrivacy, gridPrivacies);
        if (auto* label = row->GetComponentInChildren<engine::Text>(true)) {
            label->text = partner.label;
        }
        if (auto* button = row->GetComponent<engine::Button>()) {
            // The listener owns a copy of the address, so it does not depend on the configuration
            // entry staying in place.
            const std::string link = partner.link;
            button->onClick.AddListener([link] { engine::Engine::Current().platform().OpenURL(link); });
        }
        // Rows are stacked by hand: with rows 80 high and a spacing of 16, the first sits at y 0,
        // the second at −96 and the third at −192. Partners not displayed were skipped above and
        // leave no gap.
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -top});
            top += rect->sizeDelta().y + privacySpacing;
        }
    }
}

void GdprManager::Show(std::function<void()> action)
{
    // Unanswered, the toggles start off: a yes has to be the player's own act. Once answered
    // they show the stored answers.
    const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr;
    const bool answered = data != nullptr && data->GetGdprValidate();
    if (togAnalytics != nullptr) {
        togAnalytics->SetIsOnWithoutNotify(answered && data->GetGdprAnalytics());
    }
    if (togAds != nullptr) {
        togAds->SetIsOnWithoutNotify(answered && data->GetGdprAds());
    }
    _action = std::move(action);
    ShowStep(step1);
}

void GdprManager::Accept()
{
    // Without a data manager nothing is stored, but Close still runs the action, so whoever waits
    // for the dialog goes on.
    if (const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr) {
        data->SetGdprValidate();
        data->SetGdprAnalytics(true);
        data->SetGdprAds(true);
    }
    Close();
}

void GdprManager::AcceptChoices()
{
    if (const BVDataManager* data = bvManager() != nullptr ? bvManager()->dataManager() : nullptr) {
        data->SetGdprValidate();
        data->SetGdprAnalytics(togAnalytics != nullptr && togAnalytics->isOn());
        data->SetGdprAds(togAds != nullptr && togAds->isOn());
    }
    Close();
}

void GdprManager::Close()
{
    HideAllSteps();
    // Taken out first: the action may show the dialog again.
    std::function<void()> action = std::move(_action);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly,
    // before the action can set a new one through Show.
    _action = nullptr;
    if (action) {
        action();
    }
}

void GdprManager::ShowStep(engine::GameObject* panel)
{
    HideAllSteps();
    if (canvas != nullptr) {
        canvas->SetActive(true);
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }
}

void GdprManager::HideAllSteps()
{
    for (engine::GameObject* o : {canvas, step1, step2, step3}) {
        if (o != nullptr) {
            o->SetActive(false);
        }
    }
}

bool GdprManager::isShown() const { return canvas != nullptr && canvas->activeSelf(); }

std::string GdprManager::NameTheGame(std::string text, const std::string& name)
{
    const std::string token = GAME_NAME_TOKEN;
    // The search resumes behind the inserted name, so a name that itself contains the token cannot
    // loop forever. With the name "Foo", "[GAME] and [GAME]" has its first token replaced at 0 and
    // the search goes on from 3.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + name.size())) {
        text.replace(at, token.size(), name);
    }
    return text;
}

} // namespace Brevane::GameUtils
