#pragma once

#include <nlohmann/json.hpp>

namespace Brevane::GameUtils {

/// A value under "data" with a "date" beside it; read by `JsonUtils::JsonToObjectWithData`.
template <class T>
struct ObjectJsonObject {
    T data{};
    int date = 0;

    friend void to_json(nlohmann::json& j, const ObjectJsonObject& o)
    {
        j = nlohmann::json{{"data", o.data}, {"date", o.date}};
    }
    /// Missing fields keep their values.
    friend void from_json(const nlohmann::json& j, ObjectJsonObject& o)
    {
        if (j.contains("data")) {
            j.at("data").get_to(o.data);
        }
        if (j.contains("date")) {
            j.at("date").get_to(o.date);
        }
    }
};

} // namespace Brevane::GameUtils
