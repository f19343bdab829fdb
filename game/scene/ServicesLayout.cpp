/*
 * Builds the service objects under the hub in code and wires them together with raw pointers into
 * the object tree, which owns what the helpers create. Small helpers turn anchors and sizes into
 * rects, images, labels and buttons; `BuildAdNetwork` and `BuildConsentDialog` combine these into
 * the video overlay and the three-step dialog, then store the widgets in fields of the components
 * that use them. `Build` drives this and has to create the ads manager first, as the network step
 * fills in its SDK and its loader image. The dialog's steps lie over one another in one panel, and
 * nothing here picks the one on show.
 */
#include "scene/ServicesLayout.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/Widgets.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DesktopAttributionService.h"
#include "services/ads/GdprManager.h"
#include "services/ads/MmpManager.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/hub/DesktopRatePopup.h"
#include "services/hub/DesktopSocialSdk.h"
#include "services/hub/RateManager.h"
#include "services/hub/SocialManager.h"
#include "services/sound/DesktopHaptics.h"
#include "services/sound/SoundManager.h"
#include "services/sound/VibrationManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Brevane {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color CREAM = UiPalette::PANEL;
constexpr Color DARK_TEXT = UiPalette::TEXT;
constexpr Color ORANGE = UiPalette::ORANGE;
constexpr Color BLUE = UiPalette::BLUE;
constexpr Color SOFT_GREY{0.87f, 0.87f, 0.85f, 1};
// With an alpha of 0.6 the game stays faintly visible behind the dialog, unlike the opaque `NIGHT`
// behind the video.
constexpr Color DIM{0, 0, 0, 0.6f};
constexpr Color NIGHT{0.06f, 0.07f, 0.09f, 1};

// Sizes in reference pixels.
constexpr float BODY = 52;
constexpr float TITLE = 80;
constexpr float BUTTON_HEIGHT = 150;
// Shared by the button template and the height of `gridPrivacies`, so the grid grows with its
// rows.
constexpr float PARTNER_HEIGHT = 110;

// The new child belongs to `parent`; callers keep the returned pointer or reach the object again
// through `gameObject()`. A `def` that leaves out its anchors is placed relative to the parent's
// centre.
RectTransform* MakeRect(GameObject& parent, const std::string& name, const RectTransform::Def& def)
{
    auto* rect = parent.CreateChild(name)->AddComponent<RectTransform>();
    rect->Set(def);
    return rect;
}

// With the anchors on the parent's corners, `sizeDelta` is added to the parent's size, so twice
// the margin comes off each dimension: `Fill(20)` in a 150-pixel box gives 110 by 110.
RectTransform::Def Fill(float margin = 0)
{
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-2 * margin, -2 * margin}};
}

// A rectangle hanging `top` below its parent's top edge, centred across.
RectTransform::Def FromTop(float top, Vector2 size)
{
    return {.anchorMin = {0.5f, 1},
            .anchorMax = {0.5f, 1},
            .pivot = {0.5f, 1},
            .sizeDelta = size,
            .anchoredPosition = {0, -top}};
}

// A rectangle standing `bottom` above its parent's bottom edge, its centre `x` from the middle.
RectTransform::Def FromBottom(float x, float bottom, Vector2 size)
{
    return {.anchorMin = {0.5f, 0},
            .anchorMax = {0.5f, 0},
            .pivot = {0.5f, 0},
            .sizeDelta = size,
            .anchoredPosition = {x, bottom}};
}

