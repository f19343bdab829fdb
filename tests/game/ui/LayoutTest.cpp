#include "Contrast.h"
#include "TextFit.h"
#include "UiFixture.h"

#include "bonus/PopupDay.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "progress/DataManager.h"
#include "progress/DisplaySettings.h"
#include "progress/ShopDB.h"
#include "progress/ShopResetDB.h"
#include "scene/ShopIcons.h"
#include "services/ads/GdprManager.h"
#include "services/hub/SettingManager.h"
#include "services/i18n/I18nAssets.h"
#include "services/i18n/I18nElement.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/I18nResourcesManager.h"
#include "ui/Celebration.h"
#include "ui/PauseController.h"
#include "ui/PopupStatistics.h"
#include "ui/Toast.h"

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Brevane::testing {
namespace {

struct ScreenSize {
    int width;
    int height;
};
// The default window, the reference screen, the widest screen the front ends let through (a
// wider window shows the game letterboxed at 9:16), and a phone of 390 x 844 CSS pixels at 3
// device pixels each.
constexpr ScreenSize SIZES[] = {{466, 1008}, {1242, 2688}, {1080, 1920}, {1170, 2532}};
/// Locales whose numbers and currency take the most room among those checked: a symbol before or
/// after the number, dots, commas or thin spaces between groups.
constexpr const char* LOCALES[] = {"en_US", "de_DE", "fr_FR"};

// Builds the label that failure messages use: the object's path, its text if it has one, and the
// screen size.
std::string Describe(const engine::Component& c, const ScreenSize& size)
{
    return c.gameObject().Path() + " \"" +
           (c.gameObject().GetComponent<engine::Text>() ? c.gameObject().GetComponent<engine::Text>()->text : "") +
           "\" at " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Two rectangles overlap only if they share more than half a pixel in both directions. Rectangles
// spanning 0 to 10 and 9.7 to 20 share 0.3 and count as side by side, which absorbs rounding.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    constexpr float EPSILON = 0.5f;
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > EPSILON &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > EPSILON;
}

// Lets the inner rectangle stick out by up to half a pixel on each side, so that rounding at odd
// scales is no failure.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    constexpr float EPSILON = 0.5f;
    return inner.x >= outer.x - EPSILON && inner.y >= outer.y - EPSILON && inner.xMax() <= outer.xMax() + EPSILON &&
           inner.yMax() <= outer.yMax() + EPSILON;
}

// A run of `letters` letters or more. Four make a word a player reads rather than a number, a
// unit or a suffix ("deg/s", "18.4Qi"); a key with two ("OK") is a word, one ("X") a symbol.
bool HasWord(const std::string& text, int letters = 4)
{
    int run = 0;
    for (const char c : text) {
        // Any character that is not a letter starts the run over: "deg/s" reaches 3 and then 1, so
        // it holds no word of four. The cast is needed because `isalpha` is undefined for negative
        // values, which the bytes of accented or Cyrillic letters can be. In the plain C locale
        // such bytes are not letters and also end a run.
        run = std::isalpha(static_cast<unsigned char>(c)) != 0 ? run + 1 : 0;
        if (run >= letters) {
            return true;
        }
    }
    return false;
}

/// The text fits its rectangle as the front end draws it: no word cut, no line wider than the
/// rectangle, every line within its height, and words at their size at least.
void ExpectFits(const engine::Text& t, const ScreenSize& size)
{
    const engine::Rect r = t.rectTransform()->WorldRect();
    // Wrapping works in whole pixels, so the width is rounded once here and used for both the
    // search and the checks.
    const int wrap = static_cast<int>(std::lround(r.width));
    // The size the front end draws at: grown by the player's text size as far as the rectangle
    // allows; shrunk only when it does not fit at its own size.
    const int own = static_cast<int>(std::lround(t.fontSize * std::abs(t.transform().lossyScale().y)));
    // The search accepts a size when no word is too long, no line is wider than the rectangle and
    // the lines together fit its height. The same limits are asserted below on the size it settles
    // on, so a text that fits at no size is still reported. The one extra pixel of height allows
    // for rounding.
    const int pixels = engine::Text::FittedPixelSize(own, [&](int size) {
        const TextFit::Layout fitted = TextFit::Wrap(t.text, t.bold, size, wrap);
        return !fitted.wordTooLong && fitted.width <= wrap &&
               static_cast<float>(fitted.lines * TextFit::LineHeight(size)) <= r.height + 1;
    });
    const TextFit::Layout layout = TextFit::Wrap(t.text, t.bold, pixels, wrap);
    // Only amounts (every digit of a large one) may shrink; words keep at least their size.
    EXPECT_TRUE(pixels >= own || !HasWord(t.text)) << Describe(t, size) << " shrinks to fit";
    EXPECT_FALSE(layout.wordTooLong) << Describe(t, size);
    EXPECT_LE(layout.width, wrap) << Describe(t, size);
    EXPECT_LE(static_cast<float>(layout.lines * TextFit::LineHeight(pixels)), r.height + 1) << Describe(t, size);
}

/// No icon or button beside `text` (under the same parent) lies partly under it.
void ExpectClearOfSiblingImages(const engine::Text& text, const ScreenSize& size)
{
    const engine::GameObject* parent = text.gameObject().parent();
    if (parent == nullptr) {
        return;
    }
    for (const auto& sibling : parent->children()) {
        const auto* image = sibling->GetComponent<engine::Image>();
        // Passes over the text itself, siblings without an image and hidden ones. An image that
        // holds the whole text is passed over as well, and only a partial overlap is a fault.
        if (sibling.get() == &text.gameObject() || image == nullptr || !sibling->activeInHierarchy() ||
            Inside(text.rectTransform()->WorldRect(), image->rectTransform()->WorldRect())) {
            continue; // a backdrop the text is written on
        }
        EXPECT_FALSE(Overlap(text.rectTransform()->WorldRect(), image->rectTransform()->WorldRect()))
            << Describe(text, size) << " lies over " << sibling->Path();
    }
}

/// `rect` lies inside `parent`; a scroll view's content may run past it along the scrolled axes
/// (its items still lie inside the content), never across them.
bool InsideParent(const engine::RectTransform& rect, const engine::RectTransform& parent)
{
    engine::Rect inner = rect.WorldRect();
    const engine::Rect outer = parent.WorldRect();
    const auto* scroll = parent.gameObject().GetComponent<engine::ScrollRect>();
    // The exception is for the scroll view's own content object. Its other children, such as a
    // fixed header, have to lie fully inside.
    if (scroll != nullptr && scroll->content.get() == &rect) {
        if (scroll->horizontal) {
            inner.x = outer.x;
            inner.width = std::min(inner.width, outer.width);
        }
        // Moves the content to the view's edge and cuts it to the view's length, so this axis
        // passes wherever the list is scrolled. With a view from 0 to 1000 and content from -600
        // to 1000, the content is treated as 0 to 1000. The axis that does not scroll keeps its
        // real values and can still fail.
        if (scroll->vertical) {
            inner.y = outer.y;
            inner.height = std::min(inner.height, outer.height);
        }
    }
    return Inside(inner, outer);
}

/// Every rectangle of `group` inside its parent's (except `skip`'s own), and its texts fitting
/// and not overlapping each other.
void ExpectTidy(const engine::GameObject& group, const ScreenSize& size, const engine::GameObject* skip = nullptr)
{
    std::vector<const engine::Text*> texts;
    // The objects still to visit are kept in a list instead of calling the function again for each
    // child. The order of the visit does not matter, as pairs of texts are compared only after the
    // walk.
    std::vector<const engine::GameObject*> pending{&group};
    while (!pending.empty()) {
        const engine::GameObject* o = pending.back();
        pending.pop_back();
        // A hidden object is dropped together with everything below it, and so is `skip`. If
        // `skip` is the group itself the walk still goes into it, and only its own rectangle is
        // left unchecked.
        if (!o->activeInHierarchy() || (o == skip && o != &group)) {
            continue;
        }
        const auto* rect = o->GetComponent<engine::RectTransform>();
        const auto* parentRect = o->parent() ? o->parent()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect != nullptr && parentRect != nullptr && o != skip) {
            EXPECT_TRUE(InsideParent(*rect, *parentRect)) << Describe(*rect, size) << " leaves its parent";
        }
        // An empty text draws nothing, so it is neither measured nor compared with the others.
        if (const auto* text = o->GetComponent<engine::Text>(); text != nullptr && !text->text.empty()) {
            ExpectFits(*text, size);
            texts.push_back(text);
            ExpectClearOfSiblingImages(*text, size);
        }
        for (const auto& child : o->children()) {
            pending.push_back(child.get());
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starting at `i + 1` compares each pair once and never a text with itself. The pairs come
        // from the whole group, so texts under different parents are compared too.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(texts[i]->rectTransform()->WorldRect(), texts[j]->rectTransform()->WorldRect()))
                << Describe(*texts[i], size) << " overlaps " << Describe(*texts[j], size);
        }
    }
}

