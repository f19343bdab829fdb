#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Brevane::GameUtils {

/// An array as the field "data" of a JSON object; read by `JsonUtils::JsonToArrayAddData`.
template <class T>
struct ObjectJsonData {
    std::vector<T> data;

    friend void to_json(nlohmann::json& j, const ObjectJsonData& o) { j = nlohmann::json{{"data", o.data}}; }
    /// A missing "data" reads as an empty array.
    friend void from_json(const nlohmann::json& j, ObjectJsonData& o)
    {
        if (j.contains("data")) {
            j.at("data").get_to(o.data);
        }
    }
};

} // namespace Brevane::GameUtils