engine::Image* AddImage(GameObject& object, Color color)
{
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* AddText(GameObject& parent, const std::string& name, const RectTransform::Def& def, std::string text,
                      float size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false)
{
    auto* label = MakeRect(parent, name, def)->gameObject().AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    // Labels let presses through, so the image of the button underneath receives them.
    label->raycastTarget = false;
    return label;
}

// The image sits on the button's own object and the label on a child stretched over it, so the
// label follows any change of the button's size.
engine::Button* AddButton(GameObject& parent, const std::string& name, const RectTransform::Def& def, Color color,
                          std::string label, Color labelColor)
{
    GameObject& object = MakeRect(parent, name, def)->gameObject();
    AddImage(object, color);
    auto* button = object.AddComponent<engine::Button>();
    Widgets::Translated(
        AddText(object, "Text", Fill(), std::move(label), BODY, labelColor, TextAnchor::MiddleCenter, true));
    return button;
}

// A 96-pixel ring with a quarter left open, white so the image tints it.
std::shared_ptr<engine::Sprite> LoaderSprite()
{
    // Painted on the first call and shared by later ones; the static reference keeps the sprite
    // alive between them.
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int SIZE = 96;
        auto texture = std::make_shared<engine::Texture2D>(SIZE, SIZE);
        // Every pixel is white from the start and only its alpha changes below, so the softened
        // edges blend without a dark fringe.
        std::vector<engine::Color32> pixels(SIZE * SIZE, engine::Color32{255, 255, 255, 0});
        // This is 47.5, halfway between pixels 47 and 48. The outer radius of 46 thus stays inside
        // the texture, whose border pixels are at least 47.5 away.
        const float centre = (SIZE - 1) / 2.0f;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float dx = static_cast<float>(x) - centre;
                const float dy = static_cast<float>(y) - centre;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Edges softened over a pixel on either side of the ring.
                const float inside = std::clamp(std::min(r - 30.0f, 46.0f - r), 0.0f, 1.0f);
                // Pixel (75, 75) has both offsets at 27.5 and r at about 38.9, well within the
                // ring, yet falls in the open quarter and gets alpha 0. Pixel (10, 47), with r at
                // about 37.5, gets 255.
                const bool open = dx > 0 && dy > 0;
                pixels[y * SIZE + x].a = open ? 0 : static_cast<std::uint8_t>(inside * 255);
            }
        }
        texture->SetPixels(std::move(pixels));
        return engine::Sprite::Create("Loader", texture);
    }();
    return sprite;
}

