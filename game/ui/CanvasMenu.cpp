#include "ui/CanvasMenu.h"

#include "engine/GameObject.h"

namespace Brevane {

void CanvasMenu::SetShow(bool show) { gameObject().SetActive(show); }

} // namespace Brevane