// The widest of `candidates` as drawn in bold at a large size.
std::string Widest(const std::vector<std::string>& candidates, bool bold)
{
    std::string widest;
    // Starts below any real width, so that even an empty string is taken as the first candidate.
    // On a tie the earlier one stays, and an empty list gives an empty string.
    int best = -1;
    for (const std::string& s : candidates) {
        // The limit of 1 << 20 pixels is wide enough to keep these short strings on one line, so
        // the result is the unwrapped width.
        const int w = TextFit::Wrap(s, bold, 100, 1 << 20).width;
        if (w > best) {
            best = w;
            widest = s;
        }
    }
    return widest;
}

class LayoutTest : public UiTest {
protected:
    // Drops the running engine first, then sets the size, then builds the scene, so that nothing
    // laid out for the last screen is left. Pointers and references from an earlier boot are
    // invalid afterwards.
    void BootAt(const ScreenSize& size)
    {
        engine.reset();
        engine::Screen::SetSize(size.width, size.height);
        BootScene(false);
    }
};

TEST_F(LayoutTest, TheHudFitsTheLargestNumbersOnBothScreens)
{
    // Stored once before the loops. Each boot reads the values again, since they outlive the
    // engine.
    SetBalance("18446744073709551615");
    engine::PlayerPrefs::SetString("COINSTOTAL1", "18446744073709551615");
    engine::PlayerPrefs::SetInt("LEVEL1", 99998);
    for (const char* locale : LOCALES) {
        Utils::SetLocale(locale);
        for (const ScreenSize& size : SIZES) {
            BootAt(size);
            CanvasMain& h = hud();
            ASSERT_EQ(h.textNextLevel->text, "99999");
            // The largest amount has 20 digits and 6 separators, and the currency symbol makes 27.
            // `size()` counts bytes, so symbols or spaces of several bytes only make the text
            // longer.
            ASSERT_GE(h.textCoins->text.size(), 27u) << "every digit with its separators";
            // The multiplier at its widest, at the peak of its shake; the banner of a won level.
            h.tMultiplicator->gameObject().SetActive(true);
            h.tMultiplicator->text = "X10";
            h.tMultiplicator->transform().SetLocalScale({1.2f, 1.2f, 1});
            engine->scene().Find("CanvasMain/levelComplete")->SetActive(true);
            ExpectTidy(Root("CanvasMain"), size);
        }
    }
}

