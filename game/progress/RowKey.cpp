/*
 * Derives from one row key both the name its level is saved under and the path of its icon.
 */
#include "progress/RowKey.h"

#include "engine/Resources.h"

#include <cctype>

namespace Brevane {

std::string RowKey::Field(const std::string& key)
{
    std::string field = key;
    for (char& c : field) {
        // The cast to unsigned char keeps toupper defined for negative chars.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return field;
}

std::shared_ptr<engine::Sprite> RowKey::Icon(const std::string& key)
{
    return engine::Resources::Load<engine::Sprite>("Sprites/Shop/" + key);
}

} // namespace Brevane
