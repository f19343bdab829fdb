#pragma once

#include "engine/Component.h"

#include <string>

namespace Brevane::GameUtils {

/// One install-attribution service, a component whose object stays inactive until the
/// attribution manager starts it.
class AttributionService : public engine::Component {
public:
    /// The service's name in the log.
    [[nodiscard]] virtual std::string serviceName() const = 0;
    /// Starts the service; `appToken` is empty for a service that needs none.
    virtual void Initialize(const std::string& appToken) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SetConsent(bool consent) = 0;
};

} // namespace Brevane::GameUtils