TEST_F(LayoutTest, ShopRowsFitTheirLongestNamesWidestValuesAndLargestPricesInEveryNotation)
{
    // One counter runs through every pair of locale and notation: the remainder picks the locale
    // and the quotient the notation. With three locales, run 4 takes locale 4 % 3 = 1 and notation
    // 4 / 3 = 1.
    for (std::size_t run = 0; run < std::size(LOCALES) * DisplaySettings::NOTATIONS.size(); ++run) {
        Utils::SetLocale(LOCALES[run % std::size(LOCALES)]);
        DisplaySettings::SetNotation(DisplaySettings::NOTATIONS[run / std::size(LOCALES)]);
        // Every value and price a row can show, at every level and block shape.
        std::vector<std::string> values;
        std::vector<std::string> prices;
        for (int shape = 1; shape <= DataManager::irBlocksShape().maxLevel; ++shape) {
            // The level of the block shape is stored before the values are read, so amounts that
            // depend on the shape are gathered for every shape.
            SetLevel("blocks-shape", shape);
            for (const ShopDB* db : DataManager::ShopRows()) {
                for (int level = 1; level <= db->maxLevel; ++level) {
                    values.push_back(db->Display(db->GetValueByLevel(level, true)));
                    prices.push_back(Utils::DisplayNumber(db->GetCoinsByLevel(level), "N"));
                }
            }
        }
        // Puts the shape back to its first level, so the scenes booted below start from the same
        // state in every run.
        SetLevel("blocks-shape", 1);
        // The widest value and price are found once and written into every row. No single row may
        // ever show both, so the check is at least as strict as the game.
        const std::string value = Widest(values, true);
        const std::string price = Widest(prices, true);
        for (const ScreenSize& size : SIZES) {
            BootAt(size);
            for (const ShopDB* db : DataManager::ShopRows()) {
                // Fetched after each boot, because booting builds new rows.
                ShopItem& row = Upgrade(db->key);
                row.textValue->text = row.textMin->text = row.textMax->text = value;
                row.textCoins->text = price;
                ExpectTidy(row.gameObject(), size);
            }
            for (const char* key : {"area-size", "blocks-shape"}) {
                ShopItemReset& row = Reset(key);
                row.textValue->text = row.textMin->text = row.textMax->text = "30x";
                ExpectTidy(row.gameObject(), size);
            }
            // The list's content is left out here, since its rows were checked one at a time above
            // and run past the visible part of the menu.
            ExpectTidy(menu().gameObject(), size, menu().content);
        }
    }
}

