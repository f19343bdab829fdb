#pragma once

#include "services/hub/BaseManager.h"

#include <string>
#include <vector>

namespace Brevane::GameUtils {

class AttributionService;

/// The install-attribution services: the configuration chooses which run, and they start once
/// the ad SDK is ready.
class MmpManager : public BaseManager {
public:
    /// The services of the build, set by the scene; each on an object of its own.
    AttributionService* installTracker = nullptr;
    AttributionService* eventBeacon = nullptr;

    /// The creation step: lists the services that the configuration enables.
    void Awake() override;
    /// Activates each listed service's object and starts the service; once.
    void Init();
    /// Passes `name` to every listed service.
    void SendEvent(const std::string& name);
    /// Passes the player's consent to every listed service.
    void SetConsent(bool consent);

    /// The services the configuration enables, in the order they start.
    [[nodiscard]] const std::vector<AttributionService*>& services() const { return _services; }

private:
    std::vector<AttributionService*> _services;
    bool _initialised = false;
};

} // namespace Brevane::GameUtils