engine::Canvas* AddCanvas(GameObject& parent, const std::string& name, int sortingOrder)
{
    auto* canvas = parent.CreateChild(name)->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

void BuildAdNetwork(GameObject& hub, GameUtils::AdsManager& ads)
{
    GameObject* object = hub.CreateChild("SimulatedAdNetwork");
    auto* network = object->AddComponent<GameUtils::SimulatedAdNetwork>();
    // The pointer doesn't own the network, which lives on its own child of the hub, beside the
    // manager.
    ads.sdk = network;

    GameObject& overlay = AddCanvas(*object, "overlay", ServicesLayout::AD_OVERLAY_SORT_ORDER)->gameObject();
    network->overlay = &overlay;
    // Opaque, and it catches every press: the video covers the game.
    AddImage(MakeRect(overlay, "backdrop", Fill())->gameObject(), NIGHT);

    // The whole picture is one button. At 700 high and centred 120 above the middle, it spans -230
    // to 470; the countdown, from -390 to -290, sits 60 pixels below it.
    GameObject& video =
        MakeRect(overlay, "buttonVideo", {.sizeDelta = {1100, 700}, .anchoredPosition = {0, 120}})->gameObject();
    AddImage(video, BLUE);
    network->buttonVideo = video.AddComponent<engine::Button>();
    Widgets::Translated(AddText(video, "textTitle", FromTop(70, {1000, 110}), "Simulated video", 90,
                                engine::Color::White(), TextAnchor::MiddleCenter, true));
    Widgets::Translated(AddText(video, "textInfo", FromBottom(0, 60, {1000, 140}),
                                "A rewarded video of the simulated ad network", BODY, engine::Color::White()));
    GameObject& loader = MakeRect(video, "iLoader", {.sizeDelta = {180, 180}})->gameObject();
    // The field is the ads manager's although the image sits inside the network's overlay, so
    // rearranging the overlay also affects the manager.
    ads.iLoader = AddImage(loader, engine::Color::White());
    ads.iLoader->sprite = LoaderSprite();
    // The loader lies over the middle of the video button and would otherwise take its presses.
    ads.iLoader->raycastTarget = false;

    network->textCountdown =
        Widgets::Translated(AddText(overlay, "textCountdown", {.sizeDelta = {1100, 100}, .anchoredPosition = {0, -340}},
                                    "", 64, engine::Color::White(), TextAnchor::MiddleCenter, true));
    // Top-right corner, shown from the start.
    network->buttonClose = AddButton(overlay, "buttonClose",
                                     {.anchorMin = {1, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {1, 1},
                                      .sizeDelta = {360, 130},
                                      .anchoredPosition = {-40, -60}},
                                     SOFT_GREY, "Close", DARK_TEXT);
}

// The lambda builds a new button each time it runs and captures nothing, so the template can
// outlive this call. The anchors span the parent's full width, which leaves only the height fixed.
engine::Template PrivacyButtonTemplate()
{
    return {"Services/PrivacyButton", [] {
                auto object = std::make_unique<GameObject>("bPrivacy");
                object->AddComponent<RectTransform>()->Set(
                    {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, PARTNER_HEIGHT}});
                AddImage(*object, engine::Color::White());
                object->AddComponent<engine::Button>();
                AddText(*object, "Text", Fill(), "", BODY, BLUE, TextAnchor::MiddleCenter, true);
                return object;
            }};
}

// The box with the toggle gets `name` itself, and the row around it gets the suffix. The row has
// no image and its label lets presses through, so the 150-pixel box is the part that reacts. No
// starting value is set here.
engine::Toggle* AddToggleRow(GameObject& parent, const std::string& name, float top, std::string label,
                             std::vector<engine::Text*>& texts)
{
    GameObject& row = MakeRect(parent, name + "Row", FromTop(top, {1000, 270}))->gameObject();
    GameObject& box =
        MakeRect(row, name,
                 {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .sizeDelta = {150, 150}})
            ->gameObject();
    AddImage(box, SOFT_GREY);
    auto* toggle = box.AddComponent<engine::Toggle>();
    engine::Image* check = AddImage(MakeRect(box, "Checkmark", Fill(20))->gameObject(), ORANGE);
    check->raycastTarget = false;
    toggle->SetGraphic(check);
    // The label gives up 190 pixels of width and moves right by half of that. In the 1000-pixel
    // row it runs from 190 to 1000, 40 pixels clear of the box.
    texts.push_back(Widgets::Translated(AddText(
        row, "Label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-190, 0}, .anchoredPosition = {95, 0}},
        std::move(label), BODY, DARK_TEXT, TextAnchor::MiddleLeft)));
    return toggle;
}

// One step of the dialog: a title, a text, and its two buttons at the bottom, the way on the
// right.
struct Step {
    // These pointers don't own anything: they only carry the widgets from `AddStep` to the
    // manager's fields.
    GameObject* panel = nullptr;
    engine::Button* back = nullptr;
    engine::Button* forward = nullptr;
};

// Title and body are appended to `texts`, the button labels are not. `bodyHeight` has to end above
// the buttons: in the 1640-pixel panel they begin 1430 below the top, and the tallest body, in
// step 1, ends at 210 + 1000 = 1210.
Step AddStep(GameObject& parent, const std::string& name, std::string title, std::string body, float bodyHeight,
             std::string backLabel, std::string forwardLabel, std::vector<engine::Text*>& texts)
{
    Step step;
    step.panel = &MakeRect(parent, name, Fill())->gameObject();
    texts.push_back(Widgets::Translated(AddText(*step.panel, "textTitle", FromTop(60, {980, 120}), std::move(title),
                                                TITLE, DARK_TEXT, TextAnchor::MiddleCenter, true)));
    texts.push_back(Widgets::Translated(AddText(*step.panel, "textBody", FromTop(210, {960, bodyHeight}),
                                                std::move(body), BODY, DARK_TEXT, TextAnchor::UpperLeft)));
    // Refusing and accepting weigh the same: one size, one colour, one font.
    step.back = AddButton(*step.panel, "back", FromBottom(-250, 60, {440, BUTTON_HEIGHT}), UiPalette::CHOICE,
                          std::move(backLabel), UiPalette::TEXT_ON_ACCENT);
    // Centred 250 right of the middle and 440 wide, it covers 30 to 470. The other button mirrors
    // it, which leaves 60 pixels between them.
    step.forward = AddButton(*step.panel, "forward", FromBottom(250, 60, {440, BUTTON_HEIGHT}), UiPalette::CHOICE,
                             std::move(forwardLabel), UiPalette::TEXT_ON_ACCENT);
    return step;
}

void BuildConsentDialog(GameObject& hub)
{
    GameObject* object = hub.CreateChild("GdprManager");
    auto* gdpr = object->AddComponent<GameUtils::GdprManager>();

    GameObject& canvas = AddCanvas(*object, "canvas", ServicesLayout::CONSENT_SORT_ORDER)->gameObject();
    gdpr->canvas = &canvas;
    AddImage(MakeRect(canvas, "backdrop", Fill())->gameObject(), DIM);
    GameObject& panel = MakeRect(canvas, "panel", {.sizeDelta = {1120, 1640}})->gameObject();
    AddImage(panel, CREAM);

    // Filled in building order: title and body of each step, then the two toggle labels, eight
    // entries in all. Each string with the `[GAME]` marker ends up here. Reordering the calls
    // below changes the indexes.
    std::vector<engine::Text*>& texts = gdpr->texts;
    Step s1 = AddStep(panel, "step1", "Your privacy",
                      "[GAME] is free thanks to optional rewarded videos from an ad network, and it counts how it is "
                      "played to get better.\n\nWith your permission, the ad network may use data of this device to "
                      "choose the videos, and [GAME] sends anonymous play statistics.\n\nYou can change your answer "
                      "at any time in the settings.",
                      1000, "Not now", "Accept", texts);
    Step s2 = AddStep(panel, "step2", "Our ad partners",
                      "[GAME] works with these partners of its ad network. Press one to read its privacy policy.", 260,
                      "Accept all", "Choose", texts);
    Step s3 =
        AddStep(panel, "step3", "Your choice", "Choose what [GAME] may do. You can change it later in the settings.",
                200, "Back", "Confirm", texts);

    gdpr->step1 = s1.panel;
    gdpr->bS1No = s1.back;
    gdpr->bS1Accept = s1.forward;
    gdpr->step2 = s2.panel;
    // Step 2 differs from the others: its left button, returned as `back`, accepts everything, and
    // its right one leads on to the choices.
    gdpr->bS2Accept = s2.back;
    gdpr->bS2Next = s2.forward;
    gdpr->step3 = s3.panel;
    gdpr->bS3Back = s3.back;
    gdpr->bS3Accept = s3.forward;
    // Objects are named after the fields that hold them.
    for (auto [button, name] : {std::pair{gdpr->bS1No, "bS1No"},
                                {gdpr->bS1Accept, "bS1Accept"},
                                {gdpr->bS2Accept, "bS2Accept"},
                                {gdpr->bS2Next, "bS2Next"},
                                {gdpr->bS3Back, "bS3Back"},
                                {gdpr->bS3Accept, "bS3Accept"}}) {
        // `AddStep` names its buttons `back` and `forward` in each step, so they need names of
        // their own. The loop reads the manager's fields and has to follow the assignments above.
        // Only the first entry spells out `std::pair`: the list takes its type from that one and
        // the others convert to it.
        button->gameObject().name = name;
    }

    // Starts 30 pixels below the body, which ends at 210 + 260 = 470. The height is 4 * (110 + 16)
    // = 504, room for four partner buttons, and the lower end at 1004 stays well above the step's
    // own buttons.
    gdpr->gridPrivacies =
        &MakeRect(*s2.panel, "gridPrivacies", FromTop(500, {900, 4 * (PARTNER_HEIGHT + 16)}))->gameObject();
    gdpr->pfBPrivacy = PrivacyButtonTemplate();

    // Rows are 270 high: this one covers 440 to 710, below the body's end at 410, and the next
    // covers 730 to 1000.
    gdpr->togAnalytics = AddToggleRow(*s3.panel, "togAnalytics", 440,
                                      "Analytics: anonymous play statistics that help improve [GAME]", texts);
    gdpr->togAds = AddToggleRow(*s3.panel, "togAds", 730,
                                "Ads: let the ad network use data of this device to choose the videos", texts);
}

} // namespace