TEST_F(LayoutTest, PopupsFitEveryMessageTheGameShows)
{
    const std::vector<std::string> messages{"Please wait 7 days to unlock it.", DataManager::irAreaSize().help,
                                            DataManager::irBlocksShape().help, DataManager::irAreaSize().popupDesc,
                                            DataManager::irBlocksShape().popupDesc};
    for (const ScreenSize& size : SIZES) {
        BootAt(size);
        setting().Show();
        ExpectTidy(setting().gameObject(), size);
        for (const std::string& message : messages) {
            // Both popups get every message, although the game may show some of them in one popup
            // only.
            alert().Show("Reset", message);
            ExpectTidy(alert().gameObject(), size);
            confirmation().Show("Reset", message, [] {});
            ExpectTidy(confirmation().gameObject(), size);
        }
    }
}

TEST_F(LayoutTest, TheSettingsTheStatisticsAndThePauseFitInEveryLanguage)
{
    constexpr const char* MAX = "18446744073709551615";
    for (const char* key :
         {"COINSTOTAL1", "COINSSHAPE1", "STAT_LEVELS1", "STAT_BLOCKS1", "STAT_DIAMONDS1", "STAT_TAPS1", "STAT_BALLS1",
          "STAT_VIDEOS1", "STAT_ARENA_RESETS1", "STAT_SHAPE_RESETS1", "STAT_FASTEST_MS1"}) {
        engine::PlayerPrefs::SetString(key, MAX);
    }
    // 99,999 hours, 59 minutes and 59 seconds: eleven years of play.
    engine::PlayerPrefs::SetString("STAT_PLAYTIME_MS1", "359999999000");
    for (const char* locale : LOCALES) {
        Utils::SetLocale(locale);
        for (const char* language : {"EN", "FR", "ES", "DE", "RU"}) {
            engine::PlayerPrefs::SetString("LANGUAGE1", language);
            for (const ScreenSize& size : SIZES) {
                engine.reset();
                engine::Screen::SetSize(size.width, size.height);
                // The shipped language tables, which the scene's language service reads as it wakes.
                GameUtils::I18nAssets::RegisterFolder(RINGBURST_ASSETS_DIR);
                BootScene(false);
                setting().Show();
                ExpectTidy(setting().gameObject(), size);
                PopupStatistics& statistics = *Root("PopupStatistics").GetComponent<PopupStatistics>();
                statistics.Show();
                ASSERT_EQ(statistics.values[2]->text.empty(), false);
                const std::string label =
                    statistics.gameObject().Find("panel/label0")->GetComponent<engine::Text>()->text;
                EXPECT_EQ(label == "Lifetime coins", std::string(language) == "EN") << language << " is shown";
                // The pause button in the play screen's band and the pause panel.
                PauseController& pause = *Root("PauseLayer").GetComponent<PauseController>();
                pause.buttonPause->gameObject().SetActive(true);
                pause.panel->SetActive(true);
                ExpectTidy(Root("CanvasMain"), size);
                ExpectTidy(Root("PauseLayer"), size);
                Root("FloatingNumbers").Find("hint")->SetActive(true);
                ExpectTidy(Root("FloatingNumbers"), size);
                // The won level's card with the largest count.
                Root("ResultsCard").Find("panel")->SetActive(true);
                engine::GameObject& countUp = *Root("ResultsCard").Find("panel/countUp");
                countUp.SetActive(true);
                countUp.GetComponent<engine::Text>()->text =
                    "+" + Utils::DisplayNumber(std::uint64_t{18446744073709551615u}, "C");
                ExpectTidy(Root("ResultsCard"), size);
                ExpectTidy(statistics.gameObject(), size);
            }
        }
    }
}

