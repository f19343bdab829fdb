#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A push button: a press and release on it runs its click listeners in the order they were
/// added.
class Button final : public Selectable {
public:
    UIEvent<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

} // namespace engine
