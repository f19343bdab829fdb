#include "scene/PopupLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "field/Game.h"
#include "progress/DisplaySettings.h"
#include "scene/UiPalette.h"
#include "scene/Widgets.h"
#include "services/i18n/I18nElement.h"
#include "ui/PopupAlert.h"
#include "ui/PopupConfirmation.h"
#include "ui/PopupSetting.h"
#include "ui/PopupStatistics.h"

#include <string>

namespace Brevane {
namespace {

constexpr float PANEL_WIDTH = 1080;
constexpr Widgets::TextStyle TITLE{.size = Widgets::FONT_TITLE, .bold = true};
constexpr Widgets::TextStyle BODY{.size = Widgets::FONT_BODY};
constexpr Widgets::TextStyle ACTION{.size = 64, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};
constexpr Widgets::TextStyle TOGGLE{.size = 60, .bold = true};
constexpr Widgets::TextStyle COMFORT{.size = 48, .bold = true};
constexpr Widgets::TextStyle TOGGLE_SMALL{.size = 48, .bold = true, .alignment = engine::TextAnchor::MiddleLeft};
constexpr Widgets::TextStyle LINK{.size = 56, .bold = true, .color = UiPalette::TEXT_ON_ACCENT};

// A hidden popup root: a backdrop that dims the screen and swallows the pointer, and a centred
// panel `panelHeight` high, returned.
engine::GameObject& PopupRoot(std::unique_ptr<engine::GameObject>& root, const std::string& name, float panelHeight)
{
    root = Widgets::CanvasRoot(name, PopupLayout::SORTING_ORDER);
    Widgets::AddImage(*root, "backdrop", Widgets::Inset(0, 0, 0, 0), UiPalette::BACKDROP)->raycastTarget = true;
    const engine::RectTransform::Def box = Widgets::Centre(PANEL_WIDTH, panelHeight);
    engine::Image* panel = Widgets::AddImage(*root, "panel", box, UiPalette::PANEL, Widgets::RoundedFace(box));
    panel->raycastTarget = true;
    root->SetActive(false);
    return panel->gameObject();
}

// Panel layout, reference pixels from the panel's top-left corner (1080 wide): the title
// [40..150], the body [180..660], the buttons from 720 (alert) or 760 (confirmation).
PopupAlert* BuildAlert(std::unique_ptr<engine::GameObject>& root)
{
    engine::GameObject& panel = PopupRoot(root, "PopupAlert", 900);
    auto* alert = root->AddComponent<PopupAlert>();
    alert->title =
        Widgets::Translated(Widgets::AddText(panel, "title", Widgets::TopLeft(40, 40, 1000, 110), "", TITLE));
    alert->text = Widgets::Translated(Widgets::AddText(panel, "text", Widgets::TopLeft(60, 180, 960, 480), "", BODY));
    alert->button =
        Widgets::AddLabelButton(panel, "button", Widgets::TopLeft(290, 720, 500, 140), UiPalette::GREEN, "OK", ACTION);
    alert->button->cancel = true;
    return alert;
}

PopupConfirmation* BuildConfirmation(std::unique_ptr<engine::GameObject>& root)
{
    engine::GameObject& panel = PopupRoot(root, "PopupConfirmation", 960);
    auto* confirmation = root->AddComponent<PopupConfirmation>();
    confirmation->textTitle =
        Widgets::Translated(Widgets::AddText(panel, "textTitle", Widgets::TopLeft(40, 40, 1000, 110), "", TITLE));
    confirmation->textDescription =
        Widgets::Translated(Widgets::AddText(panel, "textDescription", Widgets::TopLeft(60, 180, 960, 480), "", BODY));
    confirmation->buttonCancel = Widgets::AddLabelButton(panel, "buttonCancel", Widgets::TopLeft(60, 760, 450, 140),
                                                         UiPalette::CORAL, "Cancel", ACTION);
    confirmation->buttonOk = Widgets::AddLabelButton(panel, "buttonOk", Widgets::TopLeft(570, 760, 450, 140),
                                                     UiPalette::GREEN, "OK", ACTION);
    confirmation->buttonCancel->cancel = true;
    return confirmation;
}

// The settings hold more rows than a 9:16 screen has room for: under a fixed title bar they lie
// in a list that scrolls by drag and wheel. The panel fits the shortest canvas a front end lets
// through (1242 x 2208 reference pixels); the list's rows are placed from its content's top.
constexpr float SETTING_HEIGHT = 2000;
constexpr float SETTING_LIST_TOP = 170;
constexpr float SETTING_LIST_BOTTOM = 40;
// The last row, the music volume, ends at 2690; a margin under it. Every button is 150 high (a
// finger's size, over 44 CSS pixels on a phone) with 30 between neighbours.
constexpr float SETTING_CONTENT_HEIGHT = 2730;

// The three toggles are white buttons that the popup tints; the two links are accent buttons.
PopupSetting* BuildSetting(std::unique_ptr<engine::GameObject>& root, Game& game)
{
    engine::GameObject& panel = PopupRoot(root, "PopupSetting", SETTING_HEIGHT);
    auto* setting = root->AddComponent<PopupSetting>();
    setting->game = &game;
    Widgets::Translated(Widgets::AddText(panel, "title", Widgets::TopLeft(40, 40, 860, 110), "Settings", TITLE));
    setting->buttonClose = Widgets::AddLabelButton(panel, "buttonClose", Widgets::TopLeft(906, 16, 144, 144),
                                                   UiPalette::TEXT_SOFT, "X", ACTION, 12);
    setting->buttonClose->cancel = true;

    engine::Image* view = Widgets::AddImage(
        panel, "scrollSetting", Widgets::Inset(0, SETTING_LIST_TOP, 0, SETTING_LIST_BOTTOM), UiPalette::INVISIBLE);
    // The list catches the pointer between its rows too, so a drag anywhere in it scrolls.
    view->raycastTarget = true;
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = Widgets::AddBox(view->gameObject(), "content", Widgets::TopBand(0, SETTING_CONTENT_HEIGHT));
    setting->scrollList = scroll;
    engine::GameObject& list = scroll->content->gameObject();

    const engine::Color on = PopupSetting::COLOR_ON;
    setting->buttonParticles =
        Widgets::AddLabelButton(list, "buttonParticles", Widgets::TopLeft(90, 20, 900, 150), on, "Particles", TOGGLE);
    setting->buttonSoundEffect = Widgets::AddLabelButton(list, "buttonSoundEffect", Widgets::TopLeft(90, 200, 900, 150),
                                                         on, "Sound effects", TOGGLE);
    setting->buttonSoundMusic =
        Widgets::AddLabelButton(list, "buttonSoundMusic", Widgets::TopLeft(90, 380, 900, 150), on, "Music", TOGGLE);
    // Reading settings: their labels are set by the popup.
    setting->buttonNotation =
        Widgets::AddLabelButton(list, "buttonNotation", Widgets::TopLeft(90, 560, 900, 150), on,
                                DisplaySettings::NotationLabel(DisplaySettings::Notation::Short), TOGGLE);
    setting->buttonTextSize =
        Widgets::AddLabelButton(list, "buttonTextSize", Widgets::TopLeft(90, 740, 900, 150), on, "", TOGGLE);
    setting->buttonDataPrivacy = Widgets::AddLabelButton(list, "buttonDataPrivacy", Widgets::TopLeft(90, 940, 900, 150),
                                                         UiPalette::BLUE, "Data privacy", LINK);
    setting->buttonMore = Widgets::AddLabelButton(list, "buttonMore", Widgets::TopLeft(90, 1120, 900, 150),
                                                  UiPalette::BLUE, "More", LINK);
    return setting;
}

// Above the settings it is opened from. Rows of 95 reference pixels from 180, one per figure.
PopupStatistics* BuildStatistics(std::unique_ptr<engine::GameObject>& root)
{
    constexpr float ROW_TOP = 180;
    constexpr float ROW_HEIGHT = 95;
    constexpr Widgets::TextStyle LABEL{.size = Widgets::FONT_SMALL, .alignment = engine::TextAnchor::MiddleLeft};
    constexpr Widgets::TextStyle VALUE{
        .size = Widgets::FONT_SMALL, .bold = true, .alignment = engine::TextAnchor::MiddleRight};
    engine::GameObject& panel =
        PopupRoot(root, "PopupStatistics", ROW_TOP + ROW_HEIGHT * PopupStatistics::ROW_COUNT + 40);
    root->GetComponent<engine::Canvas>()->sortingOrder = PopupLayout::SORTING_ORDER + 1;
    auto* statistics = root->AddComponent<PopupStatistics>();
    Widgets::AddTranslatedText(panel, "title", Widgets::TopLeft(40, 40, 860, 110), "Statistics", TITLE);
    statistics->buttonClose = Widgets::AddLabelButton(panel, "buttonClose", Widgets::TopLeft(906, 16, 144, 144),
                                                      UiPalette::TEXT_SOFT, "X", ACTION, 12);
    for (std::size_t i = 0; i < PopupStatistics::ROW_COUNT; ++i) {
        const float y = ROW_TOP + ROW_HEIGHT * static_cast<float>(i);
        const std::string n = std::to_string(i);
        Widgets::AddTranslatedText(panel, "label" + n, Widgets::TopLeft(60, y, 580, ROW_HEIGHT),
                                   PopupStatistics::Rows()[i].label, LABEL);
        statistics->values[i] =
            Widgets::AddText(panel, "value" + n, Widgets::TopLeft(660, y, 380, ROW_HEIGHT), "", VALUE);
    }
    return statistics;
}

// The settings' way to the statistics, under its other buttons.
void AddStatisticsButton(engine::GameObject& list, PopupSetting& setting)
{
    setting.buttonStatistics = Widgets::AddLabelButton(list, "buttonStatistics", Widgets::TopLeft(90, 1300, 900, 150),
                                                       UiPalette::GREEN, "Statistics", LINK);
    setting.buttonStatistics->gameObject().Find("label")->AddComponent<GameUtils::I18nElement>();
}

// The settings' backup buttons, under the statistics.
void AddBackupButtons(engine::GameObject& list, PopupSetting& setting)
{
    setting.buttonExportSave = Widgets::AddLabelButton(list, "buttonExportSave", Widgets::TopLeft(90, 1480, 900, 150),
                                                       UiPalette::BLUE, "Export the save", LINK);
    setting.buttonImportSave = Widgets::AddLabelButton(list, "buttonImportSave", Widgets::TopLeft(90, 1660, 900, 150),
                                                       UiPalette::BLUE, "Import a save", LINK);
    for (engine::Button* button : {setting.buttonExportSave, setting.buttonImportSave}) {
        button->gameObject().Find("label")->AddComponent<GameUtils::I18nElement>();
        // Not offered until the front end says where a backup goes.
        button->interactable = false;
    }
}

// The comfort toggles, under the backup buttons.
void AddComfortToggles(engine::GameObject& list, PopupSetting& setting)
{
    const engine::Color on = PopupSetting::COLOR_ON;
    setting.buttonReducedMotion = Widgets::AddLabelButton(
        list, "buttonReducedMotion", Widgets::TopLeft(90, 1840, 900, 150), on, "Reduced motion", COMFORT);
    setting.buttonFeedbackNumbers = Widgets::AddLabelButton(
        list, "buttonFeedbackNumbers", Widgets::TopLeft(90, 2020, 900, 150), on, "Numbers over the field", COMFORT);
    for (engine::Button* button : {setting.buttonReducedMotion, setting.buttonFeedbackNumbers}) {
        button->gameObject().Find("label")->AddComponent<GameUtils::I18nElement>();
    }
}

// A volume row `top` below the list's top: its label, then a step down, the bar, a step up.
void AddVolumeRow(engine::GameObject& list, const std::string& name, const std::string& label, float top,
                  engine::Button*& down, engine::Slider*& bar, engine::Button*& up)
{
    Widgets::AddTranslatedText(list, name + "Label", Widgets::TopLeft(90, top, 900, 70), label, TOGGLE_SMALL);
    down = Widgets::AddLabelButton(list, name + "Down", Widgets::TopLeft(90, top + 80, 150, 150), UiPalette::BLUE, "-",
                                   ACTION, 8);
    bar = Widgets::AddSlider(list, name, Widgets::TopLeft(270, top + 135, 550, 40), UiPalette::TRACK, UiPalette::GREEN);
    up = Widgets::AddLabelButton(list, name + "Up", Widgets::TopLeft(840, top + 80, 150, 150), UiPalette::BLUE, "+",
                                 ACTION, 8);
}

// The two volume rows, under the comfort toggles.
void AddVolumes(engine::GameObject& list, PopupSetting& setting)
{
    AddVolumeRow(list, "sliderEffects", "Effects volume", 2200, setting.buttonEffectsDown, setting.sliderEffects,
                 setting.buttonEffectsUp);
    AddVolumeRow(list, "sliderMusic", "Music volume", 2460, setting.buttonMusicDown, setting.sliderMusic,
                 setting.buttonMusicUp);
}

// Every toggle says its state in a word at its right end, its label keeping the rest.
void AddStateMarks(PopupSetting& setting)
{
    constexpr Widgets::TextStyle MARK{
        .size = Widgets::FONT_BODY, .bold = true, .alignment = engine::TextAnchor::MiddleRight};
    for (engine::Button* button : {setting.buttonParticles, setting.buttonSoundEffect, setting.buttonSoundMusic,
                                   setting.buttonReducedMotion, setting.buttonFeedbackNumbers}) {
        engine::GameObject& o = button->gameObject();
        o.Find("label")->GetComponent<engine::RectTransform>()->Set(Widgets::Inset(16, 16, 250, 16));
        Widgets::AddTranslatedText(o, PopupSetting::MARK_ON, Widgets::TopLeft(660, 16, 224, 118), "ON", MARK);
        Widgets::AddTranslatedText(o, PopupSetting::MARK_OFF, Widgets::TopLeft(660, 16, 224, 118), "OFF", MARK)
            ->gameObject()
            .SetActive(false);
    }
}

} // namespace

PopupLayout::Popups PopupLayout::Build(Game& game)
{
    Popups popups;
    popups.popupAlert = BuildAlert(popups.alertRoot);
    popups.popupConfirmation = BuildConfirmation(popups.confirmationRoot);
    popups.popupSetting = BuildSetting(popups.settingRoot, game);
    popups.popupStatistics = BuildStatistics(popups.statisticsRoot);
    engine::GameObject& list = popups.popupSetting->scrollList->content->gameObject();
    AddStatisticsButton(list, *popups.popupSetting);
    AddBackupButtons(list, *popups.popupSetting);
    AddComfortToggles(list, *popups.popupSetting);
    AddStateMarks(*popups.popupSetting);
    AddVolumes(list, *popups.popupSetting);
    PopupStatistics* statistics = popups.popupStatistics;
    popups.popupSetting->onStatistics = [statistics] { statistics->Show(); };
    return popups;
}

} // namespace Brevane