TEST_F(LayoutTest, TheSettingsFitTheScreenAndEachOfTheirButtonsScrollsWithinAFingersReach)
{
    constexpr float FINGER = 110; // reference pixels
    for (const ScreenSize& size : SIZES) {
        BootAt(size);
        setting().Show();
        engine->Frame(FRAME);
        engine::UISystem& ui = engine->System<engine::UISystem>();
        const engine::Rect panel =
            setting().gameObject().Find("panel")->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        EXPECT_TRUE(Inside(panel, screen)) << size.width << "x" << size.height;
        // The part of the list that is visible. It has to lie within the panel, or rows would be
        // drawn over the panel's edge.
        const engine::Rect view = setting().scrollList->ClipRect();
        EXPECT_TRUE(Inside(view, panel)) << size.width << "x" << size.height;
        // World heights are divided by this scale to compare them with `FINGER`. At a scale of
        // 0.5, a button 55 screen pixels high counts as 110.
        const float scale = setting().transform().lossyScale().y;
        // The wheel acts on what lies under the pointer, so the pointer rests over the middle of
        // the list while the loop scrolls.
        engine->inputQueue().PointerMove(view.center());
        const std::vector<engine::Button*> buttons =
            setting().gameObject().GetComponentsInChildren<engine::Button>(false);
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        ASSERT_GE(buttons.size(), 16u) << "every toggle, link and volume step";
        for (engine::Button* button : buttons) {
            const auto& rect = *button->gameObject().GetComponent<engine::RectTransform>();
            EXPECT_GE(rect.WorldRect().height / scale, FINGER - 0.5f) << Describe(rect, size);
            // The wheel brings it into view, down the list or back up.
            for (int step = 0; step < 40 && ui.Raycast(rect.WorldRect().center()).selectable != button; ++step) {
                // A lower y is further down the screen, so a button below the middle of the view
                // needs a negative step and one above it a positive step. The frame afterwards
                // applies the scroll before the next raycast.
                engine->inputQueue().Scroll(rect.WorldRect().center().y < view.center().y ? -1.f : 1.f);
                engine->Frame(FRAME);
            }
            // Asked again after the loop, so a button that 40 steps could not bring into reach
            // fails here. A hit also shows that nothing lies over the button's centre.
            EXPECT_EQ(ui.Raycast(rect.WorldRect().center()).selectable, button) << Describe(rect, size);
        }
    }
}

