/*
 * Puts the whole game together in code. RegisterResources fills the registry with the icons,
 * templates, sounds and flags that are looked up by path, and Build creates the object trees,
 * connects them and gives them to the scene. In Build the trees are held by local owning pointers
 * while plain pointers are wired between them, so an object has to exist before another can refer
 * to it. Game receives its references in one bundle near the end, and the roots are handed over
 * last, when the wiring is done.
 */
#include "scene/MainScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "field/AreaLimit.h"
#include "field/Cam.h"
#include "field/Game.h"
#include "progress/DisplaySettings.h"
#include "scene/BonusLayout.h"
#include "scene/FeedbackLayout.h"
#include "scene/FieldPrefabs.h"
#include "scene/FieldSprites.h"
#include "scene/FlagSprites.h"
#include "scene/HudLayout.h"
#include "scene/MenuLayout.h"
#include "scene/Palette.h"
#include "scene/PauseLayout.h"
#include "scene/PopupLayout.h"
#include "scene/ServicesLayout.h"
#include "scene/SettingsLayout.h"
#include "scene/ShopIcons.h"
#include "scene/SoundBank.h"
#include "services/analytics/ABTestingManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RequestManager.h"
#include "services/hub/BVManager.h"
#include "services/hub/SettingManager.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/I18nResourcesManager.h"
#include "services/sound/SoundManager.h"
#include "services/sound/VibrationManager.h"
#include "services/stores/BVConfig.h"
#include "services/stores/BVDataManager.h"
#include "ui/CanvasMain.h"
#include "ui/CanvasMenu.h"
#include "ui/FieldTheme.h"
#include "ui/PopupSetting.h"
#include "ui/SoundManager.h"

#include <memory>

