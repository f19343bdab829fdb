#pragma once

#include "services/ads/AttributionService.h"

#include <string>
#include <utility>

namespace Brevane::GameUtils {

/// An attribution service of a desktop build: it attributes nothing and logs that it started.
class DesktopAttributionService final : public AttributionService {
public:
    explicit DesktopAttributionService(std::string name) : _name(std::move(name)) {}

    [[nodiscard]] std::string serviceName() const override { return _name; }
    void Initialize(const std::string& appToken) override;
    void SendEvent(const std::string& /*name*/) override {}
    void SetConsent(bool /*consent*/) override {}

private:
    std::string _name;
};

} // namespace Brevane::GameUtils