TEST_F(LayoutTest, TheMenuLeavesTheHudsSettingsButtonReachableAndAPopupCoversBoth)
{
    for (const ScreenSize& size : SIZES) {
        BootAt(size);
        engine::UISystem& ui = engine->System<engine::UISystem>();
        const auto centre = [](const engine::Component& c) {
            return c.gameObject().GetComponent<engine::RectTransform>()->WorldRect().center();
        };
        // The raycast returns what the pointer would reach, so this fails if the menu covers the
        // settings button, even when both are visible.
        EXPECT_EQ(ui.Raycast(centre(*hud().buttonSetting)).selectable, hud().buttonSetting) << size.width;
        EXPECT_EQ(ui.Raycast(centre(*menu().bPlay)).selectable, menu().bPlay) << size.width;
        const ShopItem& row = Upgrade("balls-nb");
        EXPECT_EQ(ui.Raycast(centre(*row.button)).selectable, row.button) << "the first rows are in view";

        setting().Show();
        // The backdrop, or on a short screen the panel's list, takes the pointer.
        for (const engine::Component* covered : {static_cast<const engine::Component*>(menu().bPlay),
                                                 static_cast<const engine::Component*>(hud().buttonSetting)}) {
            const engine::UISystem::Hit hit = ui.Raycast(centre(*covered));
            ASSERT_NE(hit.graphic, nullptr) << covered->gameObject().Path();
            const engine::GameObject* top = &hit.graphic->gameObject();
            // What was hit may lie at any depth inside the popup, so the search climbs to the root
            // object and compares that.
            while (top->parent() != nullptr) {
                top = top->parent();
            }
            EXPECT_EQ(top, &setting().gameObject()) << covered->gameObject().Path();
        }
    }
}

struct Language {
    const char* code;
    /// The number locale a player of that language typically has.
    const char* locale;
};
constexpr Language LANGUAGES[] = {{"EN", "en_US"}, {"FR", "fr_FR"}, {"ES", "es_ES"}, {"DE", "de_DE"}, {"RU", "ru_RU"}};

// GoogleTest finds this function through the type's namespace and prints the code in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

/// Every screen in every shipped language, on every screen size and every text size.
class EveryLanguageLayoutTest : public LayoutTest, public ::testing::WithParamInterface<std::tuple<Language, int>> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The language tables are registered before any scene
        // exists, so the language service finds them when a test boots.
        LayoutTest::SetUp();
        ASSERT_GT(GameUtils::I18nAssets::RegisterFolder(RINGBURST_ASSETS_DIR), 0);
        Utils::SetLocale(language().locale);
        DisplaySettings::SetTextSize(std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        // The text scale is a static member and would carry over into the next test.
        engine::Text::sizeScale = 1;
        for (const char* folder :
             {GameUtils::I18nResourcesManager::FOLDER, GameUtils::I18nResourcesManager::BASE_FOLDER}) {
            // The registered tables are also shared by the whole process and are removed here.
            // `LoadAll` gives names without their folder, so the full path is put together again
            // for `Unregister`.
            for (const auto& [name, asset] : engine::Resources::LoadAll<engine::TextAsset>(folder)) {
                engine::Resources::Unregister(std::string(folder) + "/" + name);
            }
        }
        LayoutTest::TearDown();
    }

    static const Language& language() { return std::get<0>(GetParam()); }
    // Goes through the live services hub, so it may be called only after a boot, and its result
    // must not be kept across the next one.
    static GameUtils::I18nManager& i18n() { return *GameUtils::BVManager::instance->i18nManager(); }

    /// Boots in English, then changes the language as the player does, while the game runs.
    void BootInLanguage(const ScreenSize& size)
    {
        BootAt(size);
        // Steps through the languages as the settings button would, at most once per known
        // language. The limit ends the loop if the wanted code never comes up, and the assertion
        // below then reports it.
        for (std::size_t i = 0; i < std::size(LANGUAGES) && i18n().GetLanguage() != language().code; ++i) {
            i18n().NextLanguages();
        }
        ASSERT_EQ(i18n().GetLanguage(), language().code);
        Refresh();
    }

    /// `group` fits (as `ExpectTidy` checks), every text of it reads against what is drawn behind it, and it
    /// shows no English where its language has its own text: each self-translating text shows its key's
    /// translation, every other text no words.
    /// `settle`: lets the state tints of the widgets just shown fade in first (for a widget that
    /// its owner would hide meanwhile, `false`).
    void ExpectScreen(const engine::GameObject& group, const ScreenSize& size, const engine::GameObject* skip = nullptr,
                      bool settle = true)
    {
        ExpectTidy(group, size, skip);
        if (settle) {
            RunSeconds(0.15f);
        }
        Contrast::ExpectLegible(engine->System<engine::UISystem>(), group,
                                "at " + std::to_string(size.width) + "x" + std::to_string(size.height));
        const GameUtils::I18nResourcesManager& tables = *i18n().i18NResourcesManager;
        const GameUtils::I18nTable& english = *tables.GetStrings("EN");
        const GameUtils::I18nTable& own = *tables.GetStrings(language().code);
        for (const engine::Text* t : group.GetComponentsInChildren<engine::Text>(false)) {
            if (t->text.empty() || t->gameObject().Path().find("gridPrivacies") != std::string::npos) {
                continue; // the ad network's partners go by their own names
            }
            const auto* element = t->gameObject().GetComponent<GameUtils::I18nElement>();
            if (element == nullptr) {
                EXPECT_FALSE(HasWord(t->text)) << Describe(*t, size) << " does not go through the language service";
                continue;
            }
            const std::string& key = element->key();
            if (!HasWord(key, 2)) {
                // A symbol ("X", "?"), or words written over the widget behind the service's back.
                EXPECT_FALSE(HasWord(t->text)) << Describe(*t, size) << " is not its key's translation";
                continue;
            }
            ASSERT_EQ(english.count(key), 1u) << Describe(*t, size) << ": its key is not in the English table";
            ASSERT_EQ(own.count(key), 1u) << language().code << " lacks \"" << key << '"';
            // The translation up to its first placeholder: what follows depends on the arguments.
            const std::string translated =
                GameUtils::I18nManager::Fill(own.at(key).substr(0, own.at(key).find('{')), {});
            EXPECT_TRUE(t->text.starts_with(translated)) << Describe(*t, size) << " is not in " << language().code;
        }
    }
};

