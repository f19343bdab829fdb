#pragma once

#include <nlohmann/json.hpp>

namespace Brevane::GameUtils {

/// A value as the field "data" of a JSON object.
template <class T>
struct ObjectJson {
    T data{};

    friend void to_json(nlohmann::json& j, const ObjectJson& o) { j = nlohmann::json{{"data", o.data}}; }
    /// A missing "data" leaves it as it was.
    friend void from_json(const nlohmann::json& j, ObjectJson& o)
    {
        if (j.contains("data")) {
            j.at("data").get_to(o.data);
        }
    }
};

} // namespace Brevane::GameUtils