namespace Brevane {

void MainScene::RegisterResources()
{
    // Before the progress store's first use: its rows load their icons then.
    ShopIcons::RegisterAll();
    MenuLayout::RegisterTemplates();
    // Paints the field's sprites as well, so they need no call of their own here.
    FieldPrefabs::RegisterAll();
    SoundBank::RegisterAll();
    FlagSprites::RegisterAll();
}

void MainScene::Build(engine::Scene& scene)
{
    // The services hub, its managers each on an object named after its class.
    auto hubObject = std::make_unique<engine::GameObject>("BVManager");
    // The plain pointer stays usable because hubObject owns the component; moving the owner later
    // does not move the object.
    auto* hub = hubObject->AddComponent<GameUtils::BVManager>();
    // The configuration is in place before the managers are added below the hub.
    hub->bvConfig = GameUtils::BVConfig::Create();
    hubObject->CreateChild("BVDataManager")->AddComponent<GameUtils::BVDataManager>();
    hubObject->CreateChild("ABTestingManager")->AddComponent<GameUtils::ABTestingManager>();
    hubObject->CreateChild("AnalyticsManager")->AddComponent<GameUtils::AnalyticsManager>();
    hubObject->CreateChild("RequestManager")->AddComponent<GameUtils::RequestManager>();
    auto* i18n = hubObject->CreateChild("I18nManager")->AddComponent<GameUtils::I18nManager>();
    // The flags and other language resources have their own manager on a child of the I18nManager
    // object, and the parent reaches it through this field.
    i18n->i18NResourcesManager =
        i18n->gameObject().CreateChild("I18nResourcesManager")->AddComponent<GameUtils::I18nResourcesManager>();
    ServicesLayout::Build(*hubObject);
    GameUtils::SettingManager* settings = SettingsLayout::Build(*hubObject);
    // The services settings panel reaches the services sound and haptics through the hub.
    settings->checkStartStopMusic = [] {
        // The hub is looked up at the time of the call, not captured, so a callback that outlives
        // the hub does not hold a stale pointer. With no hub, or no sound manager on it, the call
        // does nothing.
        if (auto* hubNow = GameUtils::BVManager::instance.get();
            hubNow != nullptr && hubNow->soundManager() != nullptr) {
            hubNow->soundManager()->CheckStartStopMusic();
        }
    };
    // Follows the same pattern for haptics: the strength and key are passed on when a vibration
    // manager exists and dropped otherwise.
    settings->lightImpact = [](float delta, const std::string& key) {
        if (auto* hubNow = GameUtils::BVManager::instance.get();
            hubNow != nullptr && hubNow->vibrationManager() != nullptr) {
            hubNow->vibrationManager()->LightImpact(delta, key);
        }
    };

    // Camera rig: the rig carries the placed height and the shake, the camera sits on it.
    auto rig = std::make_unique<engine::GameObject>("CameraRig");
    auto* cam = rig->AddComponent<Cam>();
    engine::GameObject* cameraObject = rig->CreateChild("Camera");
    cam->cam = cameraObject->AddComponent<engine::Camera>();
    cam->cam->backgroundColor = Palette::BACKGROUND;
    // The camera is set back from the rig along z. As the offset is local, it holds while the rig
    // moves or shakes.
    cameraObject->transform().SetLocalPosition({0, 0, -4.8f});

    auto field = std::make_unique<engine::GameObject>("Field");
    // Made this early because the camera rig, the arena, the HUD, the menu and the popups all take
    // a pointer to it.
    auto* game = field->AddComponent<Game>();
    cam->game = game;

    auto arena = std::make_unique<engine::GameObject>("AreaLimit");
    auto* area = arena->AddComponent<AreaLimit>();
    area->game = game;
    area->image = arena->AddComponent<engine::SpriteRenderer>(FieldSprites::ArenaFloor(), Palette::ARENA_FLOOR);
    // The floor at -10 lies beneath the ring's line at -5, and both lie beneath the balls at 2.
    area->image->sortingOrder = -10;
    area->edgeCollider = arena->AddComponent<engine::EdgeCollider2D>();
    // The same values as the material of the balls and blocks, so a ball leaves the wall without
    // losing speed.
    area->edgeCollider->SetMaterial({.friction = 0, .bounciness = 1});
    area->lineRenderer = arena->AddComponent<engine::LineRenderer>();
    // Joins the last point to the first; without it the ring would show a gap.
    area->lineRenderer->loop = true;
    // Points are taken relative to the arena's object, so the line moves and scales along with it.
    area->lineRenderer->useWorldSpace = false;
    area->lineRenderer->startWidth = area->lineRenderer->endWidth = 0.06f;
    area->lineRenderer->startColor = area->lineRenderer->endColor = Palette::ARENA_LINE;
    area->lineRenderer->sortingOrder = -5;
    // The theme of the level colours the background, the floor and the ring from the first frame;
    // on the camera's rig, which stays active while the menu hides the arena.
    auto* theme = rig->AddComponent<FieldTheme>();
    // The theme gets the very components made above, so it recolours what is on screen and needs
    // no search by name.
    theme->camera = cam->cam;
    theme->floor = area->image;
    theme->ring = area->lineRenderer;

    auto sound = std::make_unique<engine::GameObject>("SoundManager");
    auto* soundManager = sound->AddComponent<SoundManager>();
    // Captures by reference, which is fine because it runs within Build alone. The two tracks get
    // separate looping sources, so one can be stopped or faded without disturbing the other.
    auto addMusic = [&](const char* name, const char* clip) {
        engine::GameObject* o = sound->CreateChild(name);
        return o->AddComponent<engine::AudioSource>(
            engine::AudioSource::Def{.clip = SoundBank::Music(clip), .volume = 0.55f, .loop = true});
    };
    soundManager->audioSourceMusicMenu = addMusic("MusicMenu", "Menu");
    soundManager->audioSourceMusicGame = addMusic("MusicGame", "Game");
    // Effects are passed as clips, without a source or a child object of their own here.
    soundManager->audioClipEffectShoot = SoundBank::Effect("Shoot");
    soundManager->audioClipEffectBlockBreak = SoundBank::Effect("BlockBreak");
    soundManager->audioClipEffectWinning = SoundBank::Effect("Win");

    // The texts are drawn at the player's size from the first frame.
    DisplaySettings::ApplyTextSize();
    // The HUD comes first among the layouts: the bonus layout and the pause layout both attach to
    // parts of it.
    HudLayout::Hud hud = HudLayout::Build(*game);
    MenuLayout::Menu menu = MenuLayout::Build(*game);
    // Needs the roots of both the HUD and the menu, so it cannot move above either.
    BonusLayout::Widgets bonus = BonusLayout::Build(*hud.root, *menu.root);
    // The menu is built before the bonus button exists, so this link is filled in afterwards.
    menu.canvasMenu->bBonus = bonus.bBonus;
    FeedbackLayout::Roots feedback = FeedbackLayout::Build();
    // Relies on the name HudLayout gives its top band. The result is dereferenced at once, so a
    // rename there has to be repeated here.
    std::unique_ptr<engine::GameObject> pauseRoot = PauseLayout::Build(*hud.root->Find("bandTop"));
    PopupLayout::Popups popups = PopupLayout::Build(*game);
    // The game's settings popup opens the services settings panel ("More").
    popups.popupSetting->onMore = [] {
        // Looked up on each press, as with the callbacks above; the button does nothing while the
        // hub or its settings manager is absent.
        if (auto* hubNow = GameUtils::BVManager::instance.get();
            hubNow != nullptr && hubNow->settingManager() != nullptr) {
            hubNow->settingManager()->Show();
        }
    };

    // Plain pointers into the trees built above; the bundle owns nothing. Game depends on those
    // trees staying alive, which the scene sees to once it holds them.
    Game::Scene refs;
    refs.levelComplete = hud.levelComplete;
    refs.areaLimit = area;
    refs.canvasMenu = menu.canvasMenu;
    refs.buttonBonus = bonus.buttonBonus;
    refs.bonusTimer = bonus.bonusTimer;
    refs.bonusBooster = bonus.bonusBooster;
    refs.soundManager = soundManager;
    refs.scrollMenu = menu.scrollMenu;
    // Game gets the slider's object, not the slider component, so it can deal with the bar as a
    // whole.
    refs.slider = &hud.canvasMain->slider->gameObject();
    refs.popupConfirmation = popups.popupConfirmation;
    refs.popupAlert = popups.popupAlert;
    refs.popupSetting = popups.popupSetting;
    // Comes before the field joins the scene, so Game already has its references when it gets
    // there.
    game->SetScene(refs);

    // From here the local owners are emptied one by one, so code that still reads hud.root or
    // menu.root belongs above this line. The plain pointers wired earlier stay valid, since the
    // objects themselves do not move.
    scene.AddRoot(std::move(hubObject));
    scene.AddRoot(std::move(rig));
    scene.AddRoot(std::move(field));
    scene.AddRoot(std::move(arena));
    scene.AddRoot(std::move(sound));
    scene.AddRoot(std::move(feedback.numbers));
    // A root left out of this list would be destroyed when Build returns. Without this one, for
    // example, the levelComplete pointer already given to Game would dangle.
    scene.AddRoot(std::move(hud.root));
    scene.AddRoot(std::move(feedback.card));
    scene.AddRoot(std::move(feedback.coins));
    scene.AddRoot(std::move(menu.root));
    scene.AddRoot(std::move(pauseRoot));
    scene.AddRoot(std::move(popups.alertRoot));
    scene.AddRoot(std::move(popups.confirmationRoot));
    scene.AddRoot(std::move(popups.settingRoot));
    scene.AddRoot(std::move(popups.statisticsRoot));
    scene.AddRoot(std::move(bonus.popupDayRoot));
    scene.AddRoot(std::move(feedback.confetti));
    scene.AddRoot(std::move(feedback.toast));
}

} // namespace Brevane