TEST_P(EveryLanguageLayoutTest, EveryScreenIsTranslatedAndFits)
{
    SetBalance("18446744073709551615");
    engine::PlayerPrefs::SetString("COINSTOTAL1", "18446744073709551615");
    engine::PlayerPrefs::SetInt("LEVEL1", 99998);
    for (const ScreenSize& size : SIZES) {
        BootInLanguage(size);

        CanvasMain& h = hud();
        h.tMultiplicator->gameObject().SetActive(true);
        h.tMultiplicator->text = "X10";
        engine->scene().Find("CanvasMain/levelComplete")->SetActive(true);
        ExpectScreen(Root("CanvasMain"), size);
        engine->scene().Find("CanvasMain/levelComplete")->SetActive(false);

        ExpectScreen(menu().gameObject(), size, menu().content);
        for (const ShopDB* db : DataManager::ShopRows()) {
            ExpectScreen(Upgrade(db->key).gameObject(), size);
        }
        for (const ShopResetDB* db : {&DataManager::irAreaSize(), &DataManager::irBlocksShape()}) {
            ExpectScreen(Reset(db->key).gameObject(), size);
            alert().Show("Reset", db->help);
            ExpectScreen(alert().gameObject(), size);
            confirmation().Show("Reset", db->popupDesc, [] {});
            ExpectScreen(confirmation().gameObject(), size);
            confirmation().Hide();
        }
        alert().Show("Lock", "Please wait {0} days to unlock it.", {"7"});
        ExpectScreen(alert().gameObject(), size);
        alert().Hide();

        setting().Show();
        ExpectScreen(setting().gameObject(), size);
        GameUtils::SettingManager& services = *GameUtils::BVManager::instance->settingManager();
        services.Show();
        Refresh();
        ExpectScreen(services.gameObject(), size);
        services.gameObject().SetActive(false);
        setting().Hide();

        GameUtils::GdprManager& consent = *GameUtils::BVManager::instance->gdprManager();
        consent.Show({});
        ExpectScreen(*consent.canvas, size);
        consent.ShowStep2();
        ExpectScreen(*consent.canvas, size);
        consent.ShowStep3();
        ExpectScreen(*consent.canvas, size);
        consent.canvas->SetActive(false);

        // The desktop ad network's video, counting down.
        engine::GameObject& video = *engine->scene().Find("BVManager/SimulatedAdNetwork/overlay");
        video.SetActive(true);
        GameUtils::I18nElement::Show(*video.Find("textCountdown")->GetComponent<engine::Text>(), "Reward in {0} s",
                                     {"5"});
        ExpectScreen(video, size);
        video.SetActive(false);

        engine::GameObject& day = Root("PopupDay");
        day.GetComponent<PopupDay>()->panel->gameObject().SetActive(true);
        day.GetComponent<PopupDay>()->text->text = Utils::DisplayNumber(std::uint64_t{18446744073709551615u}, "C");
        ExpectScreen(day, size);
        day.GetComponent<PopupDay>()->panel->gameObject().SetActive(false);

        // Over the field: the first level's hint and title, and the pause panel.
        for (const char* name : {"hint", "title"}) {
            engine::GameObject& shown = *Root("FloatingNumbers").Find(name);
            shown.SetActive(true);
            ExpectScreen(shown, size, nullptr, false);
            shown.SetActive(false);
        }
        PauseController& pause = *Root("PauseLayer").GetComponent<PauseController>();
        pause.panel->SetActive(true);
        ExpectScreen(Root("PauseLayer"), size);
        pause.panel->SetActive(false);

        // The won level's card with the largest count.
        Root("ResultsCard").Find("panel")->SetActive(true);
        engine::GameObject& countUp = *Root("ResultsCard").Find("panel/countUp");
        countUp.SetActive(true);
        countUp.GetComponent<engine::Text>()->text =
            "+" + Utils::DisplayNumber(std::uint64_t{18446744073709551615u}, "C");
        ExpectScreen(Root("ResultsCard"), size);

        // The short messages, each in its panel.
        for (const char* key : {Toast::VIDEO_CLOSED_EARLY, Toast::VIDEO_UNAVAILABLE, Celebration::ARENA_RESET,
                                Celebration::SHAPE_RESET}) {
            Toast::Show(key);
            ASSERT_NE(Toast::Current(), "") << key;
            ExpectScreen(Root("Toast"), size);
        }
    }
}

