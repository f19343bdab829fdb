/*
 * Holds an on/off value, enables its graphic to match, and notifies listeners only on a real
 * change made through SetIsOn, after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on)
{
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = _graphic.get()) {
        g->SetEnabled(_isOn);
    }
}

} // namespace engine
