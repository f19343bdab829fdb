#pragma once

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// An on/off switch: a click flips `isOn`. Its `graphic` (the check mark) is enabled exactly
/// while it is on.
class Toggle final : public Selectable {
public:
    /// Called with the new state whenever `isOn` changes.
    UIEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return _isOn; }
    /// Sets the state; listeners hear of it when it changed.
    void SetIsOn(bool on);
    /// Sets the state without telling the listeners.
    void SetIsOnWithoutNotify(bool on);

    [[nodiscard]] Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* graphic);

protected:
    void OnClick() override { SetIsOn(!_isOn); }

private:
    void ShowGraphic();

    bool _isOn = true;
    Ref<Graphic> _graphic;
};

} // namespace engine