// Runs the test for each language combined with each text size, as separate test cases.
INSTANTIATE_TEST_SUITE_P(LanguagesAndTextSizes, EveryLanguageLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(LANGUAGES),
                                            ::testing::ValuesIn(DisplaySettings::TEXT_SIZES)),
                         [](const auto& info) {
                             // Names a case by its code and size, such as "FR_" followed by the
                             // number. GoogleTest requires these names to be unique and to hold
                             // only letters, digits and underscores.
                             return std::string(std::get<0>(info.param).code) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(ShopIcons, EveryRowHasItsOwnPaintedIcon)
{
    ShopIcons::RegisterAll();
    // Holds the raw bytes of every picture seen so far. Vectors of bytes can be ordered, so the
    // set finds an exact duplicate without further code.
    std::set<std::vector<std::uint8_t>> seen;
    for (std::string_view key : ShopIcons::KEYS) {
        auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/Shop/" + std::string(key));
        ASSERT_NE(sprite, nullptr) << key;
        ASSERT_NE(sprite->texture, nullptr) << key;
        std::vector<std::uint8_t> pixels;
        int opaque = 0;
        for (const engine::Color32& p : sprite->texture->pixels()) {
            pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
            // A pixel counts as drawn when its alpha is over 128, so faint edges do not count.
            opaque += p.a > 128 ? 1 : 0;
        }
        // More than an eighth and less than three quarters of the square must be drawn. For a
        // square of 64 pixels a side that is more than 512 and fewer than 3072 of 4096.
        EXPECT_GT(opaque, ShopIcons::PIXELS * ShopIcons::PIXELS / 8) << key << " draws something";
        EXPECT_LT(opaque, ShopIcons::PIXELS * ShopIcons::PIXELS * 3 / 4) << key << " keeps a see-through background";
        // `insert` reports false when an equal picture is already in the set. Icons that differ in
        // even one byte pass.
        EXPECT_TRUE(seen.insert(pixels).second) << key << " looks like another icon";
    }
    std::set<std::string> rows{DataManager::irAreaSize().key, DataManager::irBlocksShape().key};
    for (const ShopDB* db : DataManager::ShopRows()) {
        rows.insert(db->key);
    }
    // Comparing whole sets fails in both directions: for a row without an icon key and for an icon
    // key without a row.
    EXPECT_EQ(rows, std::set<std::string>(ShopIcons::KEYS.begin(), ShopIcons::KEYS.end())) << "one icon per row";
}

} // namespace
} // namespace Brevane::testing
