#pragma once

#include "ServicesFixture.h"

#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "scene/SettingsLayout.h"
#include "services/ads/AdsManager.h"
#include "services/hub/SettingManager.h"
#include "services/i18n/I18nElement.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/I18nResourcesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace services_test {

/// Optional managers of a test hub.
struct HubParts {
    bool ads = false;
    bool panel = false;
};

/// A hub with the services store and the language service (its tables on a child object),
/// optionally the ad service and the settings panel, under the current engine; and language
/// text assets registered for one test only.
class LanguageTest : public ServicesTest {
protected:
    LanguageTest() { ClearLanguageAssets(); }
    ~LanguageTest() override { ClearLanguageAssets(); }

    /// Registers the text asset `path` ("I18n/FR", "I18nBase/FR") holding `text`.
    static void AddText(const std::string& path, const std::string& text)
    {
        engine::Resources::Register(path, std::make_shared<engine::TextAsset>(engine::TextAsset{path, text}));
    }

    BVManager* Hub(const BVConfig& config = {}, HubParts parts = {})
    {
        auto root = std::make_unique<engine::GameObject>("BVManager");
        auto* hub = root->AddComponent<BVManager>();
        hub->bvConfig = std::make_shared<const BVConfig>(config);
        root->CreateChild("BVDataManager")->AddComponent<BVDataManager>();
        if (parts.ads) {
            root->CreateChild("AdsManager")->AddComponent<AdsManager>();
        }
        auto* i18n = root->CreateChild("I18nManager")->AddComponent<I18nManager>();
        i18n->i18NResourcesManager =
            i18n->gameObject().CreateChild("I18nResourcesManager")->AddComponent<I18nResourcesManager>();
        if (parts.panel) {
            Brevane::SettingsLayout::Build(*root);
        }
        engine::Engine::Current().scene().AddRoot(std::move(root));
        return hub;
    }

    /// A text widget showing `key`, made self-translating, on a root object of its own.
    engine::Text* Widget(const std::string& key)
    {
        engine::GameObject* o = engine::Engine::Current().scene().CreateRoot("label");
        auto* text = o->AddComponent<engine::Text>();
        text->text = key;
        o->AddComponent<I18nElement>();
        return text;
    }

    static I18nManager& i18n() { return *BVManager::instance->i18nManager(); }
    static const BVDataManager& data() { return *BVManager::instance->dataManager(); }

private:
    static void ClearLanguageAssets()
    {
        for (const char* folder : {I18nResourcesManager::FOLDER, I18nResourcesManager::BASE_FOLDER}) {
            for (const auto& [name, asset] : engine::Resources::LoadAll<engine::TextAsset>(folder)) {
                engine::Resources::Unregister(std::string(folder) + "/" + name);
            }
        }
    }
};

} // namespace services_test
