/*
 * Awake picks the enabled services that the scene has set into one list, tracker first; Init,
 * SendEvent and SetConsent walk that list, so Awake has to run before them.
 */
#include "services/ads/MmpManager.h"

#include "engine/GameObject.h"
#include "services/ads/AttributionService.h"
#include "services/stores/BVConfig.h"

namespace Brevane::GameUtils {

void MmpManager::Awake()
{
    BaseManager::Awake();
    _services.clear();
    if (config().MmpTrackerEnabled && installTracker != nullptr) {
        _services.push_back(installTracker);
    }
    if (config().MmpBeaconEnabled && eventBeacon != nullptr) {
        _services.push_back(eventBeacon);
    }
}

void MmpManager::Init()
{
    if (_initialised) {
        return;
    }
    // Set before the loop, so a call to Init from within a service's start returns at once.
    _initialised = true;
    for (AttributionService* service : _services) {
        service->gameObject().SetActive(true);
        // The tracker gets its configured token, the beacon an empty string.
        service->Initialize(service == installTracker ? config().MmpTrackerAppToken : std::string());
    }
}

void MmpManager::SendEvent(const std::string& name)
{
    for (AttributionService* service : _services) {
        service->SendEvent(name);
    }
}

void MmpManager::SetConsent(bool consent)
{
    for (AttributionService* service : _services) {
        service->SetConsent(consent);
    }
}

} // namespace Brevane::GameUtils