void ServicesLayout::Build(GameObject& hub)
{
    auto* ads = hub.CreateChild("AdsManager")->AddComponent<GameUtils::AdsManager>();
    BuildAdNetwork(hub, *ads);
    BuildConsentDialog(hub);

    // The manager owns this SDK through a `unique_ptr`, as the rate and vibration managers own
    // theirs below. The ad network differs in being a component that the ads manager merely points
    // to.
    hub.CreateChild("SocialManager")->AddComponent<GameUtils::SocialManager>()->sdk =
        std::make_unique<GameUtils::DesktopSocialSdk>();

    GameObject* mmpObject = hub.CreateChild("MmpManager");
    auto* mmp = mmpObject->AddComponent<GameUtils::MmpManager>();
    auto addService = [mmpObject](const char* name) {
        GameObject* o = mmpObject->CreateChild(name);
        // Started by the manager once the ad SDK is ready.
        o->SetActive(false);
        // Added while the object is inactive, so the service doesn't wake along with the rest of
        // the hub. The name goes to the object and to the service itself.
        return o->AddComponent<GameUtils::DesktopAttributionService>(name);
    };
    mmp->installTracker = addService("InstallTracker");
    mmp->eventBeacon = addService("EventBeacon");

    hub.CreateChild("RateManager")->AddComponent<GameUtils::RateManager>()->popup =
        std::make_unique<GameUtils::DesktopRatePopup>();
    hub.CreateChild("SoundManager")->AddComponent<GameUtils::SoundManager>();
    hub.CreateChild("VibrationManager")->AddComponent<GameUtils::VibrationManager>()->haptics =
        std::make_unique<GameUtils::DesktopHaptics>();
}

} // namespace Brevane
